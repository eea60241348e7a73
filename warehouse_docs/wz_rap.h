#pragma once
// The goods-issue note (reports 3, 15 and 56): WZ_Rap prints every warehouse document chosen by
// the call, one whole note per document, and WZ_War edits its variants.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/report/layout.h"

namespace qv::warehouse_docs {

// preview: 1 when the preview was asked for; the two flags are the dispatcher's (0, 1 for
// reports 3 and 15, 1, 0 for 56) and are not read; documentId: a warehouse document, or a
// trade document when the launch context is one of the trade-document places of the sales
// side. Leaves the response in GLOBALRESPONSE.
void WZ_Rap(std::uint8_t preview, std::uint8_t, std::uint8_t, double documentId);

// The variant keys in the order the option window saves them and the printout reads them.
inline constexpr std::array<std::string_view, 30> WZKeys = {
    "Wycena",           "Po_Pozycjach",        "IdCeny",
    "DrukujOpisWyceny", "Lokalizacja",         "DrukujSpecZamKli",
    "DrukujSpecIlosci", "DrukujIndeks",        "DrukujPracownika",
    "DrukujIdKlienta",  "Identw2Linii",        "Sortowanie",
    "DrukujKodyEgz",    "PolaDodatkowe",       "PrzedPoPozycjach",
    "DrukujGodzine",    "DrukujWage",          "DrukujPKW_SWW",
    "DrukujUwagi",      "NrSeriiDataWaznosci", "PozycjeRozdzielajLinia",
    "DrukujWydano",     "Jednostki",           "DrukujVat",
    "DlugoscNazwyTxt",  "DrukujOpisPozycji",   "NieDrukujNazwyCD",
    "Margines górny",   "Margines boczny",     "Logo",
};

// The layout of the note ("Dokument WZ").
const report::Layout& wzLayout();

// Edits the variant `variantId` (0 = a new one) of report 3, 15 or 56; returns the name in the
// name field when the window ends. GLOBALRESPONSE is 1 when the variant was saved.
std::string WZ_War(double reportId, double& variantId, std::string_view previousName);

// Registers WZ_Rap with the dispatchers and WZ_War with the option-window routers.
void registerWarehouseDocuments();

}  // namespace qv::warehouse_docs
