/*
 * Orders two texts by numeric letter weights, so that case is ignored and accented letters follow
 * their base letter. compareText clips both texts, rewrites a compact date literal when the other
 * side is a datetime, and hands over to compareWeights, which stops at the first differing weight.
 * Weights of low code points come from a table built once on first use; higher ones are computed
 * on each call.
 */
#include "platform/db/collation.h"
#include "platform/db/tsql_dates.h"
#include "platform/runtime/values/text.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace qv::db {
namespace {

// Letters below this code point get a precomputed weight; the rest are folded on use.
constexpr char32_t kTableEnd = 0x250;

// Weight layout: base letter (case-folded) in the high bits, accent rank in the low five.
constexpr std::uint32_t kRankBits = 5;
// Leaves ranks 1 to 15 for other accents; 16 and 17 still fit in the five rank bits.
constexpr std::uint32_t kPolishRank = 16;

std::uint32_t polishRank(char32_t cp) {
    switch (cp) {
        case U'ż':
        case U'Ż':
            // ź and ż share the base z, so ż needs the higher rank to sort after ź.
            return kPolishRank + 1;
        case U'ą':
        case U'Ą':
        case U'ć':
        case U'Ć':
        case U'ę':
        case U'Ę':
        case U'ł':
        case U'Ł':
        case U'ń':
        case U'Ń':
        case U'ó':
        case U'Ó':
        case U'ś':
        case U'Ś':
        case U'ź':
        case U'Ź':
            return kPolishRank;
        default:
            return 0;
    }
}

std::uint32_t computeWeight(char32_t cp, const icu::Normalizer2* nfd) {
    auto folded = static_cast<char32_t>(u_foldCase(static_cast<UChar32>(cp), U_FOLD_CASE_DEFAULT));
    if (cp == U'ł' || cp == U'Ł') {
        // ł has no canonical decomposition, so its base is set by hand: 108 * 32 + 16 = 3472,
        // between l (3456) and m (3488).
        return (std::uint32_t{'l'} << kRankBits) | kPolishRank;
    }
    icu::UnicodeString decomposition;
    // Without a normalizer, accented letters other than ł skip this branch and weigh by their own
    // code point. With it, ą gets 97 * 32 + 16 = 3120, between a (3104) and b (3136).
    if (nfd != nullptr && nfd->getDecomposition(static_cast<UChar32>(folded), decomposition) &&
        decomposition.length() > 1) {
        auto base = static_cast<char32_t>(decomposition.char32At(0));
        std::uint32_t rank = polishRank(cp);
        if (rank == 0) {
            // Other accents: a stable rank of their own, below the Polish letters.
            rank = 1 + static_cast<std::uint32_t>(decomposition.char32At(1)) % (kPolishRank - 1);
        }
        auto baseFolded =
            static_cast<char32_t>(u_foldCase(static_cast<UChar32>(base), U_FOLD_CASE_DEFAULT));
        return (static_cast<std::uint32_t>(baseFolded) << kRankBits) | rank;
    }
    return static_cast<std::uint32_t>(folded) << kRankBits;
}

struct WeightTable {
    std::array<std::uint32_t, kTableEnd> weights{};
    WeightTable() {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
        if (U_FAILURE(status)) {
            nfd = nullptr;
        }
        for (char32_t cp = 0; cp < kTableEnd; ++cp) {
            weights[cp] = computeWeight(cp, nfd);
        }
    }
};

const WeightTable& table() {
    static const WeightTable instance;
    return instance;
}

// A datetime reaches a comparison as its text ("2024-01-15 13:45:00.000"). The server reads a
// text compared with a datetime as a datetime, so a date literal in the compact form that every
// date setting reads alike ('yyyymmdd', a time may follow) is given the datetime's text form
// first; any other text compares as text.
bool isDateTimeShaped(std::string_view s) {
    return s.size() == 23 && s[4] == '-' && s[10] == ' ';
}

bool isCompactDate(std::string_view s) {
    // All digits gives npos, which also passes the >= 8 test; the last condition then turns away
    // nine digits or more, since s[8] must be a blank.
    return s.size() >= 8 && s.size() <= 23 && s.find_first_not_of("0123456789") >= 8 &&
           (s.size() == 8 || s[8] == ' ');
}

std::optional<std::string> compactDateAsDateTime(std::string_view datetime,
                                                 std::string_view literal) {
    // The cheap shape tests come first, so ordinary texts never reach the date parser. Compared as
    // plain text, '20240115' would differ from "2024-01-15 ..." at the first '-', whatever the
    // month and day.
    if (!isDateTimeShaped(datetime) || !isCompactDate(literal) || !isDateTimeText(datetime)) {
        return std::nullopt;
    }
    const std::optional<double> days = parseDateText(literal);
    if (!days || !isServerDateTime(*days)) {
        return std::nullopt;
    }
    return formatDateTime(*days);
}

int compareWeights(std::string_view a, std::string_view b);

}  // namespace

char32_t decodeUtf8(std::string_view s, std::size_t& pos) {
    auto c = static_cast<unsigned char>(s[pos]);
    int extra = 0;
    char32_t cp = c;
    if (c >= 0xF0 && c < 0xF8) {
        extra = 3;
        cp = c & 0x07;
    } else if (c >= 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if (c >= 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    }
    // Catches stray continuation bytes, sequences cut off by the end of the text, and bytes from
    // 0xF8 up, which the 0xE0 branch above also took in. The caller must pass pos below s.size().
    if (c >= 0xF8 || (c >= 0x80 && c < 0xC0) || pos + extra >= s.size()) {
        ++pos;
        return c;
    }
    for (int k = 1; k <= extra; ++k) {
        auto next = static_cast<unsigned char>(s[pos + k]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return c;
        }
        // For ą, bytes C4 85, this gives (4 << 6) | 5 = 0x105.
        cp = (cp << 6) | (next & 0x3F);
    }
    pos += extra + 1;
    return cp;
}

std::uint32_t letterWeight(char32_t cp) {
    if (cp < kTableEnd) {
        return table().weights[cp];
    }
    return static_cast<std::uint32_t>(u_foldCase(static_cast<UChar32>(cp), U_FOLD_CASE_DEFAULT))
           << kRankBits;
}

int compareText(std::string_view a, std::string_view b) {
    // Clipping comes first because the date tests depend on exact lengths.
    a = qv::clippedView(a);
    b = qv::clippedView(b);
    if (const auto literal = compactDateAsDateTime(a, b)) {
        return compareWeights(a, *literal);
    }
    if (const auto literal = compactDateAsDateTime(b, a)) {
        // The datetime is b here, but the operands keep their order so that the sign stays right.
        return compareWeights(*literal, b);
    }
    return compareWeights(a, b);
}

namespace {

int compareWeights(std::string_view a, std::string_view b) {
    const auto& weights = table().weights;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        auto ca = static_cast<unsigned char>(a[i]);
        auto cb = static_cast<unsigned char>(b[j]);
        std::uint32_t wa;
        std::uint32_t wb;
        if (ca < 0x80 && cb < 0x80) {
            // Plain ASCII: one table look-up per byte.
            wa = weights[ca];
            wb = weights[cb];
            ++i;
            ++j;
        } else {
            wa = letterWeight(decodeUtf8(a, i));
            wb = letterWeight(decodeUtf8(b, j));
        }
        if (wa != wb) {
            return wa < wb ? -1 : 1;
        }
    }
    // All shared letters are equal, so the longer text sorts after: "abcd" follows "abc".
    if (i < a.size()) {
        return 1;
    }
    if (j < b.size()) {
        return -1;
    }
    return 0;
}

}  // namespace

}  // namespace qv::db
