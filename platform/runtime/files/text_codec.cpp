#include "platform/runtime/files/text_codec.h"

#include <iconv.h>

#include <algorithm>
#include <array>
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

// The code point at `at` and the bytes it takes; U+FFFD for invalid UTF-8 (one byte).
std::pair<char32_t, std::size_t> decodeOne(std::string_view s, std::size_t at) {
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

// The code points of a single-byte code page's bytes above ASCII, sorted, with their bytes; the
// Latin letters below U+0180 (all the Polish ones) also in a table of their own.
class UpperHalf {
  public:
    void add(char32_t point, int byte) { entries_.emplace_back(point, static_cast<char>(byte)); }
    void sort() {
        std::sort(entries_.begin(), entries_.end());
        for (char32_t point = 0; point < kLatin; ++point) {
            latin_[point] = search(point);
        }
    }

    char byteOf(char32_t point) const { return point < kLatin ? latin_[point] : search(point); }

    // UTF-8 to one byte a character into `out`, at most `room` bytes: ASCII as it is, a
    // character the half lacks and each byte of invalid UTF-8 as "?". Answers the bytes written.
    std::size_t encode(std::string_view text, char* out, std::size_t room) const {
        std::size_t written = 0;
        for (std::size_t at = 0; at < text.size() && written < room; ++written) {
            const auto c = static_cast<unsigned char>(text[at]);
            if (c < 0x80) {
                out[written] = static_cast<char>(c);
                ++at;
                continue;
            }
            const auto [point, length] = decodeOne(text, at);
            out[written] = point == 0xFFFD ? '?' : byteOf(point);
            at += length;
        }
        return written;
    }

    std::string encode(std::string_view text) const {
        std::string out(text.size(), '\0');
        out.resize(encode(text, out.data(), out.size()));
        return out;
    }

  private:
    static constexpr char32_t kLatin = 0x180;

    char search(char32_t point) const {
        const auto found = std::lower_bound(
            entries_.begin(), entries_.end(), point,
            [](const std::pair<char32_t, char>& entry, char32_t key) { return entry.first < key; });
        return found != entries_.end() && found->first == point ? found->second : '?';
    }

    std::vector<std::pair<char32_t, char>> entries_;
    std::array<char, kLatin> latin_{};
};

// CP1250 built once from the decoder, so both directions agree.
UpperHalf cp1250Half() {
    UpperHalf half;
    const TextCodec codec(TextEncoding::Cp1250);
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const std::string utf8 = codec.toUtf8(std::string(1, static_cast<char>(byte)));
        const auto point = decodeOne(utf8, 0);
        if (point.first != 0xFFFD) {
            half.add(point.first, byte);
        }
    }
    half.sort();
    return half;
}

// Mazovia: code page 437 with the Polish letters in place of some of its Western letters and
// symbols (ą 0x86, ć 0x8D, Ą 0x8F, Ę 0x90, ę 0x91, ł 0x92, Ć 0x95, Ś 0x98, Ł 0x9C, ś 0x9E,
// Ź 0xA0, Ż 0xA1, ó 0xA2 as in 437, Ó 0xA3, ń 0xA4, Ń 0xA5, ź 0xA6, ż 0xA7).
// clang-format off
constexpr char16_t kMazoviaUpper[128] = {
    // 0x80
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x0105, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x0107, 0x00C4, 0x0104,
    // 0x90
    0x0118, 0x0119, 0x0142, 0x00F4, 0x00F6, 0x0106, 0x00FB, 0x00F9,
    0x015A, 0x00D6, 0x00DC, 0x00A2, 0x0141, 0x00A5, 0x015B, 0x0192,
    // 0xA0
    0x0179, 0x017B, 0x00F3, 0x00D3, 0x0144, 0x0143, 0x017A, 0x017C,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    // 0xB0
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    // 0xC0
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    // 0xD0
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 0xE0
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    // 0xF0
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// clang-format on

UpperHalf mazoviaHalf() {
    UpperHalf half;
    for (int i = 0; i < 128; ++i) {
        half.add(kMazoviaUpper[i], 0x80 + i);
    }
    half.sort();
    return half;
}

const UpperHalf& cp1250() {
    static const UpperHalf half = cp1250Half();
    return half;
}

}  // namespace

std::string utf8ToCp1250Lossy(std::string_view text) {
    return cp1250().encode(text);
}

std::size_t utf8ToCp1250Lossy(std::string_view text, char* out, std::size_t room) {
    return cp1250().encode(text, out, room);
}

std::string utf8ToMazoviaLossy(std::string_view text) {
    static const UpperHalf half = mazoviaHalf();
    return half.encode(text);
}

}  // namespace qv::files
