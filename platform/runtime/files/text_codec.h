#pragma once
// Conversion between the UTF-8 text we keep inside and the code page a file uses on disk.
// Windows files of the application are in CP1250 (the Polish ANSI code page); iconv does the
// conversion.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qv::files {

enum class TextEncoding { Cp1250, Utf8 };

// Text that cannot be written in the file's code page.
class EncodingError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Converts between UTF-8 and one on-disk encoding. Keeps its iconv handles open, so one codec
// serves many lines cheaply. Not to be shared between threads.
class TextCodec {
  public:
    explicit TextCodec(TextEncoding encoding);
    ~TextCodec();
    TextCodec(TextCodec&&) noexcept;
    TextCodec& operator=(TextCodec&&) noexcept;

    TextEncoding encoding() const { return encoding_; }

    // Bytes from disk to UTF-8. Never fails: a byte the code page leaves undefined (CP1250 has
    // five) becomes U+FFFD. UTF-8 input is passed through as it is.
    std::string toUtf8(std::string_view bytes) const;

    // UTF-8 to bytes for disk. Throws EncodingError when a character has no place in the code
    // page, or when the input is not valid UTF-8.
    std::string fromUtf8(std::string_view text) const;

  private:
    struct Handles;
    TextEncoding encoding_;
    std::unique_ptr<Handles> handles_;
};

// One-off conversions to and from CP1250.
std::string cp1250ToUtf8(std::string_view bytes);
std::string utf8ToCp1250(std::string_view text);

// UTF-8 to CP1250 for fixed-width files, where one character must stay one byte: a character
// CP1250 lacks, and each byte of invalid UTF-8, becomes "?". Never fails; needs no iconv call.
std::string utf8ToCp1250Lossy(std::string_view text);
// The same into `out`, at most `room` bytes (characters beyond them are left out); answers the
// bytes written. Allocates nothing, for writers of many small texts.
std::size_t utf8ToCp1250Lossy(std::string_view text, char* out, std::size_t room);

// UTF-8 to Mazovia, the Polish DOS code page of the accounting programs' tables (code page 437
// with the Polish letters in the places of some of its Western ones): every character the code
// page holds as its byte, any other (and each byte of invalid UTF-8) as "?". Never fails.
std::string utf8ToMazoviaLossy(std::string_view text);

}  // namespace qv::files
