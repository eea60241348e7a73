#include "platform/runtime/files/ini_file.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace qv::files {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view trim(std::string_view text) {
    std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// Lower case of a code point of Latin-1 Supplement or Latin Extended-A; others unchanged.
unsigned foldLatin(unsigned c) {
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
        return c + 0x20;
    }
    bool evenUpper = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((evenUpper && c % 2 == 0) || (oddUpper && c % 2 == 1)) {
        return c + 1;
    }
    if (c == 0x178) {
        return 0xFF;
    }
    return c;
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// One line of the file as it is on disk, and what it means. The views point into the file's
// bytes or into the document's own store of changed lines.
struct Line {
    enum class Kind { Other, Section, Entry };
    std::string_view raw;  // the bytes without the line end
    std::string_view eol;  // "\r\n", "\n"; "\r" or "" for a last line without a line feed
    Kind kind = Kind::Other;
    std::string_view name;  // the section or key name as on disk, without blanks around it
};

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kLf = "\n";
constexpr std::string_view kCr = "\r";

// The lines of an INI file, kept byte for byte so that a write disturbs nothing else.
class Document {
  public:
    Document(std::string_view bytes, const TextCodec& codec) : codec_(codec) {
        lines_.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
        split(bytes);
    }

    // Index of the first entry of the key within any part of the section (names folded).
    std::optional<std::size_t> findEntry(const std::string& section, const std::string& key) const {
        bool inSection = false;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const Line& line = lines_[i];
            if (line.kind == Line::Kind::Section) {
                inSection = named(line, section);
            } else if (inSection && line.kind == Line::Kind::Entry && named(line, key)) {
                return i;
            }
        }
        return std::nullopt;
    }

    std::optional<std::size_t> findSection(const std::string& section) const {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (lines_[i].kind == Line::Kind::Section && named(lines_[i], section)) {
                return i;
            }
        }
        return std::nullopt;
    }

    std::string value(std::size_t index) const {
        std::string_view raw = lines_[index].raw;
        std::string_view value = trim(raw.substr(raw.find('=') + 1));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        return codec_.toUtf8(value);
    }

    // Puts a new value into an existing entry line, keeping its key as it is spelt.
    void replaceValue(std::size_t index, std::string_view encodedValue) {
        std::string_view raw = lines_[index].raw;
        std::size_t valueStart = raw.find_first_not_of(kBlanks, raw.find('=') + 1);
        // "key = old" becomes "key = new": the blanks after "=" stay.
        std::size_t keep = valueStart == std::string_view::npos ? raw.find('=') + 1 : valueStart;
        Line line = makeLine(std::string(raw.substr(0, keep)) + std::string(encodedValue));
        line.eol = lines_[index].eol;
        lines_[index] = line;
    }

    // Adds an entry at the end of the first part of the section: after its last entry, or
    // right after its header when it has none.
    void addEntry(std::size_t header, std::string text) {
        std::size_t at = header + 1;
        for (std::size_t i = header + 1; i < lines_.size(); ++i) {
            if (lines_[i].kind == Line::Kind::Section) {
                break;
            }
            if (lines_[i].kind == Line::Kind::Entry) {
                at = i + 1;
            }
        }
        insert(at, makeLine(std::move(text)));
    }

    // Adds a section at the end of the file, after a blank line.
    void addSection(std::string header, std::string entry) {
        if (!lines_.empty() && !trim(lines_.back().raw).empty()) {
            insert(lines_.size(), Line{});
        }
        insert(lines_.size(), makeLine(std::move(header)));
        insert(lines_.size(), makeLine(std::move(entry)));
    }

    // Removes the key's lines from every part of the section; true when any was removed.
    bool removeEntries(const std::string& section, const std::string& key) {
        bool inSection = false;
        return eraseIf([&](const Line& line) {
            if (line.kind == Line::Kind::Section) {
                inSection = named(line, section);
            }
            return inSection && line.kind == Line::Kind::Entry && named(line, key);
        });
    }

    // Removes every part of the section: its header and each line up to the next header.
    bool removeSection(const std::string& section) {
        bool inSection = false;
        return eraseIf([&](const Line& line) {
            if (line.kind == Line::Kind::Section) {
                inSection = named(line, section);
            }
            return inSection;
        });
    }

    std::string bytes() const {
        std::size_t size = 0;
        for (const Line& line : lines_) {
            size += line.raw.size() + line.eol.size();
        }
        std::string out;
        out.reserve(size);
        for (const Line& line : lines_) {
            out += line.raw;
            out += line.eol;
        }
        return out;
    }

  private:
    // Does the line's name, folded, equal the folded name? ASCII names compare in place.
    bool named(const Line& line, const std::string& folded) const {
        if (isAscii(line.name)) {
            return line.name.size() == folded.size() &&
                   std::equal(
                       line.name.begin(), line.name.end(), folded.begin(), [](char a, char b) {
                           return (a >= 'A' && a <= 'Z' ? static_cast<char>(a + 32) : a) == b;
                       });
        }
        return foldCase(codec_.toUtf8(line.name)) == folded;
    }

    // The line end new lines get: the one the file already uses, CR LF for a new file.
    std::string_view lineEnd() const {
        for (const Line& line : lines_) {
            if (line.eol == kLf || line.eol == kCrLf) {
                return line.eol;
            }
        }
        return kCrLf;
    }

    void split(std::string_view bytes) {
        bool inAnySection = false;
        bool first = true;
        while (!bytes.empty()) {
            std::size_t nl = bytes.find('\n');
            Line line;
            line.raw = bytes.substr(0, nl);
            if (nl == std::string_view::npos) {
                bytes = {};
                // A last line cut off after its carriage return ends there all the same: the
                // return is no part of the value, whether a line comes after it later or not.
                if (line.raw.ends_with('\r')) {
                    line.raw.remove_suffix(1);
                    line.eol = kCr;
                }
            } else {
                bytes.remove_prefix(nl + 1);
                line.eol = kLf;
                if (line.raw.ends_with('\r')) {
                    line.raw.remove_suffix(1);
                    line.eol = kCrLf;
                }
            }
            std::string_view text = line.raw;
            if (first && codec_.encoding() == TextEncoding::Utf8 &&
                text.starts_with("\xEF\xBB\xBF")) {
                text.remove_prefix(3);
            }
            first = false;
            classify(line, trim(text), inAnySection);
            lines_.push_back(line);
        }
    }

    static void classify(Line& line, std::string_view text, bool& inAnySection) {
        if (text.starts_with('[')) {
            line.kind = Line::Kind::Section;
            line.name = trim(text.substr(1, text.find(']') - 1));
            inAnySection = true;
            return;
        }
        std::size_t equals = text.find('=');
        if (!inAnySection || text.starts_with(';') || equals == std::string_view::npos) {
            return;
        }
        std::string_view key = trim(text.substr(0, equals));
        if (!key.empty()) {
            line.kind = Line::Kind::Entry;
            line.name = key;
        }
    }

    // A new line of the document, kept in the document's own store.
    Line makeLine(std::string text) {
        owned_.push_back(std::move(text));
        Line line;
        line.raw = owned_.back();
        bool inSection = true;
        classify(line, trim(line.raw), inSection);
        return line;
    }

    void insert(std::size_t at, Line line) {
        if (at > 0 && (lines_[at - 1].eol.empty() || lines_[at - 1].eol == kCr)) {
            Line& before = lines_[at - 1];
            // A line that itself ends in a carriage return needs CR LF after it: a lone LF would
            // make that return the line's end, and the value would lose it.
            before.eol = before.raw.ends_with('\r') ? kCrLf : lineEnd();
        }
        line.eol = lineEnd();
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), line);
    }

    template <typename Pred>
    bool eraseIf(Pred pred) {
        std::size_t before = lines_.size();
        std::erase_if(lines_, pred);
        return lines_.size() != before;
    }

    const TextCodec& codec_;
    std::deque<std::string> owned_;
    std::vector<Line> lines_;
};

bool hasLineBreak(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

std::string checkedSection(std::string_view section) {
    std::string_view name = trim(section);
    if (name.empty() || hasLineBreak(name) || name.find(']') != std::string_view::npos) {
        throw IniError("invalid INI section name \"" + std::string(section) + "\"");
    }
    return std::string(name);
}

std::string checkedKey(std::string_view key) {
    std::string_view name = trim(key);
    if (name.empty() || hasLineBreak(name) || name.find('=') != std::string_view::npos ||
        name.starts_with(';') || name.starts_with('[')) {
        throw IniError("invalid INI key name \"" + std::string(key) + "\"");
    }
    return std::string(name);
}

// The value as it goes after "=": quoted when blanks or quotes around it would otherwise be
// lost on reading.
std::string storedValue(std::string_view value) {
    if (hasLineBreak(value)) {
        throw IniError("an INI value cannot hold a line break or a NUL character");
    }
    bool padded = !value.empty() && (kBlanks.find(value.front()) != std::string_view::npos ||
                                     kBlanks.find(value.back()) != std::string_view::npos);
    bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                  value.back() == value.front();
    if (!padded && !quoted) {
        return std::string(value);
    }
    std::string out;
    out.reserve(value.size() + 2);
    out.append(1, '"').append(value).append(1, '"');
    return out;
}

std::string encode(const TextCodec& codec, std::string_view text) {
    try {
        return codec.fromUtf8(text);
    } catch (const EncodingError& e) {
        throw IniError(e.what());
    }
}

}  // namespace

std::string foldCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
            continue;
        }
        unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if ((c == 0xC3 || c == 0xC4 || c == 0xC5) && (next & 0xC0) == 0x80) {
            unsigned code = foldLatin(((c & 0x1Fu) << 6) | (next & 0x3Fu));
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
            ++i;
            continue;
        }
        out += static_cast<char>(c);
    }
    return out;
}

IniFile::IniFile(std::filesystem::path path, TextEncoding encoding)
    : path_(std::move(path)), encoding_(encoding) {}

std::optional<std::string> IniFile::read(std::string_view section, std::string_view key) const {
    return read(section, std::span(&key, 1)).front();
}

std::vector<std::optional<std::string>> IniFile::read(
    std::string_view section, std::span<const std::string_view> keys) const {
    std::vector<std::optional<std::string>> values(keys.size());
    std::optional<std::string> bytes = readWholeFile(path_);
    if (!bytes) {
        return values;
    }
    TextCodec codec(encoding_);
    Document doc(*bytes, codec);
    std::string foldedSection = foldCase(trim(section));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (auto entry = doc.findEntry(foldedSection, foldCase(trim(keys[i])))) {
            values[i] = doc.value(*entry);
        }
    }
    return values;
}

std::string IniFile::read(std::string_view section, std::string_view key,
                          std::string_view defaultValue) const {
    return read(section, key).value_or(std::string(defaultValue));
}

void IniFile::write(std::string_view section, std::string_view key, std::string_view value) {
    std::pair<std::string_view, std::string_view> entry{key, value};
    write(section, std::span(&entry, 1));
}

void IniFile::write(std::string_view section,
                    std::span<const std::pair<std::string_view, std::string_view>> entries) {
    TextCodec codec(encoding_);
    std::string sectionName = checkedSection(section);
    std::string encodedSection = encode(codec, sectionName);
    // Everything is checked before the file is read, so a bad entry changes nothing.
    struct NewEntry {
        std::string foldedKey;
        std::string encodedKey;
        std::string encodedValue;
    };
    std::vector<NewEntry> newEntries;
    for (const auto& [key, value] : entries) {
        std::string keyName = checkedKey(key);
        newEntries.push_back(
            {foldCase(keyName), encode(codec, keyName), encode(codec, storedValue(value))});
    }
    if (newEntries.empty()) {
        return;
    }
    std::optional<std::string> existing = readWholeFile(path_);
    std::string before = existing.value_or("");
    Document doc(before, codec);
    std::string foldedSection = foldCase(sectionName);
    for (const NewEntry& entry : newEntries) {
        std::string line = entry.encodedKey + "=" + entry.encodedValue;
        if (auto found = doc.findEntry(foldedSection, entry.foldedKey)) {
            doc.replaceValue(*found, entry.encodedValue);
        } else if (auto header = doc.findSection(foldedSection)) {
            doc.addEntry(*header, std::move(line));
        } else {
            doc.addSection("[" + encodedSection + "]", std::move(line));
        }
    }
    std::string after = doc.bytes();
    if (after != before || !existing) {
        writeFileAtomically(path_, after);
    }
}

void IniFile::removeKey(std::string_view section, std::string_view key) {
    std::optional<std::string> bytes = readWholeFile(path_);
    if (!bytes) {
        return;
    }
    TextCodec codec(encoding_);
    Document doc(*bytes, codec);
    if (doc.removeEntries(foldCase(trim(section)), foldCase(trim(key)))) {
        writeFileAtomically(path_, doc.bytes());
    }
}

void IniFile::removeSection(std::string_view section) {
    std::optional<std::string> bytes = readWholeFile(path_);
    if (!bytes) {
        return;
    }
    TextCodec codec(encoding_);
    Document doc(*bytes, codec);
    if (doc.removeSection(foldCase(trim(section)))) {
        writeFileAtomically(path_, doc.bytes());
    }
}

}  // namespace qv::files
