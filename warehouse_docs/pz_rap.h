#pragma once
// The goods-receipt note (reports 2, 4, 16, 53 and 57): PZ_Rap prints every warehouse document
// chosen by the call as a receipt, or a correction as a return; PZ_War and WZK_WAR edit its
// variants. PZ_Zbiorcze_Rap (report 58) prints the receipts of one purchase invoice as one
// collective receipt.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/report/layout.h"

namespace qv::warehouse_docs {

// preview: 1 when the preview was asked for; drukujJakoPrzyjecie: 1 prints a correction as a
// receipt (report 57); the third flag is the dispatcher's and is not read; documentId: a
// warehouse document, or a trade document from the purchase side's places.
void PZ_Rap(std::uint8_t preview, std::uint8_t drukujJakoPrzyjecie, std::uint8_t,
            double documentId);

// The variant keys in the order the printout reads them.
inline constexpr std::array<std::string_view, 28> PZKeys = {
    "Wycena",
    "IdCeny",
    "DrukujOpisWyceny",
    "Lokalizacja",
    "DrukujSpecZamKli",
    "DrukujSpecIlosci",
    "DrukujIndeks",
    "DrukujPracownika",
    "DrukujIdKlienta",
    "Sortowanie",
    "DrukujKodyEgz",
    "PolaDodatkowe",
    "PrzedPoPozycjach",
    "DrukujGodzine",
    "DrukujNrSerii",
    "DrukujDateWaznosci",
    "DrukujPKW_SWW",
    "DrukujUwagi",
    "Identw2Linii",
    "WJakichCenach",
    "DlugoscNazwyTxt",
    "DrukujOpisPozycji",
    "NieDrukujNazwyCD",
    "DrukujVat",
    "Margines górny",
    "Margines boczny",
    "Logo",
    "PozycjeRozdzielajLinia",
};

// The keys PZ_War saves, in its order (all but WJakichCenach).
inline constexpr std::array<std::string_view, 27> PZWarKeys = {
    "Wycena",
    "IdCeny",
    "DrukujOpisWyceny",
    "Lokalizacja",
    "DrukujSpecZamKli",
    "DrukujSpecIlosci",
    "DrukujIndeks",
    "DrukujPracownika",
    "DrukujIdKlienta",
    "Sortowanie",
    "DrukujKodyEgz",
    "PolaDodatkowe",
    "PrzedPoPozycjach",
    "DrukujGodzine",
    "DrukujNrSerii",
    "DrukujDateWaznosci",
    "DrukujPKW_SWW",
    "DrukujUwagi",
    "Identw2Linii",
    "PozycjeRozdzielajLinia",
    "DlugoscNazwyTxt",
    "DrukujOpisPozycji",
    "NieDrukujNazwyCD",
    "DrukujVat",
    "Margines górny",
    "Margines boczny",
    "Logo",
};

// The keys WZK_WAR saves, in its order.
inline constexpr std::array<std::string_view, 16> WZKWarKeys = {
    "DrukujIndeks",       "DrukujPracownika", "DrukujIdKlienta", "Sortowanie",
    "PolaDodatkowe",      "PrzedPoPozycjach", "DrukujGodzine",   "DrukujNrSerii",
    "DrukujDateWaznosci", "Identw2Linii",     "WJakichCenach",   "PozycjeRozdzielajLinia",
    "DlugoscNazwyTxt",    "Margines górny",   "Margines boczny", "Logo",
};

// The layout of the note ("Dokument PZ").
const report::Layout& pzLayout();

// Edit the variant `variantId` (0 = a new one); return the name in the name field when the
// window ends. GLOBALRESPONSE is 1 when the variant was saved.
std::string PZ_War(double reportId, double& variantId, std::string_view previousName);
std::string WZK_WAR(double reportId, double& variantId, std::string_view previousName);

}  // namespace qv::warehouse_docs
