// The INI reader and writer on any file: "encoding\nsection\nkey\nvalue\n" then the file's bytes
// (encoding "utf8", anything else CP1250). A value written reads back exactly as written (or the
// write is refused with IniError and the file stays as it was); a write or removal changes no
// other key that was in the file; a removed key or section reads as missing; reading several keys
// at once gives what reading them one by one gives.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/files/atomic_file.h"
#include "platform/runtime/files/ini_file.h"
#include "platform/runtime/files/text_codec.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

namespace fs = std::filesystem;
using qv::files::IniFile;
using qv::fuzz::check;
using qv::fuzz::shown;

// A folder of the process's own, removed when the fuzzer ends.
class ScratchDir {
  public:
    ScratchDir() {
        // On Linux /dev/shm is held in memory, so rewriting the file for each input there needs no
        // disk; elsewhere the usual temporary folder serves.
        fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        // The process id keeps fuzzers running side by side out of each other's folder.
        path_ = base / ("qv-ini-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(path_);
    }
    ~ScratchDir() {
        // The error_code overload reports a failed removal instead of throwing, which a destructor
        // must not do. A failed check ends in std::abort, which runs no static destructors, so the
        // folder then stays behind with its last test.ini.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // A copy's destructor would remove the folder while the original still uses it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Both statics are built on the first call and kept for the whole run, so all inputs share one
// path and each overwrites the file the last one left.
const fs::path& iniPath() {
    static ScratchDir dir;
    static fs::path path = dir.path() / "test.ini";
    return path;
}

std::string_view trim(std::string_view text) {
    // Only blanks and tabs count, so a '\r' stays. For " a b\t" the first kept index is 1 and the
    // last is 3, giving three characters, "a b".
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A section and key compared after trimming and foldCase, so different spellings can name one
// entry. The checks use this to decide which entries a write or removal may change.
struct Name {
    std::string section;
    std::string key;
    bool same(const Name& other) const {
        return qv::files::foldCase(trim(section)) == qv::files::foldCase(trim(other.section)) &&
               qv::files::foldCase(trim(key)) == qv::files::foldCase(trim(other.key));
    }
    bool inSection(std::string_view other) const {
        return qv::files::foldCase(trim(section)) == qv::files::foldCase(trim(other));
    }
    std::string shown() const { return qv::fuzz::shown(section) + "/" + qv::fuzz::shown(key); }
};

// The section and key names the file's lines seem to hold, read roughly, as UTF-8 texts.
std::vector<Name> namesIn(std::string_view bytes, const qv::files::TextCodec& codec) {
    // The cap bounds the work per input, since the checks read the whole list several times.
    // Duplicates stay in, and keys ahead of any header get an empty section.
    std::vector<Name> names;
    std::string section;
    while (!bytes.empty() && names.size() < 24) {
        std::size_t nl = bytes.find('\n');
        std::string_view line = trim(bytes.substr(0, nl));
        bytes = nl == std::string_view::npos ? std::string_view{} : bytes.substr(nl + 1);
        if (line.starts_with('[')) {
            // For "[ab]" the bracket is at 3, so two characters are taken. Without a ']' the count
            // is npos - 1, still huge, and substr stops at the line's end.
            section = codec.toUtf8(line.substr(1, line.find(']') - 1));
        } else if (std::size_t equals = line.find('=');
                   equals != std::string_view::npos && !line.starts_with(';')) {
            // The key keeps blanks before the '=': "a = 1" gives "a ", which Name evens out when
            // comparing.
            names.push_back({section, codec.toUtf8(line.substr(0, equals))});
        }
    }
    return names;
}

std::string fileBytes() {
    return qv::files::readWholeFile(iniPath()).value_or("<missing>");
}

using Values = std::vector<std::optional<std::string>>;

// Results stand at the same index as their names, so two calls compare only when given the same
// list. An absent key is nullopt, distinct from an empty value.
Values readEach(const IniFile& ini, const std::vector<Name>& names) {
    Values values;
    for (const Name& name : names) {
        values.push_back(ini.read(name.section, name.key));
    }
    return values;
}

// Every name that is not `changed` (nor in the removed section) reads as before.
void checkOthers(const IniFile& ini, const std::vector<Name>& names, const Values& before,
                 const Name& changed, bool wholeSection, const std::string& what) {
    Values after = readEach(ini, names);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Removing a section excuses all names in it; otherwise only other spellings of the
        // changed name are excused.
        bool touched = wholeSection ? names[i].inSection(changed.section) : names[i].same(changed);
        check(touched || after[i] == before[i], what + " of " + changed.shown() + " changed " +
                                                    names[i].shown() + " from " +
                                                    shown(before[i].value_or("<missing>")) +
                                                    " to " + shown(after[i].value_or("<missing>")));
    }
}

void checkWrite(IniFile& ini, const Name& name, std::string_view value,
                const std::vector<Name>& names) {
    Values before = readEach(ini, names);
    // Kept as raw bytes because a refused write must leave even layout and comments alone, which
    // comparing values would not show.
    std::string bytesBefore = fileBytes();
    try {
        ini.write(name.section, name.key, value);
    } catch (const qv::files::IniError&) {
        check(fileBytes() == bytesBefore, "a refused write changed the file: " + name.shown());
        return;
    }
    std::optional<std::string> back = ini.read(name.section, name.key);
    // An empty optional never equals a string, so a missing key fails here even when the value
    // written was empty.
    check(back == std::string(value), "wrote " + shown(value) + " to " + name.shown() +
                                          ", reads back " + shown(back.value_or("<missing>")));
    checkOthers(ini, names, before, name, false, "a write");
}

// Runs after checkWrite, so the key is normally there to remove; if the write was refused it may
// be absent, and must still read as missing.
void checkRemovals(IniFile& ini, const Name& name, const std::vector<Name>& names) {
    Values before = readEach(ini, names);
    ini.removeKey(name.section, name.key);
    check(!ini.read(name.section, name.key), "a removed key reads: " + name.shown());
    checkOthers(ini, names, before, name, false, "a removal");

    // Taken afresh, so the next comparison covers the section's removal alone.
    before = readEach(ini, names);
    ini.removeSection(name.section);
    for (const Name& other : names) {
        check(!other.inSection(name.section) || !ini.read(other.section, other.key),
              "a key of a removed section reads: " + other.shown());
    }
    checkOthers(ini, names, before, name, true, "a section's removal");
}

void checkReadTogether(const IniFile& ini, const std::vector<Name>& names) {
    if (names.empty()) {
        return;
    }
    // These views point into the strings of `names`, which must stay unchanged until the joint
    // read is done.
    std::vector<std::string_view> keys;
    Values each;
    for (const Name& name : names) {
        // The joint read takes a single section, so only keys in the first name's section join in,
        // and both ways of reading use that same spelling of it.
        if (name.inSection(names.front().section)) {
            keys.push_back(name.key);
            each.push_back(ini.read(names.front().section, name.key));
        }
    }
    check(ini.read(names.front().section, keys) == each,
          "reading keys together differs from reading them one by one");
}

}  // namespace

// Splits the input, puts the remaining bytes on disk, then runs the read, write and removal checks
// on that one file in turn, each starting from what the previous one left. For
// "utf8\nS\nk\nv\n[S]\nk=1" the file is "[S]\nk=1" and v is written to k in S.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto input = qv::fuzz::splitLines(qv::fuzz::asText(data, size), 4);
    auto encoding =
        input.lines[0] == "utf8" ? qv::files::TextEncoding::Utf8 : qv::files::TextEncoding::Cp1250;
    Name name{std::string(input.lines[1]), std::string(input.lines[2])};
    std::string_view value = input.lines[3];
    {
        // The inner block closes the stream, so the bytes have reached the file before IniFile
        // reads it.
        std::ofstream out(iniPath(), std::ios::binary | std::ios::trunc);
        out.write(input.rest.data(), static_cast<std::streamsize>(input.rest.size()));
    }
    qv::files::TextCodec codec(encoding);
    std::vector<Name> names = namesIn(input.rest, codec);
    IniFile ini(iniPath(), encoding);
    checkReadTogether(ini, names);
    // Added only after the joint read, which thus sees just names from the file. From here on the
    // list is never empty and the section's removal is also checked against the written key.
    names.push_back(name);
    checkWrite(ini, name, value, names);
    checkRemovals(ini, name, names);
    return 0;
}
