#pragma once
// The packaging settlement (report 54): RO_Rap prints every settlement chosen by the call, one
// whole note per document, and RO_War edits its variants.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/report/layout.h"

namespace qv::warehouse_docs {

// preview: 1 when the preview was asked for; documentId: a warehouse document, or a trade
// document when the launch context is one of the trade-document places of the sales side.
// Leaves the response in GLOBALRESPONSE.
void RO_Rap(std::uint8_t preview, double documentId);

// The variant keys in the order the option window saves them and the printout reads them.
inline constexpr std::array<std::string_view, 23> ROKeys = {
    "Wycena",           "Po_Pozycjach",        "IdCeny",
    "DrukujOpisWyceny", "Lokalizacja",         "DrukujSpecZamKli",
    "DrukujSpecIlosci", "DrukujIndeks",        "DrukujPracownika",
    "DrukujIdKlienta",  "Identw2Linii",        "Sortowanie",
    "DrukujKodyEgz",    "PolaDodatkowe",       "PrzedPoPozycjach",
    "DrukujGodzine",    "DrukujWage",          "DrukujPKW_SWW",
    "DrukujUwagi",      "NrSeriiDataWaznosci", "PozycjeRozdzielajLinia",
    "DrukujWydano",     "Jednostki",
};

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
