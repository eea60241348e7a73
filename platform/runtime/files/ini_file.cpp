#include "platform/runtime/files/ini_file.h"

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

// One line of the file as it is on disk, and what it means.
struct Line {
    enum class Kind { Other, Section, Entry };
    std::string raw;  // the bytes without the line end
    std::string eol;  // "\r\n", "\n" or "" for a last line without one
    Kind kind = Kind::Other;
    std::string name;  // folded section or key name (UTF-8)
};

// The lines of an INI file, kept byte for byte so that a write disturbs nothing else.
class Document {
  public:
    Document(std::string_view bytes, const TextCodec& codec) : codec_(codec) {
        split(bytes);
        classify();
    }

    bool empty() const { return lines_.empty(); }

    // Index of the first entry of the key within any part of the section.
    std::optional<std::size_t> findEntry(const std::string& section, const std::string& key) const {
        bool inSection = false;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const Line& line = lines_[i];
            if (line.kind == Line::Kind::Section) {
                inSection = line.name == section;
            } else if (inSection && line.kind == Line::Kind::Entry && line.name == key) {
                return i;
            }
        }
        return std::nullopt;
    }

    std::optional<std::size_t> findSection(const std::string& section) const {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (lines_[i].kind == Line::Kind::Section && lines_[i].name == section) {
                return i;
            }
        }
        return std::nullopt;
    }

    std::string value(std::size_t index) const {
        const std::string& raw = lines_[index].raw;
        std::string_view value = trim(std::string_view(raw).substr(raw.find('=') + 1));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        return codec_.toUtf8(value);
    }

    // Puts a new value into an existing entry line, keeping its key as it is spelt.
    void replaceValue(std::size_t index, const std::string& encodedValue) {
        std::string& raw = lines_[index].raw;
        std::size_t valueStart = raw.find_first_not_of(kBlanks, raw.find('=') + 1);
        // "key = old" becomes "key = new": the blanks after "=" stay.
        std::size_t keep = valueStart == std::string::npos ? raw.find('=') + 1 : valueStart;
        raw = raw.substr(0, keep) + encodedValue;
    }

    // Adds an entry at the end of the first part of the section: after its last entry, or
    // right after its header when it has none.
    void addEntry(std::size_t header, Line entry) {
        std::size_t at = header + 1;
        for (std::size_t i = header + 1; i < lines_.size(); ++i) {
            if (lines_[i].kind == Line::Kind::Section) {
                break;
            }
            if (lines_[i].kind == Line::Kind::Entry) {
                at = i + 1;
            }
        }
        insert(at, std::move(entry));
    }

    // Adds a section at the end of the file, after a blank line.
    void addSection(Line header, Line entry) {
        if (!lines_.empty() && !trim(lines_.back().raw).empty()) {
            insert(lines_.size(), Line{"", "", Line::Kind::Other, ""});
        }
        insert(lines_.size(), std::move(header));
        insert(lines_.size(), std::move(entry));
    }

    // Removes the key's lines from every part of the section; true when any was removed.
    bool removeEntries(const std::string& section, const std::string& key) {
        bool inSection = false;
        return eraseIf([&](const Line& line) {
            if (line.kind == Line::Kind::Section) {
                inSection = line.name == section;
            }
            return inSection && line.kind == Line::Kind::Entry && line.name == key;
        });
    }

    // Removes every part of the section: its header and each line up to the next header.
    bool removeSection(const std::string& section) {
        bool inSection = false;
        return eraseIf([&](const Line& line) {
            if (line.kind == Line::Kind::Section) {
                inSection = line.name == section;
            }
            return inSection;
        });
    }

    std::string bytes() const {
        std::string out;
        for (const Line& line : lines_) {
            out += line.raw;
            out += line.eol;
        }
        return out;
    }

    // The line end new lines get: the one the file already uses, CR LF for a new file.
    std::string lineEnd() const {
        for (const Line& line : lines_) {
            if (!line.eol.empty()) {
                return line.eol;
            }
        }
        return "\r\n";
    }

  private:
    void split(std::string_view bytes) {
        while (!bytes.empty()) {
            std::size_t nl = bytes.find('\n');
            std::string_view text = bytes.substr(0, nl);
            Line line;
            if (nl == std::string_view::npos) {
                bytes = {};
            } else {
                bytes.remove_prefix(nl + 1);
                line.eol = "\n";
                if (!text.empty() && text.back() == '\r') {
                    text.remove_suffix(1);
                    line.eol = "\r\n";
                }
            }
            line.raw = std::string(text);
            lines_.push_back(std::move(line));
        }
    }

    void classify() {
        bool inAnySection = false;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            std::string_view text = lines_[i].raw;
            if (i == 0 && codec_.encoding() == TextEncoding::Utf8 &&
                text.starts_with("\xEF\xBB\xBF")) {
                text.remove_prefix(3);
            }
            classify(lines_[i], trim(text), inAnySection);
        }
    }

    void classify(Line& line, std::string_view text, bool& inAnySection) const {
        if (text.starts_with('[')) {
            std::string_view name = text.substr(1, text.find(']') - 1);
            line.kind = Line::Kind::Section;
            line.name = foldCase(codec_.toUtf8(trim(name)));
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
            line.name = foldCase(codec_.toUtf8(key));
        }
    }

    void insert(std::size_t at, Line line) {
        if (at > 0 && lines_[at - 1].eol.empty()) {
            lines_[at - 1].eol = lineEnd();
        }
        line.eol = lineEnd();
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    }

    template <typename Pred>
    bool eraseIf(Pred pred) {
        std::size_t before = lines_.size();
        std::erase_if(lines_, pred);
        return lines_.size() != before;
    }

    const TextCodec& codec_;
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
    if (padded || quoted) {
        return "\"" + std::string(value) + "\"";
    }
    return std::string(value);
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
    std::optional<std::string> bytes = readWholeFile(path_);
    if (!bytes) {
        return std::nullopt;
    }
    TextCodec codec(encoding_);
    Document doc(*bytes, codec);
    auto entry = doc.findEntry(foldCase(trim(section)), foldCase(trim(key)));
    if (!entry) {
        return std::nullopt;
    }
    return doc.value(*entry);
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
    std::vector<Line> newEntries;
    for (const auto& [key, value] : entries) {
        std::string keyName = checkedKey(key);
        newEntries.push_back(Line{encode(codec, keyName) + "=" + encode(codec, storedValue(value)),
                                  "", Line::Kind::Entry, foldCase(keyName)});
    }

    if (newEntries.empty()) {
        return;
    }
    std::optional<std::string> existing = readWholeFile(path_);
    std::string before = existing.value_or("");
    Document doc(before, codec);
    std::string foldedSection = foldCase(sectionName);
    for (Line& entry : newEntries) {
        std::string encodedValue = entry.raw.substr(entry.raw.find('=') + 1);
        if (auto line = doc.findEntry(foldedSection, entry.name)) {
            doc.replaceValue(*line, encodedValue);
        } else if (auto header = doc.findSection(foldedSection)) {
            doc.addEntry(*header, std::move(entry));
        } else {
            doc.addSection(Line{"[" + encodedSection + "]", "", Line::Kind::Section, foldedSection},
                           std::move(entry));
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
