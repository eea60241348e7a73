#pragma once
// Exact fixed-point decimal numbers for money, quantities and rates.
//
// A value is a signed 128-bit integer mantissa with a scale (the number of decimal places,
// 0 to Decimal::kMaxScale): 12.50 is mantissa 1250 with scale 2. Arithmetic never goes
// through binary floating point, so 0.1 + 0.2 is exactly 0.3. Results that do not fit
// throw std::overflow_error; they are never silently wrapped or cut.

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class Decimal {
  public:
    // Most decimal places a value may carry.
    static constexpr int kMaxScale = 30;
    // Decimal places of a quotient made with operator/ (divide() takes its own).
    static constexpr int kDivisionScale = 12;

    // Zero.
    constexpr Decimal() = default;
    // A whole number.
    explicit Decimal(std::int64_t whole) : mantissa_(whole), scale_(0) {}
    // mantissa / 10^scale; throws std::invalid_argument when scale is outside 0..kMaxScale.
    static Decimal fromParts(__int128 mantissa, int scale);

    // Plain decimal text: optional blanks around, an optional sign, digits with an optional
    // decimal point, an optional exponent ("1.5e-3", as databases print large or tiny
    // numbers). Blank text is zero. Throws std::invalid_argument for anything else, and
    // std::overflow_error when the number does not fit. The scale is the number of decimals
    // written (beyond kMaxScale the value is rounded to kMaxScale places).
    static Decimal fromText(std::string_view text);
    // As fromText, but nullopt instead of an exception, and for blank text.
    static std::optional<Decimal> parse(std::string_view text);
    // The decimal number a double stands for: the shortest decimal text that reads back as
    // the same double (0.1 gives 0.1, not 0.1000000000000000055...), rounded half away from
    // zero to `places` when given. Throws std::invalid_argument for NaN and infinities.
    static Decimal fromDouble(double value);
    static Decimal fromDouble(double value, int places);

    // Plain text with a point and exactly scale() decimals ("-1234.50"); no grouping.
    std::string toString() const;
    // The same text held in a buffer of its own, made without allocating: for formatting
    // many values (a report's fields).
    class Text {
      public:
        std::string_view view() const { return {buffer_ + first_, sizeof buffer_ - first_}; }

      private:
        friend class Decimal;
        char buffer_[41];  // 38 digits, a leading zero, the point and the sign
        unsigned char first_ = sizeof buffer_;
    };
    Text text() const;
    // Plain text without trailing zero decimals ("-1234.5", "3", "0").
    std::string toPlainString() const;
    double toDouble() const;
    // The whole part, cut toward zero; throws std::overflow_error beyond 64 bits.
    std::int64_t toInt64() const;

    __int128 mantissa() const { return mantissa_; }
    int scale() const { return scale_; }
    int sign() const { return mantissa_ < 0 ? -1 : (mantissa_ > 0 ? 1 : 0); }
    bool isZero() const { return mantissa_ == 0; }

    // Rounded half away from zero to `places` decimals (the scale becomes `places`; with more
    // places than now, the value is only extended with zeros).
    Decimal rounded(int places) const;
    // Cut toward zero to `places` decimals.
    Decimal truncated(int places) const;
    // The same value with trailing zero decimals dropped.
    Decimal normalized() const;
    Decimal abs() const;
    Decimal operator-() const;

    // Sum and difference carry the larger scale; a product carries the sum of the scales
    // (rounded half away from zero to kMaxScale places when that is more).
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // Quotient rounded half away from zero to kDivisionScale places, trailing zeros dropped.
    // Throws std::domain_error on division by zero.
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    // Quotient rounded half away from zero to `places` decimals.
    static Decimal divide(const Decimal& a, const Decimal& b, int places);

    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }
    Decimal& operator/=(const Decimal& other) { return *this = *this / other; }

    // Compare by value: 1.50 == 1.5.
    friend bool operator==(const Decimal& a, const Decimal& b);
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

  private:
    __int128 mantissa_ = 0;
    int scale_ = 0;
};

// Writes toString(), so that test failures and logs show the number.
std::ostream& operator<<(std::ostream& out, const Decimal& value);

}  // namespace qv
