#include "platform/runtime/files/temporary_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace qv::files {
namespace fs = std::filesystem;

namespace {

// A temporary file of a target: "." + the target's name + "." + six letters or digits + ".tmp".
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kRandomCharacters = 6;

[[noreturn]] void failOn(const std::string& what, const fs::path& target, int err) {
    const std::string reason = std::strerror(err);
    throw FileError(what + target.string() + ": " + reason, reason);
}

bool isTemporaryOf(const std::string& name, const std::string& target) {
    std::string start(1, '.');
    start.append(target).append(1, '.');
    if (name.size() != start.size() + kRandomCharacters + kSuffix.size() ||
        !name.starts_with(start) || !name.ends_with(kSuffix)) {
        return false;
    }
    const std::string_view random = std::string_view(name).substr(start.size(), kRandomCharacters);
    return std::all_of(random.begin(), random.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

// The target's temporaries that no writer holds (their writer was killed): a live one is
// locked by its writer for as long as it exists. Only regular files of the pattern are taken.
void removeAbandoned(const fs::path& target) {
    std::error_code ec;
    const std::string targetName = target.filename().string();
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const fs::path path = it->path();
        if (!isTemporaryOf(path.filename().string(), targetName)) {
            continue;
        }
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(path.c_str());
        }
        ::close(fd);
    }
}

}  // namespace

bool renameIfFree(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    if (::link(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    ::unlink(from.c_str());
    return true;
}

TemporaryFile::TemporaryFile(fs::path target) : target_(std::move(target)) {
    removeAbandoned(target_);
    for (;;) {
        std::string name(1, '.');
        name.append(target_.filename().string()).append(".XXXXXX").append(kSuffix);
        std::string pattern = (target_.parent_path() / name).string();
        const int fd = ::mkstemps(pattern.data(), static_cast<int>(kSuffix.size()));
        if (fd < 0) {
            failOn("Nie można utworzyć pliku ", target_, errno);
        }
        // Held until the object ends: another writer's clean-up leaves a locked file alone. A
        // file removed before the lock was taken is made again. (A folder whose file system
        // takes no locks is written all the same.)
        struct stat st {};
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        lock_ = fd;
        temporary_ = pattern;
        break;
    }
    ::fchmod(lock_, 0644);
}

TemporaryFile::~TemporaryFile() {
    if (!committed_) {
        std::error_code ec;
        fs::remove(temporary_, ec);
    }
    ::close(lock_);
}

void TemporaryFile::commit() {
    std::error_code ec;
    fs::rename(temporary_, target_, ec);
    if (ec) {
        throw FileError("Nie można zapisać pliku " + target_.string() + ": " + ec.message(),
                        ec.message());
    }
    committed_ = true;
}

bool TemporaryFile::commitIfFree() {
    if (!renameIfFree(temporary_, target_)) {
        if (errno == EEXIST) {
            return false;
        }
        failOn("Nie można zapisać pliku ", target_, errno);
    }
    committed_ = true;
    return true;
}

StreamingFile::StreamingFile(fs::path target, std::string name)
    : file_(std::move(target)), name_(name.empty() ? file_.target().string() : std::move(name)) {
    stream_.reset(std::fopen(file_.path().c_str(), "wb"));
    if (!stream_) {
        fail("Nie można otworzyć pliku ");
    }
}

void StreamingFile::fail(std::string_view what) const {
    const std::string reason = std::strerror(errno);
    throw FileError(std::string(what) + name_ + ": " + reason, reason);
}

void StreamingFile::write(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream_.get()) != bytes.size()) {
        fail("Błąd zapisu do pliku ");
    }
}

void StreamingFile::close() {
    std::FILE* stream = stream_.release();
    const bool flushed = std::fflush(stream) == 0;
    if (std::fclose(stream) != 0 || !flushed) {
        fail("Błąd zapisu do pliku ");
    }
}

}  // namespace qv::files
