#include "platform/db/collation.h"
#include "platform/runtime/values/text.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <array>
#include <vector>

namespace qv::db {
namespace {

// Letters below this code point get a precomputed weight; the rest are folded on use.
constexpr char32_t kTableEnd = 0x250;

// Weight layout: base letter (case-folded) in the high bits, accent rank in the low five.
constexpr std::uint32_t kRankBits = 5;
constexpr std::uint32_t kPolishRank = 16;

std::uint32_t polishRank(char32_t cp) {
    switch (cp) {
        case U'ż':
        case U'Ż':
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
        return (std::uint32_t{'l'} << kRankBits) | kPolishRank;
    }
    icu::UnicodeString decomposition;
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
    a = qv::clippedView(a);
    b = qv::clippedView(b);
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
    if (i < a.size()) {
        return 1;
    }
    if (j < b.size()) {
        return -1;
    }
    return 0;
}

}  // namespace qv::db
