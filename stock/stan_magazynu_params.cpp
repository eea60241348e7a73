// Reading the stock level report's variant.

#include "stock/stan_magazynu_params.h"

#include <cmath>
#include <limits>

#include "platform/runtime/values/text.h"
#include "platform/temba/fixed_text.h"
#include "platform/vorrun/variants.h"

namespace qv::stock {
namespace {

using framework::KeyType;
using framework::VariantKey;
using framework::VariantValue;

// A key's default in the key's type.
VariantValue defaultOf(const VariantKey& key) {
    // Copied into a std::string because std::stoi, std::stol and std::stod take no string_view.
    // They throw on text that does not begin with a number, so a key with a numeric type needs a
    // numeric default such as "1".
    const std::string text(key.defaultValue);
    switch (key.type) {
        case KeyType::Byte:
            return static_cast<std::uint8_t>(std::stoi(text));
        case KeyType::Long:
            return static_cast<std::int32_t>(std::stol(text));
        case KeyType::Whole:
            return std::stod(text);
        case KeyType::Text:
            break;
    }
    return text;
}

}  // namespace

VariantValue plainVariantValue(const VariantKey& key) {
    switch (key.type) {
        case KeyType::Byte:
            // The bounds are passed to the read, so 256 comes back without a value and reads as 0.
            // A bare cast would also wrap 257 to 1, which would switch an option on.
            return static_cast<std::uint8_t>(
                vorrun::parameterWhole(key.name, 0, std::numeric_limits<std::uint8_t>::max())
                    .value_or(0));
        case KeyType::Long:
            return static_cast<std::int32_t>(
                vorrun::parameterWhole(key.name, std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::max())
                    .value_or(0));
        case KeyType::Whole:
            // Cuts towards zero without rounding: 12.7 gives 12 and -12.7 gives -12.
            return std::trunc(vorrun::parameterNumber(key.name));
        case KeyType::Text:
            break;
    }
    std::string text = vorrun::WARTOSCPARAMETRU(key.name);
    // A cut of 0 stands for a text without a length limit.
    return key.cut > 0 ? temba::cutString(text, key.cut) : text;
}

StanMagazynuParams readStanMagazynuParams(const VariantReader& read) {
    StanMagazynuParams par;
    for (const auto& field : kStanMagazynuFields) {
        const VariantKey& key = field.key();
        VariantValue value = read(key);
        // The variant's raw text is tested, not the value just read: an unsaved number already
        // reads as 0 there and would look like a saved 0. So Drukuj_ceny_zakupu saved as "0" stays
        // 0, while a blank one becomes 1.
        if (!key.defaultValue.empty() && clipped(vorrun::WARTOSCPARAMETRU(key.name)).empty()) {
            value = defaultOf(key);
        }
        field.assign(par, std::move(value));
    }
    par.WARIANT_CEN = normalisedPriceVariant(par.WARIANT_CEN);
    return par;
}

std::string normalisedPriceVariant(std::string_view text) {
    const std::string_view word = clippedView(text);
    // The comparison heeds case, so "netto" gives kWariantBrutto.
    return std::string(word.empty() || word == "Netto" ? kWariantNetto : kWariantBrutto);
}

bool isOffer(const StanMagazynuParams& par) {
    return clipped(par.CO_DRUKOWAC) == "Oferta handlowa";
}

bool isCurrentStock(const StanMagazynuParams& par) {
    return clipped(par.STAN_NA_DZIEN) == "Aktualny";
}

bool isNet(const StanMagazynuParams& par) {
    // The field holds "Netto" padded to ten characters, so it must be clipped before it can equal
    // the five-letter word.
    return clipped(par.WARIANT_CEN) == "Netto";
}

}  // namespace qv::stock
