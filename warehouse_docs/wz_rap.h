#pragma once
// The goods-issue note (reports 3, 15 and 56): WZ_Rap prints every warehouse document chosen by
// the call, one whole note per document, and WZ_War edits its variants.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/report/layout.h"
#include "warehouse_docs/document_keys.h"

namespace qv::warehouse_docs {

// preview: 1 when the preview was asked for; the two flags are the dispatcher's (0, 1 for
// reports 3 and 15, 1, 0 for 56) and are not read; documentId: a warehouse document, or a
// trade document when the launch context is one of the trade-document places of the sales
// side. Leaves the response in GLOBALRESPONSE.
void WZ_Rap(std::uint8_t preview, std::uint8_t, std::uint8_t, double documentId);

// The variant: the keys every document printout reads, then the note's own.
struct WzVariant : DocumentVariant {
    std::uint8_t Po_Pozycjach = 0;
    std::uint8_t DrukujIdKlienta = 0;
    std::uint8_t DrukujWage = 0;
    std::uint8_t NrSeriiDataWaznosci = 0;
    std::uint8_t DrukujWydano = 0;
    std::uint8_t Jednostki = 0;
    std::uint8_t DrukujVat = 0;
    std::int32_t DlugoscNazwyTxt = 0;
    std::uint8_t DrukujOpisPozycji = 0;
    std::uint8_t NieDrukujNazwyCD = 0;
    std::int32_t MarginesGorny = 0;
    std::int32_t MarginesBoczny = 0;
    std::string Logo;
};

inline constexpr framework::VariantField<WzVariant> WZOwnKeys[] = {
    {key::Po_Pozycjach, &WzVariant::Po_Pozycjach},
    {key::DrukujIdKlienta, &WzVariant::DrukujIdKlienta},
    {key::DrukujWage, &WzVariant::DrukujWage},
    {key::NrSeriiDataWaznosci, &WzVariant::NrSeriiDataWaznosci},
    {key::DrukujWydano, &WzVariant::DrukujWydano},
    {key::Jednostki, &WzVariant::Jednostki},
    {key::DrukujVat, &WzVariant::DrukujVat},
    {key::DlugoscNazwyTxt, &WzVariant::DlugoscNazwyTxt},
    {key::DrukujOpisPozycji, &WzVariant::DrukujOpisPozycji},
    {key::NieDrukujNazwyCD, &WzVariant::NieDrukujNazwyCD},
    {key::MarginesGorny, &WzVariant::MarginesGorny},
    {key::MarginesBoczny, &WzVariant::MarginesBoczny},
    {key::Logo, &WzVariant::Logo},
};

// The keys in the order the option window saves them.
inline constexpr const framework::VariantKey* WZKeys[] = {
    &key::Wycena,           &key::Po_Pozycjach,        &key::IdCeny,
    &key::DrukujOpisWyceny, &key::Lokalizacja,         &key::DrukujSpecZamKli,
    &key::DrukujSpecIlosci, &key::DrukujIndeks,        &key::DrukujPracownika,
    &key::DrukujIdKlienta,  &key::Identw2Linii,        &key::Sortowanie,
    &key::DrukujKodyEgz,    &key::PolaDodatkowe,       &key::PrzedPoPozycjach,
    &key::DrukujGodzine,    &key::DrukujWage,          &key::DrukujPKW_SWW,
    &key::DrukujUwagi,      &key::NrSeriiDataWaznosci, &key::PozycjeRozdzielajLinia,
    &key::DrukujWydano,     &key::Jednostki,           &key::DrukujVat,
    &key::DlugoscNazwyTxt,  &key::DrukujOpisPozycji,   &key::NieDrukujNazwyCD,
    &key::MarginesGorny,    &key::MarginesBoczny,      &key::Logo,
};
static_assert(framework::savesEvery(WZKeys, kDocumentKeys, WZOwnKeys));

// The layout of the note ("Dokument WZ").
const report::Layout& wzLayout();

// Edits the variant `variantId` (0 = a new one) of report 3, 15 or 56; returns the name in the
// name field when the window ends. GLOBALRESPONSE is 1 when the variant was saved.
std::string WZ_War(double reportId, double& variantId, std::string_view previousName);

// Registers WZ_Rap with the dispatchers and WZ_War with the option-window routers.
void registerWarehouseDocuments();

}  // namespace qv::warehouse_docs
