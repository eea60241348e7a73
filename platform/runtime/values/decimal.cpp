#include "platform/runtime/values/decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <stdexcept>

namespace qv {
namespace {

using i128 = __int128;
using u128 = unsigned __int128;

// Mantissas stay below 10^38, so every one of them, and its negation, fits in 128 bits.
constexpr int kMaxDigits = 38;

constexpr std::array<u128, kMaxDigits + 1> makePowers() {
    std::array<u128, kMaxDigits + 1> p{};
    p[0] = 1;
    for (int i = 1; i <= kMaxDigits; ++i) {
        p[i] = p[i - 1] * 10;
    }
    return p;
}
constexpr std::array<u128, kMaxDigits + 1> kPow10 = makePowers();
constexpr u128 kMantissaLimit = kPow10[kMaxDigits];

u128 magnitude(i128 v) {
    return v < 0 ? u128(0) - u128(v) : u128(v);
}

i128 signedOf(u128 mag, bool negative) {
    if (mag >= kMantissaLimit) {
        throw std::overflow_error("decimal value out of range");
    }
    return negative ? -i128(mag) : i128(mag);
}

// A 256-bit unsigned number in four 64-bit limbs, least significant first: enough for the
// exact product of two mantissas and for scaled dividends.
struct U256 {
    std::array<std::uint64_t, 4> limb{};

    static U256 of(u128 v) {
        U256 r;
        r.limb[0] = static_cast<std::uint64_t>(v);
        r.limb[1] = static_cast<std::uint64_t>(v >> 64);
        return r;
    }
    bool fits128() const { return limb[2] == 0 && limb[3] == 0; }
    u128 low128() const { return (u128(limb[1]) << 64) | limb[0]; }
    bool isZero() const { return limb[0] == 0 && limb[1] == 0 && limb[2] == 0 && limb[3] == 0; }
    int compare(const U256& o) const {
        for (int i = 3; i >= 0; --i) {
            if (limb[i] != o.limb[i]) {
                return limb[i] < o.limb[i] ? -1 : 1;
            }
        }
        return 0;
    }
    void shiftLeft1() {
        for (int i = 3; i > 0; --i) {
            limb[i] = (limb[i] << 1) | (limb[i - 1] >> 63);
        }
        limb[0] <<= 1;
    }
    void subtract(const U256& o) {
        std::uint64_t borrow = 0;
        for (int i = 0; i < 4; ++i) {
            u128 d = u128(limb[i]) - o.limb[i] - borrow;
            limb[i] = static_cast<std::uint64_t>(d);
            borrow = (d >> 64) ? 1 : 0;
        }
    }
    bool bit(int n) const { return (limb[n / 64] >> (n % 64)) & 1U; }
    void setBit(int n) { limb[n / 64] |= std::uint64_t(1) << (n % 64); }
    // Multiplies by a 64-bit factor; false when the product needs more than 256 bits.
    bool multiplyBy(std::uint64_t factor) {
        u128 carry = 0;
        for (auto& l : limb) {
            u128 p = u128(l) * factor + carry;
            l = static_cast<std::uint64_t>(p);
            carry = p >> 64;
        }
        return carry == 0;
    }
    int bitLength() const {
        for (int i = 3; i >= 0; --i) {
            if (limb[i] != 0) {
                return i * 64 + 64 - __builtin_clzll(limb[i]);
            }
        }
        return 0;
    }
};

U256 multiply(u128 a, u128 b) {
    const u128 mask = ~std::uint64_t(0);
    u128 a0 = a & mask, a1 = a >> 64, b0 = b & mask, b1 = b >> 64;
    u128 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    u128 mid = (p00 >> 64) + (p01 & mask) + (p10 & mask);
    u128 hi = p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64);
    U256 r;
    r.limb[0] = static_cast<std::uint64_t>(p00);
    r.limb[1] = static_cast<std::uint64_t>(mid);
    r.limb[2] = static_cast<std::uint64_t>(hi);
    r.limb[3] = static_cast<std::uint64_t>(hi >> 64);
    return r;
}

// The power of ten 10^n for n up to 76, as a 256-bit number.
U256 pow10Wide(int n) {
    if (n <= kMaxDigits) {
        return U256::of(kPow10[n]);
    }
    return multiply(kPow10[kMaxDigits], kPow10[n - kMaxDigits]);
}

struct QuotientRemainder {
    U256 quotient;
    U256 remainder;
};

// Schoolbook binary division; the divisor is nonzero and below 2^255.
QuotientRemainder divide(const U256& n, const U256& d) {
    if (n.fits128() && d.fits128()) {
        return {U256::of(n.low128() / d.low128()), U256::of(n.low128() % d.low128())};
    }
    QuotientRemainder qr;
    for (int i = n.bitLength() - 1; i >= 0; --i) {
        qr.remainder.shiftLeft1();
        if (n.bit(i)) {
            qr.remainder.limb[0] |= 1U;
        }
        if (qr.remainder.compare(d) >= 0) {
            qr.remainder.subtract(d);
            qr.quotient.setBit(i);
        }
    }
    return qr;
}

// n / d rounded half away from zero (on magnitudes).
U256 divideRounded(const U256& n, const U256& d) {
    QuotientRemainder qr = divide(n, d);
    U256 twice = qr.remainder;
    twice.shiftLeft1();
    if (twice.compare(d) >= 0) {
        U256 q = qr.quotient;
        for (int i = 0; i < 4; ++i) {
            if (++q.limb[i] != 0) {
                break;
            }
        }
        return q;
    }
    return qr.quotient;
}

u128 toMantissaMagnitude(const U256& v) {
    if (!v.fits128() || v.low128() >= kMantissaLimit) {
        throw std::overflow_error("decimal value out of range");
    }
    return v.low128();
}

void checkScale(int scale) {
    if (scale < 0 || scale > Decimal::kMaxScale) {
        throw std::invalid_argument("decimal scale out of range: " + std::to_string(scale));
    }
}

// Magnitude scaled up to a larger scale, as a wide number (never overflows 256 bits).
U256 widen(const Decimal& d, int scale) {
    return multiply(magnitude(d.mantissa()), kPow10[scale - d.scale()]);
}

Decimal addSigned(const Decimal& a, const Decimal& b, bool negateB) {
    int scale = std::max(a.scale(), b.scale());
    i128 ma = a.mantissa();
    i128 mb = negateB ? -b.mantissa() : b.mantissa();
    u128 ua = toMantissaMagnitude(widen(a, scale));
    u128 ub = toMantissaMagnitude(widen(b, scale));
    bool na = ma < 0, nb = mb < 0;
    if (na == nb) {
        return Decimal::fromParts(signedOf(ua + ub, na), scale);
    }
    if (ua >= ub) {
        return Decimal::fromParts(signedOf(ua - ub, na), scale);
    }
    return Decimal::fromParts(signedOf(ub - ua, nb), scale);
}

// The last decimal digit of `v`, which loses it; in 64 bits whenever the value fits them,
// which is much faster than 128-bit division.
unsigned takeLastDigit(u128& v) {
    if ((v >> 64) == 0) {
        const auto small = static_cast<std::uint64_t>(v);
        v = small / 10;
        return static_cast<unsigned>(small % 10);
    }
    const auto digit = static_cast<unsigned>(v % 10);
    v /= 10;
    return digit;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Reads plain decimal text; nullopt when it is not a number, throws overflow_error when it
// is one that does not fit.
std::optional<Decimal> readDecimal(std::string_view text) {
    std::size_t i = 0, n = text.size();
    while (i < n && isBlank(text[i])) {
        ++i;
    }
    while (n > i && isBlank(text[n - 1])) {
        --n;
    }
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    std::string digits;
    int fractionDigits = 0;
    bool anyDigit = false, point = false;
    for (; i < n; ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (!digits.empty() || c != '0') {
                digits.push_back(c);
            }
            if (point) {
                ++fractionDigits;  // leading zeros after the point count as places too
            }
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    long exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && text[i] == '+') {
            ++i;
        }
        auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + n, exponent);
        if (ec != std::errc() || exponent > 400 || exponent < -400) {
            return std::nullopt;
        }
        i = static_cast<std::size_t>(ptr - text.data());
    }
    if (i != n) {
        return std::nullopt;
    }
    long scale = fractionDigits - exponent;
    if (scale < 0) {
        if (!digits.empty()) {
            digits.append(static_cast<std::size_t>(-scale), '0');
        }
        scale = 0;
    }
    bool roundUp = false;
    if (scale > Decimal::kMaxScale) {
        long drop = scale - Decimal::kMaxScale;
        scale = Decimal::kMaxScale;
        if (static_cast<long>(digits.size()) >= drop) {
            roundUp = digits[digits.size() - static_cast<std::size_t>(drop)] >= '5';
            digits.resize(digits.size() - static_cast<std::size_t>(drop));
        } else {
            digits.clear();
        }
    }
    if (static_cast<int>(digits.size()) > kMaxDigits) {
        throw std::overflow_error("decimal value out of range: " + std::string(text));
    }
    u128 mag = 0;
    for (char c : digits) {
        mag = mag * 10 + static_cast<unsigned>(c - '0');
    }
    if (roundUp) {
        ++mag;
    }
    return Decimal::fromParts(signedOf(mag, negative), static_cast<int>(scale));
}

}  // namespace

Decimal Decimal::fromParts(__int128 mantissa, int scale) {
    checkScale(scale);
    Decimal d;
    d.mantissa_ = signedOf(magnitude(mantissa), mantissa < 0);
    d.scale_ = scale;
    return d;
}

Decimal Decimal::fromText(std::string_view text) {
    bool blank = std::all_of(text.begin(), text.end(), isBlank);
    if (blank) {
        return Decimal();
    }
    std::optional<Decimal> d = readDecimal(text);
    if (!d) {
        throw std::invalid_argument("not a number: \"" + std::string(text) + "\"");
    }
    return *d;
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
    try {
        return readDecimal(text);
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

Decimal Decimal::fromDouble(double value) {
    if (!std::isfinite(value)) {
        throw std::invalid_argument("not a finite number");
    }
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) {
        throw std::invalid_argument("cannot write the number");
    }
    return fromText(std::string_view(buf, static_cast<std::size_t>(ptr - buf)));
}

Decimal Decimal::fromDouble(double value, int places) {
    return fromDouble(value).rounded(places);
}

Decimal::Text Decimal::text() const {
    // Written from the last digit backwards.
    Text out;
    static_assert(sizeof out.buffer_ >= kMaxDigits + 3);
    char* const end = out.buffer_ + sizeof out.buffer_;
    char* first = end;
    u128 rest = magnitude(mantissa_);
    for (int written = 0; rest != 0 || written <= scale_; ++written) {
        if (written == scale_ && scale_ > 0) {
            *--first = '.';
        }
        *--first = static_cast<char>('0' + takeLastDigit(rest));
    }
    if (mantissa_ < 0) {
        *--first = '-';
    }
    out.first_ = static_cast<unsigned char>(first - out.buffer_);
    return out;
}

std::string Decimal::toString() const {
    return std::string(text().view());
}

std::string Decimal::toPlainString() const {
    return normalized().toString();
}

double Decimal::toDouble() const {
    return std::strtod(toString().c_str(), nullptr);
}

std::int64_t Decimal::toInt64() const {
    i128 whole = mantissa_ / i128(kPow10[scale_]);
    if (whole > INT64_MAX || whole < INT64_MIN) {
        throw std::overflow_error("decimal value does not fit 64 bits");
    }
    return static_cast<std::int64_t>(whole);
}

Decimal Decimal::rounded(int places) const {
    checkScale(places);
    if (places >= scale_) {
        return fromParts(signedOf(toMantissaMagnitude(widen(*this, places)), mantissa_ < 0),
                         places);
    }
    u128 p = kPow10[scale_ - places];
    u128 mag = magnitude(mantissa_);
    u128 q = mag / p;
    if ((mag % p) * 2 >= p) {
        ++q;
    }
    return fromParts(signedOf(q, mantissa_ < 0), places);
}

Decimal Decimal::truncated(int places) const {
    checkScale(places);
    if (places >= scale_) {
        return rounded(places);
    }
    return fromParts(mantissa_ / i128(kPow10[scale_ - places]), places);
}

Decimal Decimal::normalized() const {
    Decimal d = *this;
    while (d.scale_ > 0 && d.mantissa_ % 10 == 0) {
        d.mantissa_ /= 10;
        --d.scale_;
    }
    return d;
}

Decimal Decimal::abs() const {
    return mantissa_ < 0 ? -*this : *this;
}

Decimal Decimal::operator-() const {
    Decimal d = *this;
    d.mantissa_ = -d.mantissa_;
    return d;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    return addSigned(a, b, false);
}
Decimal operator-(const Decimal& a, const Decimal& b) {
    return addSigned(a, b, true);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    bool negative = (a.mantissa() < 0) != (b.mantissa() < 0);
    U256 product = multiply(magnitude(a.mantissa()), magnitude(b.mantissa()));
    int scale = a.scale() + b.scale();
    // Too many places, or too large a mantissa: round off places, never below the places of
    // either factor.
    int floor = std::max(a.scale(), b.scale());
    int drop = std::max(0, scale - Decimal::kMaxScale);
    while (true) {
        U256 r = drop == 0 ? product : divideRounded(product, pow10Wide(drop));
        if ((r.fits128() && r.low128() < kMantissaLimit) || scale - drop <= floor) {
            return Decimal::fromParts(signedOf(toMantissaMagnitude(r), negative), scale - drop);
        }
        ++drop;
    }
}

Decimal Decimal::divide(const Decimal& a, const Decimal& b, int places) {
    checkScale(places);
    if (b.isZero()) {
        throw std::domain_error("division by zero");
    }
    bool negative = (a.mantissa() < 0) != (b.mantissa() < 0);
    // a / b = (ma / 10^sa) / (mb / 10^sb) = ma * 10^(places + sb - sa) / mb / 10^places
    int e = places + b.scale() - a.scale();
    U256 num = U256::of(magnitude(a.mantissa()));
    U256 den = U256::of(magnitude(b.mantissa()));
    if (e >= 0) {
        num = multiply(magnitude(a.mantissa()), kPow10[std::min(e, kMaxDigits)]);
        // e is at most 60; the rest of the power goes on in steps that fit 64 bits
        for (int rest = e - kMaxDigits; rest > 0; rest -= 18) {
            if (!num.multiplyBy(static_cast<std::uint64_t>(kPow10[std::min(rest, 18)]))) {
                throw std::overflow_error("decimal value out of range");
            }
        }
    } else {
        den = multiply(magnitude(b.mantissa()), kPow10[-e]);
    }
    U256 q = divideRounded(num, den);
    return fromParts(signedOf(toMantissaMagnitude(q), negative), places);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    // Fewer places for very large quotients, so that they still fit.
    for (int places = Decimal::kDivisionScale;; --places) {
        try {
            return Decimal::divide(a, b, places).normalized();
        } catch (const std::overflow_error&) {
            if (places == 0) {
                throw;
            }
        }
    }
}

bool operator==(const Decimal& a, const Decimal& b) {
    return (a <=> b) == 0;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    int sa = a.sign(), sb = b.sign();
    if (sa != sb) {
        return sa <=> sb;
    }
    int scale = std::max(a.scale(), b.scale());
    int c = widen(a, scale).compare(widen(b, scale));
    if (sa < 0) {
        c = -c;
    }
    return c <=> 0;
}

std::ostream& operator<<(std::ostream& out, const Decimal& value) {
    return out << value.toString();
}

}  // namespace qv
