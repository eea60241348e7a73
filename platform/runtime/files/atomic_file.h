#pragma once
// Writing a whole file so that readers see either the old or the new content, never a part:
// the bytes go to a temporary file in the same folder, are flushed to disk, and the temporary
// file is renamed over the target.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace qv::files {

// A file that cannot be read or written; the message names the file and the system's reason.
// reason() is the system's text alone ("No space left on device"), empty when there is none.
class FileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
    FileError(const std::string& message, std::string reason)
        : std::runtime_error(message), reason_(std::move(reason)) {}
    const std::string& reason() const { return reason_; }

  private:
    std::string reason_;
};

// Replaces (or creates) the file with the given bytes. Missing parent folders are created.
// An existing file keeps its permission bits. Throws FileError; the target is then unchanged
// and no temporary file is left behind.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The whole file, or nothing when it does not exist. Throws FileError when it exists but
// cannot be read (a folder, no permission).
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace qv::files
