#pragma once
// A file written under a temporary name beside its target and put at the target's name only
// when it is complete: readers never see a part of it, an older file of that name stays as it
// was until then, and a file never put in place is removed. writeFileAtomically (atomic_file.h)
// does the same for bytes held whole in memory; these are for files written as they are made.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/files/atomic_file.h"

namespace qv::files {

// Renames `from` to `to` only while nothing has that name (an exclusive rename; on a file
// system without one, a second link and the first removed). False, errno set, when it could
// not: EEXIST when the name is taken.
bool renameIfFree(const std::filesystem::path& from, const std::filesystem::path& to);

// A file under a temporary name in its target's folder (".NAME.XXXXXX.tmp"), for a writer that
// writes by path. commit() renames it over the target; until then the target is untouched, and
// a file never renamed is removed when the object ends. The temporaries of the same target
// that a killed writer left behind are removed first; one still being written by another
// process is locked and stays. Throws FileError naming the target.
class TemporaryFile {
  public:
    explicit TemporaryFile(std::filesystem::path target);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::filesystem::path& path() const { return temporary_; }
    const std::filesystem::path& target() const { return target_; }
    // Puts the file at its name, over a file of that name.
    void commit();
    // Puts the file at its name only while no file has that name; false, the file kept under
    // its temporary name, when one has.
    bool commitIfFree();

  private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int lock_ = -1;  // the temporary file, locked while it is written
    bool committed_ = false;
};

// A file of bytes written as it is made under a temporary name beside its target
// (TemporaryFile), every write checked. close() flushes and closes it, commit() then puts it in
// place; a file never put in place is removed. Failures throw FileError naming `name` (the
// target's path when it is empty) and the system's reason.
class StreamingFile {
  public:
    explicit StreamingFile(std::filesystem::path target, std::string name = {});

    void write(std::string_view bytes);
    void close();
    void commit() { file_.commit(); }
    TemporaryFile& file() { return file_; }
    const std::filesystem::path& target() const { return file_.target(); }

  private:
    [[noreturn]] void fail(std::string_view what) const;

    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    TemporaryFile file_;
    std::string name_;
    std::unique_ptr<std::FILE, Closer> stream_;
};

}  // namespace qv::files
