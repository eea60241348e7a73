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
#include "warehouse_docs/document_keys.h"

namespace qv::warehouse_docs {

// preview: 1 when the preview was asked for; drukujJakoPrzyjecie: 1 prints a correction as a
// receipt (report 57); the third flag is the dispatcher's and is not read; documentId: a
// warehouse document, or a trade document from the purchase side's places.
void PZ_Rap(std::uint8_t preview, std::uint8_t drukujJakoPrzyjecie, std::uint8_t,
            double documentId);

// The prices a return is valued in: "s" sales, "z" purchase; STRING(1).
namespace key {
inline constexpr framework::VariantKey WJakichCenach{.name = "WJakichCenach",
                                                     .type = framework::KeyType::Text,
                                                     .cut = 1,
                                                     .clip = framework::Clip::AfterCut,
                                                     .defaultValue = "s"};
}  // namespace key

// The variant: the keys every document printout reads, then the note's own.
struct PzVariant : DocumentVariant {
    std::uint8_t DrukujIdKlienta = 0;
    std::uint8_t DrukujNrSerii = 0;
    std::uint8_t DrukujDateWaznosci = 0;
    std::string WJakichCenach;
    std::int32_t DlugoscNazwyTxt = 0;
    std::uint8_t DrukujOpisPozycji = 0;
    std::uint8_t NieDrukujNazwyCD = 0;
    std::int32_t DrukujVat = 0;
    std::int32_t MarginesGorny = 0;
    std::int32_t MarginesBoczny = 0;
    std::string Logo;
};

inline constexpr framework::VariantField<PzVariant> PZOwnKeys[] = {
    {key::DrukujIdKlienta, &PzVariant::DrukujIdKlienta},
    {key::DrukujNrSerii, &PzVariant::DrukujNrSerii},
    {key::DrukujDateWaznosci, &PzVariant::DrukujDateWaznosci},
    {key::WJakichCenach, &PzVariant::WJakichCenach},
    {key::DlugoscNazwyTxt, &PzVariant::DlugoscNazwyTxt},
    {key::DrukujOpisPozycji, &PzVariant::DrukujOpisPozycji},
    {key::NieDrukujNazwyCD, &PzVariant::NieDrukujNazwyCD},
    {key::DrukujVatPZ, &PzVariant::DrukujVat},
    {key::MarginesGorny, &PzVariant::MarginesGorny},
    {key::MarginesBocznyPZ, &PzVariant::MarginesBoczny},
    {key::Logo, &PzVariant::Logo},
};

// The keys PZ_War saves, in its order (all but WJakichCenach).
inline constexpr const framework::VariantKey* PZWarKeys[] = {
    &key::Wycena,
    &key::IdCeny,
    &key::DrukujOpisWyceny,
    &key::Lokalizacja,
    &key::DrukujSpecZamKli,
    &key::DrukujSpecIlosci,
    &key::DrukujIndeks,
    &key::DrukujPracownika,
    &key::DrukujIdKlienta,
    &key::Sortowanie,
    &key::DrukujKodyEgz,
    &key::PolaDodatkowe,
    &key::PrzedPoPozycjach,
    &key::DrukujGodzine,
    &key::DrukujNrSerii,
    &key::DrukujDateWaznosci,
    &key::DrukujPKW_SWW,
    &key::DrukujUwagi,
    &key::Identw2Linii,
    &key::PozycjeRozdzielajLinia,
    &key::DlugoscNazwyTxt,
    &key::DrukujOpisPozycji,
    &key::NieDrukujNazwyCD,
    &key::DrukujVatPZ,
    &key::MarginesGorny,
    &key::MarginesBocznyPZ,
    &key::Logo,
};
static_assert(framework::savesEvery(PZWarKeys, kDocumentKeys));

// The keys WZK_WAR saves, in its order.
inline constexpr const framework::VariantKey* WZKWarKeys[] = {
    &key::DrukujIndeks,       &key::DrukujPracownika,
    &key::DrukujIdKlienta,    &key::Sortowanie,
    &key::PolaDodatkowe,      &key::PrzedPoPozycjach,
    &key::DrukujGodzine,      &key::DrukujNrSerii,
    &key::DrukujDateWaznosci, &key::Identw2Linii,
    &key::WJakichCenach,      &key::PozycjeRozdzielajLinia,
    &key::DlugoscNazwyTxt,    &key::MarginesGorny,
    &key::MarginesBocznyPZ,   &key::Logo,
};

// The layout of the note ("Dokument PZ").
const report::Layout& pzLayout();

// Edit the variant `variantId` (0 = a new one); return the name in the name field when the
// window ends. GLOBALRESPONSE is 1 when the variant was saved.
std::string PZ_War(double reportId, double& variantId, std::string_view previousName);
std::string WZK_WAR(double reportId, double& variantId, std::string_view previousName);

}  // namespace qv::warehouse_docs
