// Decimal on any texts: "a\nb\nplaces". Reading refuses what is not a number and what does not
// fit; everything read obeys the arithmetic the type promises (exact sums, products and
// comparisons, text that reads back as the same value, rounding within half a unit), or throws
// std::overflow_error when a result does not fit. Nothing else may be thrown.

#include <cmath>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/runtime/values/decimal.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using qv::Decimal;
using qv::fuzz::check;

std::string show(const Decimal& d) {
    return d.toString() + " (scale " + std::to_string(d.scale()) + ")";
}

// Runs one check; a result that does not fit (std::overflow_error) skips it.
void unlessOverflow(const std::function<void()>& body) {
    try {
        body();
    } catch (const std::overflow_error&) {
    }
}

std::optional<Decimal> read(std::string_view text) {
    std::optional<Decimal> parsed;
    unlessOverflow([&] { parsed = Decimal::parse(text); });
    try {
        Decimal d = Decimal::fromText(text);
        check(!parsed || *parsed == d, "parse and fromText differ on " + qv::fuzz::shown(text));
        return d;
    } catch (const std::overflow_error&) {
        return std::nullopt;
    } catch (const std::invalid_argument&) {
        check(!parsed, "parse reads what fromText refuses: " + qv::fuzz::shown(text));
        return std::nullopt;
    }
}

void checkText(const Decimal& a) {
    Decimal back = Decimal::fromText(a.toString());
    check(back == a && back.scale() == a.scale(), "toString does not read back: " + show(a));
    check(Decimal::fromText(a.toPlainString()) == a,
          "toPlainString does not read back: " + show(a));
    check(a.normalized() == a, "normalized changes the value: " + show(a));
    check(-(-a) == a && (a + (-a)).isZero(), "negation is not exact: " + show(a));
    check(a.abs().sign() >= 0, "abs is negative: " + show(a));
    unlessOverflow([&] {
        std::int64_t whole = a.toInt64();
        check(Decimal(whole) == a.truncated(0), "toInt64 is not the whole part: " + show(a));
    });
}

// 10^-places.
Decimal unit(int places) {
    return Decimal::fromParts(1, places);
}

const Decimal kTwo(2);

void checkRounding(const Decimal& a, int places) {
    unlessOverflow([&] {
        Decimal r = a.rounded(places);
        check(r.scale() == places, "rounded has the wrong scale: " + show(a));
        check(kTwo * (r - a).abs() <= unit(places),
              "rounded moves more than half a unit: " + show(a) + " to " + show(r));
        Decimal t = a.truncated(places);
        check((t - a).abs() < unit(places) && t.abs() <= a.abs(),
              "truncated is not cut toward zero: " + show(a) + " to " + show(t));
    });
}

void checkPair(const Decimal& a, const Decimal& b) {
    std::strong_ordering order = a <=> b;
    check((a == b) == (order == 0), "== and <=> disagree: " + show(a) + ", " + show(b));
    unlessOverflow([&] {
        Decimal sum = a + b;
        check(sum == b + a, "a sum depends on the order: " + show(a) + ", " + show(b));
        check(sum - b == a, "a + b - b is not a: " + show(a) + ", " + show(b));
        Decimal difference = a - b;
        check((difference <=> Decimal()) == order,
              "a - b has not the sign of the comparison: " + show(a) + ", " + show(b));
    });
    unlessOverflow([&] {
        Decimal product = a * b;
        check(product == b * a, "a product depends on the order: " + show(a) + ", " + show(b));
        // A product smaller than the last place kept rounds to zero.
        check(product.isZero() || product.sign() == a.sign() * b.sign(),
              "a product has the wrong sign: " + show(a) + ", " + show(b));
    });
    if (b.isZero()) {
        try {
            (void)(a / b);
            qv::fuzz::fail("division by zero gives a value: " + show(a));
        } catch (const std::domain_error&) {
        }
        return;
    }
    unlessOverflow([&] {
        for (int places : {0, 2, 6}) {
            Decimal q = Decimal::divide(a, b, places);
            // 2·|q·b − a| ≤ |b|·10^-places: the quotient is the exact one rounded. The product
            // q·b is itself rounded to the places it keeps, which adds up to half its last place.
            Decimal product = q * b;
            check(kTwo * (product - a).abs() <= b.abs() * unit(places) + unit(product.scale()),
                  "a quotient is not the rounded exact one: " + show(a) + " / " + show(b) + " = " +
                      show(q));
        }
    });
}

void checkDouble(std::string_view text) {
    std::string copy(text);
    char* end = nullptr;
    double value = std::strtod(copy.c_str(), &end);
    // Only doubles whose shortest text fits a Decimal's 30 places and 128 bits.
    double magnitude = std::fabs(value);
    if (end == copy.c_str() || !std::isfinite(value) ||
        (value != 0 && (magnitude < 1e-13 || magnitude >= 1e37))) {
        return;
    }
    unlessOverflow([&] {
        Decimal d = Decimal::fromDouble(value);
        double back = std::strtod(d.toString().c_str(), nullptr);
        check(back == value,
              "fromDouble does not read back as the same double: " + copy + " → " + show(d));
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto input = qv::fuzz::splitLines(qv::fuzz::asText(data, size), 3);
    std::optional<Decimal> a = read(input.lines[0]);
    std::optional<Decimal> b = read(input.lines[1]);
    int places = 0;
    for (char c : input.lines[2]) {
        places = (places * 10 + (static_cast<unsigned char>(c) % 10)) % (Decimal::kMaxScale + 1);
    }
    checkDouble(input.lines[0]);
    if (a) {
        checkText(*a);
        checkRounding(*a, places);
    }
    if (a && b) {
        checkPair(*a, *b);
    }
    return 0;
}
