#pragma once
// The collective goods-issue list (report 47): WZ_ZbiorczeRap prints one list of the goods
// issued by the documents the user marked, like positions merged into one line, and
// WZ_ZbiorczeWar edits its variants.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/report/layout.h"
#include "warehouse_docs/document_keys.h"

namespace qv::warehouse_docs {

// preview: 1 when the preview was asked for; the document id is not read: the marks of the
// current user under the launch context's list decide. Leaves the response in GLOBALRESPONSE.
void WZ_ZbiorczeRap(std::uint8_t preview, double documentId);

// The list's sort order is by name unless the variant says otherwise.
namespace key {
inline constexpr framework::VariantKey SortowanieZbiorczy{.name = Sortowanie.name,
                                                          .type = framework::KeyType::Text,
                                                          .cut = Sortowanie.cut,
                                                          .defaultValue = "wg nazwy"};
}  // namespace key

// The variant, one field per key the list reads.
struct WzZbiorczeVariant {
    std::uint8_t Wycena = 0;
    std::uint8_t Po_Pozycjach = 0;
    double IdCeny = 0;
    std::uint8_t DrukujOpisWyceny = 0;
    std::uint8_t Lokalizacja = 0;
    std::uint8_t DrukujSpecZamKli = 0;
    std::uint8_t DrukujSpecIlosci = 0;
    std::uint8_t DrukujIndeks = 0;
    std::uint8_t DrukujPracownika = 0;
    std::uint8_t DrukujIdKlienta = 0;
    std::uint8_t Identw2Linii = 0;
    std::string Sortowanie;
    std::uint8_t DrukujGodzine = 0;
    std::uint8_t DrukujWage = 0;
};

inline constexpr framework::VariantField<WzZbiorczeVariant> WZZbiorczeFields[] = {
    {key::Wycena, &WzZbiorczeVariant::Wycena},
    {key::Po_Pozycjach, &WzZbiorczeVariant::Po_Pozycjach},
    {key::IdCeny, &WzZbiorczeVariant::IdCeny},
    {key::DrukujOpisWyceny, &WzZbiorczeVariant::DrukujOpisWyceny},
    {key::Lokalizacja, &WzZbiorczeVariant::Lokalizacja},
    {key::DrukujSpecZamKli, &WzZbiorczeVariant::DrukujSpecZamKli},
    {key::DrukujSpecIlosci, &WzZbiorczeVariant::DrukujSpecIlosci},
    {key::DrukujIndeks, &WzZbiorczeVariant::DrukujIndeks},
    {key::DrukujPracownika, &WzZbiorczeVariant::DrukujPracownika},
    {key::DrukujIdKlienta, &WzZbiorczeVariant::DrukujIdKlienta},
    {key::Identw2Linii, &WzZbiorczeVariant::Identw2Linii},
    {key::SortowanieZbiorczy, &WzZbiorczeVariant::Sortowanie},
    {key::DrukujGodzine, &WzZbiorczeVariant::DrukujGodzine},
    {key::DrukujWage, &WzZbiorczeVariant::DrukujWage},
};

// The keys in the order the option window saves them: the list's, and the classifier columns
// with their place, which the list does not print.
inline constexpr const framework::VariantKey* WZZbiorczeKeys[] = {
    &key::Wycena,           &key::Po_Pozycjach,     &key::IdCeny,
    &key::DrukujOpisWyceny, &key::Lokalizacja,      &key::DrukujSpecZamKli,
    &key::DrukujSpecIlosci, &key::DrukujIndeks,     &key::DrukujPracownika,
    &key::DrukujIdKlienta,  &key::Identw2Linii,     &key::SortowanieZbiorczy,
    &key::PolaDodatkowe,    &key::PrzedPoPozycjach, &key::DrukujGodzine,
    &key::DrukujWage,
};
static_assert(framework::savesEvery(WZZbiorczeKeys, WZZbiorczeFields));

// The layout of the list.
const report::Layout& wzZbiorczeLayout();

// The left edges of the table's columns and its right edge: number, identifier, name, unit,
// quantity, issued, VAT, net price, net value, gross price, gross value.
inline constexpr std::array<std::int32_t, 12> kZbBorders = {0,    208,  1042, 2604, 3021, 3594,
                                                            4063, 4375, 5104, 5938, 6667, 7396};
// What the table's middle columns move by when no price prints: the width of the four money
// columns.
inline constexpr std::int32_t kZbMoneyWidth = 3021;

// The valuation's parts of the lines statement, by the pricing ("Wycena", "Po_Pozycjach",
// "IdCeny"), and the valuation's name.
struct ZbiorczeFragments {
    std::string priceColumns;
    std::string joins;
    std::string priceGrouping;
    std::string extraColumns = ",0,0,0,0,0";
    std::string extraGrouping;
    std::string valuation;
};
ZbiorczeFragments zbiorczeFragments(std::uint8_t wycena, bool poPozycjach, double idCeny);
// The grouped statement of the lines over the positions of a condition, in the order column.
std::string zbiorczeLinesSql(const ZbiorczeFragments& fragments, bool noPrices,
                             std::uint8_t drukujIndeks, std::string_view order,
                             std::string_view positionCondition);

// Edits the variant `variantId` (0 = a new one) of report 47; returns the name in the name
// field when the window ends. GLOBALRESPONSE is 1 when the variant was saved.
std::string WZ_ZbiorczeWar(double reportId, double& variantId, std::string_view previousName);

}  // namespace qv::warehouse_docs
