#include "platform/runtime/files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace qv::files {
namespace {

std::string reason(int err) {
    return std::generic_category().message(err);
}

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path, int err) {
    throw FileError(what + " " + path.string() + ": " + reason(err), reason(err));
}

// A file descriptor closed when it goes out of scope.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now and reports the result, so that a failed close of a written file is seen.
    int close() {
        int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

  private:
    int fd_;
};

// The temporary file's name until it is renamed; removes the file unless released.
class TempName {
  public:
    explicit TempName(std::string name) : name_(std::move(name)) {}
    ~TempName() {
        if (!name_.empty()) {
            ::unlink(name_.c_str());
        }
    }
    TempName(const TempName&) = delete;
    TempName& operator=(const TempName&) = delete;
    const std::string& name() const { return name_; }
    void release() { name_.clear(); }

  private:
    std::string name_;
};

void writeAll(int fd, std::string_view bytes, const std::filesystem::path& path) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("cannot write", path, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

mode_t modeFor(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        return st.st_mode & 07777;
    }
    return 0644;
}

void createParents(const std::filesystem::path& path) {
    std::filesystem::path parent = path.parent_path();
    if (parent.empty()) {
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    if (ec) {
        fail("cannot create the folder of", path, ec.value());
    }
}

}  // namespace

void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    createParents(path);
    std::string pattern = path.string() + ".XXXXXX";
    int raw = ::mkstemp(pattern.data());
    if (raw < 0) {
        fail("cannot create a temporary file for", path, errno);
    }
    Fd fd(raw);
    TempName temp(pattern);
    writeAll(fd.get(), bytes, path);
    if (::fchmod(fd.get(), modeFor(path)) != 0 || ::fsync(fd.get()) != 0 || fd.close() != 0) {
        fail("cannot write", path, errno);
    }
    if (::rename(temp.name().c_str(), path.c_str()) != 0) {
        fail("cannot replace", path, errno);
    }
    temp.release();
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        fail("cannot open", path, errno);
    }
    std::string content;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("cannot read", path, errno);
        }
        if (n == 0) {
            break;
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
    return content;
}

}  // namespace qv::files
