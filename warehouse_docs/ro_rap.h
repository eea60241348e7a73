#pragma once
// The packaging settlement (report 54): RO_Rap prints every settlement chosen by the call, one
// whole note per document, and RO_War edits its variants.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/report/layout.h"
#include "warehouse_docs/document_keys.h"

namespace qv::warehouse_docs {

// preview: 1 when the preview was asked for; documentId: a warehouse document, or a trade
// document when the launch context is one of the trade-document places of the sales side.
// Leaves the response in GLOBALRESPONSE.
void RO_Rap(std::uint8_t preview, double documentId);

// The variant: the keys every document printout reads, then the settlement's own.
struct RoVariant : DocumentVariant {
    std::uint8_t Po_Pozycjach = 0;
    std::uint8_t DrukujIdKlienta = 0;
    std::uint8_t DrukujWage = 0;
    std::uint8_t NrSeriiDataWaznosci = 0;
    std::uint8_t DrukujWydano = 0;
    std::uint8_t Jednostki = 0;
};

inline constexpr framework::VariantField<RoVariant> ROOwnKeys[] = {
    {key::Po_Pozycjach, &RoVariant::Po_Pozycjach},
    {key::DrukujIdKlienta, &RoVariant::DrukujIdKlienta},
    {key::DrukujWage, &RoVariant::DrukujWage},
    {key::NrSeriiDataWaznosci, &RoVariant::NrSeriiDataWaznosci},
    {key::DrukujWydano, &RoVariant::DrukujWydano},
    {key::Jednostki, &RoVariant::Jednostki},
};

// The keys in the order the option window saves them.
inline constexpr const framework::VariantKey* ROKeys[] = {
    &key::Wycena,           &key::Po_Pozycjach,        &key::IdCeny,
    &key::DrukujOpisWyceny, &key::Lokalizacja,         &key::DrukujSpecZamKli,
    &key::DrukujSpecIlosci, &key::DrukujIndeks,        &key::DrukujPracownika,
    &key::DrukujIdKlienta,  &key::Identw2Linii,        &key::Sortowanie,
    &key::DrukujKodyEgz,    &key::PolaDodatkowe,       &key::PrzedPoPozycjach,
    &key::DrukujGodzine,    &key::DrukujWage,          &key::DrukujPKW_SWW,
    &key::DrukujUwagi,      &key::NrSeriiDataWaznosci, &key::PozycjeRozdzielajLinia,
    &key::DrukujWydano,     &key::Jednostki,
};
static_assert(framework::savesEvery(ROKeys, kDocumentKeys, ROOwnKeys));

// The layout of the settlement (titled "Dokument WZ", like the goods-issue note's).
const report::Layout& roLayout();

// The column borders of the settlement's positions table, from its left edge to its right
// edge: number, identifier, name, symbol, unit, received, issued, VAT rate, net price, net
// value, gross price, gross value.
inline constexpr std::array<std::int32_t, 13> kRoBorders = {
    0, 204, 1004, 2604, 3104, 3454, 3914, 4374, 4612, 5402, 6192, 6982, 7772};

// Edits the variant `variantId` (0 = a new one) of report 54; returns the name in the name
// field when the window ends. GLOBALRESPONSE is 1 when the variant was saved.
std::string RO_War(double reportId, double& variantId, std::string_view previousName);

}  // namespace qv::warehouse_docs
