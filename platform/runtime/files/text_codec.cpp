#include "platform/runtime/files/text_codec.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>
#include <vector>

namespace qv::files {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// One open iconv conversion, closed when it goes out of scope.
class IconvHandle {
  public:
    IconvHandle(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::system_error(errno, std::generic_category(),
                                    std::string("iconv_open ") + from + " -> " + to);
        }
    }
    ~IconvHandle() { iconv_close(cd_); }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    void reset() const { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

    // Converts as much as it can; returns false with `in` left at the failing input when a
    // character is invalid or has no equivalent.
    bool convert(std::string_view& in, std::string& out) const {
        char buffer[1024];
        while (!in.empty()) {
            char* src = const_cast<char*>(in.data());
            std::size_t srcLeft = in.size();
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            std::size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            int err = errno;
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            in.remove_prefix(in.size() - srcLeft);
            if (rc == static_cast<std::size_t>(-1) && err != E2BIG) {
                return false;
            }
        }
        return true;
    }

  private:
    iconv_t cd_;
};

bool isAscii(std::string_view text) {
    for (unsigned char c : text) {
        if (c >= 0x80) {
            return false;
        }
    }
    return true;
}

// Names the character at the start of a UTF-8 text, for error messages ("U+4E2D").
std::string describeCharacter(std::string_view text) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (text.empty()) {
        return "end of text";
    }
    unsigned lead = byte(0);
    std::size_t length = lead < 0x80    ? 1
                         : lead >= 0xF0 ? 4
                         : lead >= 0xE0 ? 3
                         : lead >= 0xC0 ? 2
                                        : 0;
    if (length == 0 || length > text.size()) {
        return "invalid UTF-8";
    }
    unsigned code = length == 1 ? lead : lead & (0xFFu >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return "invalid UTF-8";
        }
        code = (code << 6) | (byte(i) & 0x3F);
    }
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", code);
    return name;
}

}  // namespace

struct TextCodec::Handles {
    IconvHandle decode{"UTF-8", "CP1250"};
    IconvHandle encode{"CP1250", "UTF-8"};
};

TextCodec::TextCodec(TextEncoding encoding) : encoding_(encoding) {
    if (encoding_ == TextEncoding::Cp1250) {
        handles_ = std::make_unique<Handles>();
    }
}

TextCodec::~TextCodec() = default;
TextCodec::TextCodec(TextCodec&&) noexcept = default;
TextCodec& TextCodec::operator=(TextCodec&&) noexcept = default;

std::string TextCodec::toUtf8(std::string_view bytes) const {
    if (encoding_ == TextEncoding::Utf8 || isAscii(bytes)) {
        return std::string(bytes);
    }
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    handles_->decode.reset();
    while (!handles_->decode.convert(bytes, out)) {
        // A byte CP1250 leaves undefined: mark it and go on with the next one.
        out.append(kReplacement);
        bytes.remove_prefix(1);
        handles_->decode.reset();
    }
    return out;
}

std::string TextCodec::fromUtf8(std::string_view text) const {
    if (encoding_ == TextEncoding::Utf8) {
        return std::string(text);
    }
    if (isAscii(text)) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    std::string_view rest = text;
    handles_->encode.reset();
    if (!handles_->encode.convert(rest, out)) {
        throw EncodingError("text cannot be written in CP1250: " + describeCharacter(rest) +
                            " at byte " + std::to_string(text.size() - rest.size()));
    }
    return out;
}

std::string cp1250ToUtf8(std::string_view bytes) {
    return TextCodec(TextEncoding::Cp1250).toUtf8(bytes);
}

std::string utf8ToCp1250(std::string_view text) {
    return TextCodec(TextEncoding::Cp1250).fromUtf8(text);
}

namespace {

// The code points of CP1250's bytes above ASCII, sorted, with their bytes: built once from the
// decoder, so both directions agree.
struct Cp1250Table {
    std::vector<std::pair<char32_t, char>> entries;

    Cp1250Table() {
        const TextCodec codec(TextEncoding::Cp1250);
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const std::string utf8 = codec.toUtf8(std::string(1, static_cast<char>(byte)));
            const auto point = decodeOne(utf8, 0);
            if (point.first != 0xFFFD) {
                entries.emplace_back(point.first, static_cast<char>(byte));
            }
        }
        std::sort(entries.begin(), entries.end());
    }

    // The code point at `at` and the bytes it takes; U+FFFD for invalid UTF-8 (one byte).
    static std::pair<char32_t, std::size_t> decodeOne(std::string_view s, std::size_t at) {
        const auto lead = static_cast<unsigned char>(s[at]);
        std::size_t length = lead < 0x80    ? 1
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC2 ? 2
                                            : 0;
        if (length == 0 || at + length > s.size()) {
            return {0xFFFD, 1};
        }
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(s[at + i]);
            if ((next & 0xC0) != 0x80) {
                return {0xFFFD, 1};
            }
            point = (point << 6) | (next & 0x3F);
        }
        return {point, length};
    }

    char byteOf(char32_t point) const {
        const auto found = std::lower_bound(
            entries.begin(), entries.end(), point,
            [](const std::pair<char32_t, char>& entry, char32_t key) { return entry.first < key; });
        return found != entries.end() && found->first == point ? found->second : '?';
    }
};

}  // namespace

std::string utf8ToCp1250Lossy(std::string_view text) {
    static const Cp1250Table table;
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++at;
            continue;
        }
        const auto [point, length] = Cp1250Table::decodeOne(text, at);
        out += point == 0xFFFD ? '?' : table.byteOf(point);
        at += length;
    }
    return out;
}

}  // namespace qv::files
