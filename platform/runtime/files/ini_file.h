#pragma once
// INI files as the Windows profile functions (GetPrivateProfileString,
// WritePrivateProfileString) see them: "[section]" lines, "key=value" lines, ";" comments.
//
// - Section and key names compare without regard to case, Polish letters included, and
//   without surrounding blanks.
// - A value reads without its surrounding blanks, and without one pair of matching quotes
//   ('...' or "...") around it. A value that would not read back as written that way is
//   written inside double quotes, so it reads back exactly (here and on Windows).
// - A missing file reads as empty; the first write creates it (and its folder).
// - A write changes only the line concerned: other sections, keys, comments, blank lines,
//   line ends and even bytes the code page leaves undefined stay as they were. The new file
//   replaces the old one atomically.
// - On disk the file is CP1250 unless told it is UTF-8; inside, all texts are UTF-8.
// - Every call reads the file anew, so changes made by other programs are seen. Two writers
//   at the same moment are not serialised: the later rename wins.

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/files/atomic_file.h"
#include "platform/runtime/files/text_codec.h"

namespace qv::files {

// A name or value that cannot be stored in an INI file (a line break in it, an empty key,
// a "=" in a key, a "]" in a section name, a character outside the file's code page).
class IniError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class IniFile {
  public:
    explicit IniFile(std::filesystem::path path, TextEncoding encoding = TextEncoding::Cp1250);

    const std::filesystem::path& path() const { return path_; }
    TextEncoding encoding() const { return encoding_; }

    // The value of a key, or nothing when the file, the section or the key is missing.
    // Throws FileError when the file exists but cannot be read.
    std::optional<std::string> read(std::string_view section, std::string_view key) const;

    // The value of a key, or the default when it is missing.
    std::string read(std::string_view section, std::string_view key,
                     std::string_view defaultValue) const;

    // The values of several keys of one section, read in one pass over the file.
    std::vector<std::optional<std::string>> read(std::string_view section,
                                                 std::span<const std::string_view> keys) const;

    // Sets a key, adding the section or the key when missing. Throws IniError for a name or
    // value that cannot be stored, FileError when the file cannot be written; the file is then
    // unchanged.
    void write(std::string_view section, std::string_view key, std::string_view value);

    // Sets several keys of one section in a single replacement of the file, so that a reader
    // sees all of them or none.
    void write(std::string_view section,
               std::span<const std::pair<std::string_view, std::string_view>> entries);

    // Removes a key (every line of it) or a whole section (every part of it, with its
    // comments). Nothing to remove leaves the file as it is, and a missing file missing.
    void removeKey(std::string_view section, std::string_view key);
    void removeSection(std::string_view section);

  private:
    std::filesystem::path path_;
    TextEncoding encoding_;
};

// Folds a UTF-8 name for comparison without regard to case: ASCII and the Latin letters of
// Western and Central European code pages (Polish among them).
std::string foldCase(std::string_view text);

}  // namespace qv::files
