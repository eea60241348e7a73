#pragma once
// Texts of a declared size. A STRING(n) field holds n characters and a CSTRING(n) field n - 1
// (its last byte is the terminating zero); whatever is assigned beyond that is cut off, as the
// run time does on every assignment. Characters are counted, not bytes: inside we keep UTF-8,
// on disk and in the database each character is one CP1250 byte.

#include <cstddef>
#include <string>
#include <string_view>

namespace qv::temba {

// The first `characters` characters of a UTF-8 text (the whole text when it is shorter).
std::string cutToCharacters(std::string_view text, std::size_t characters);

// A text cut to the size of a STRING(n) or a CSTRING(n) field.
inline std::string cutString(std::string_view text, std::size_t n) {
    return cutToCharacters(text, n);
}
inline std::string cutCString(std::string_view text, std::size_t n) {
    return cutToCharacters(text, n == 0 ? 0 : n - 1);
}

// A text that never holds more than `Capacity` characters: every assignment cuts.
template <std::size_t Capacity>
class BoundedText {
  public:
    static constexpr std::size_t capacity = Capacity;

    BoundedText() = default;
    BoundedText(std::string_view text) : text_(cutToCharacters(text, Capacity)) {}
    BoundedText(const std::string& text) : BoundedText(std::string_view(text)) {}
    BoundedText(const char* text) : BoundedText(std::string_view(text)) {}

    BoundedText& operator=(std::string_view text) {
        text_ = cutToCharacters(text, Capacity);
        return *this;
    }
    BoundedText& operator=(const std::string& text) { return *this = std::string_view(text); }
    BoundedText& operator=(const char* text) { return *this = std::string_view(text); }

    const std::string& str() const { return text_; }
    operator const std::string&() const { return text_; }
    operator std::string_view() const { return text_; }
    bool empty() const { return text_.empty(); }
    void clear() { text_.clear(); }

    friend bool operator==(const BoundedText& a, std::string_view b) { return a.text_ == b; }

  private:
    std::string text_;
};

template <std::size_t A, std::size_t B>
bool operator==(const BoundedText<A>& a, const BoundedText<B>& b) {
    return a.str() == b.str();
}
template <std::size_t A>
std::string operator+(const BoundedText<A>& a, std::string_view b) {
    return a.str() + std::string(b);
}
template <std::size_t B>
std::string operator+(std::string_view a, const BoundedText<B>& b) {
    return std::string(a) + b.str();
}
template <std::size_t A, std::size_t B>
std::string operator+(const BoundedText<A>& a, const BoundedText<B>& b) {
    return a.str() + b.str();
}

// The field types by their declarations: FixedString<50> is a STRING(50), FixedCString<21> a
// CSTRING(21) (20 characters).
template <std::size_t N>
using FixedString = BoundedText<N>;
template <std::size_t N>
using FixedCString = BoundedText<N - 1>;

}  // namespace qv::temba
