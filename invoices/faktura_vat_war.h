#pragma once
// The option window of the VAT invoice printout (reports 1 and 23, the bill, and 48, the
// intra-EU acquisition invoice): the variant's name and its 39 options, with the document's
// classifier columns to print on the third tab.

#include <string>
#include <string_view>

#include "framework/classifier_checklist.h"
#include "framework/variant_keys.h"

namespace qv::invoices {

// The variant keys of the invoice printouts, declared once for the windows and the
// printouts; a key holds a BYTE unless it says otherwise.
namespace key {

using framework::KeyType;
using framework::VariantKey;

inline constexpr VariantKey DrukujDM{.name = "DrukujDM"};
inline constexpr VariantKey DrukujNaleznosci{.name = "DrukujNaleznosci"};
inline constexpr VariantKey DrukujIKat{.name = "DrukujIKat"};
inline constexpr VariantKey DrukujPKW_SWW{.name = "DrukujPKW_SWW"};
inline constexpr VariantKey DrukujPracownika{.name = "DrukujPracownika"};
inline constexpr VariantKey NapisKopiaOrg{.name = "NapisKopiaOrg"};
inline constexpr VariantKey DrukujSpecZamKli{.name = "DrukujSpecZamKli"};
inline constexpr VariantKey DrukujSpecIlosci{.name = "DrukujSpecIlosci"};
inline constexpr VariantKey ZmianaSprzedawcyOdb{.name = "ZmianaSprzedawcyOdb"};
inline constexpr VariantKey DrukujIdKlienta{.name = "DrukujIdKlienta"};
inline constexpr VariantKey DrukujKodyEgz{.name = "DrukujKodyEgz"};
// STRING(30) of the clipped text; a variant without one sorts in the order of adding.
inline constexpr VariantKey Sortowanie{.name = "Sortowanie",
                                       .type = KeyType::Text,
                                       .cut = 30,
                                       .clip = framework::Clip::BeforeCut,
                                       .defaultValue = "wg porządku dodawania"};
inline constexpr VariantKey KolumnaBold{.name = "KolumnaBold"};
inline constexpr VariantKey PolaDodatkowe{
    .name = framework::kPolaDodatkoweKey, .type = KeyType::Text, .cut = 10};
inline constexpr VariantKey PrzedPoPozycjach{.name = "PrzedPoPozycjach"};
// Millimetres, kept as the text saved: a variant that never had one keeps the layout's top.
inline constexpr VariantKey MarginesGorny{
    .name = "MarginesGorny", .type = KeyType::Text, .range = framework::WholeRange{0, 999}};
inline constexpr VariantKey DrukujOpisWyceny{.name = "DrukujOpisWyceny"};
inline constexpr VariantKey DrukujWage{.name = "DrukujWage"};
inline constexpr VariantKey DrukujInfCeneNB{.name = "DrukujInfCeneNB"};
inline constexpr VariantKey DrukujUwagi{.name = "DrukujUwagi"};
inline constexpr VariantKey BezPodpisow{.name = "BezPodpisow"};
inline constexpr VariantKey NrSeriiDataWaznosci{.name = "NrSeriiDataWaznosci"};
inline constexpr VariantKey PozycjeRozdzielajLinia{.name = "PozycjeRozdzielajLinia"};
inline constexpr VariantKey UkryjRabat{.name = "UkryjRabat"};
inline constexpr VariantKey Podsumowanie2Fzal{.name = "Podsumowanie2Fzal"};
inline constexpr VariantKey DrukujOpisPozycji{.name = "DrukujOpisPozycji"};
inline constexpr VariantKey DrukujDateDokFinFzal{.name = "DrukujDateDokFinFzal"};
inline constexpr VariantKey DataSprzedazyCiagla{.name = "DataSprzedazyCiagla"};
inline constexpr VariantKey DrukujKGO{.name = "DrukujKGO"};
inline constexpr VariantKey NieDrukujNazwyCD{.name = "NieDrukujNazwyCD"};
inline constexpr VariantKey KontoSwift{.name = "KontoSwift"};
inline constexpr VariantKey SklejajNazInd{.name = "SklejajNazInd"};
inline constexpr VariantKey DrukujZaliczki{.name = "DrukujZaliczki"};
inline constexpr VariantKey DlugoscNazwyTxt{
    .name = "DlugoscNazwyTxt", .type = KeyType::Long, .range = framework::WholeRange{0, 999}};
inline constexpr VariantKey ZaliczkaZadatek{.name = "ZaliczkaZadatek"};
inline constexpr VariantKey DrukujKwoteRabatu{.name = "DrukujKwoteRabatu"};
inline constexpr VariantKey OdstepSprzNab{
    .name = "OdstepSprzNab", .type = KeyType::Long, .range = framework::kLongRange};
inline constexpr VariantKey Certyfikat{.name = "Certyfikat"};
inline constexpr VariantKey UkryjPlatnika{.name = "UkryjPlatnika"};
inline constexpr VariantKey DrukujTylkoPozKor{.name = "DrukujTylkoPozKor"};
inline constexpr VariantKey PozPrzedKorekta{.name = "PozPrzedKorekta"};
inline constexpr VariantKey PozPoKorekcie{.name = "PozPoKorekcie"};

}  // namespace key

// The keys in the order the window saves them, which is also the order the printouts read
// them in.
inline constexpr const framework::VariantKey* FakturaVATKeys[] = {
    &key::DrukujDM,
    &key::DrukujNaleznosci,
    &key::DrukujIKat,
    &key::DrukujPKW_SWW,
    &key::DrukujPracownika,
    &key::NapisKopiaOrg,
    &key::DrukujSpecZamKli,
    &key::DrukujSpecIlosci,
    &key::ZmianaSprzedawcyOdb,
    &key::DrukujIdKlienta,
    &key::DrukujKodyEgz,
    &key::Sortowanie,
    &key::KolumnaBold,
    &key::PolaDodatkowe,
    &key::PrzedPoPozycjach,
    &key::MarginesGorny,
    &key::DrukujOpisWyceny,
    &key::DrukujWage,
    &key::DrukujInfCeneNB,
    &key::DrukujUwagi,
    &key::BezPodpisow,
    &key::NrSeriiDataWaznosci,
    &key::PozycjeRozdzielajLinia,
    &key::UkryjRabat,
    &key::Podsumowanie2Fzal,
    &key::DrukujOpisPozycji,
    &key::DrukujDateDokFinFzal,
    &key::DataSprzedazyCiagla,
    &key::DrukujKGO,
    &key::NieDrukujNazwyCD,
    &key::KontoSwift,
    &key::SklejajNazInd,
    &key::DrukujZaliczki,
    &key::DlugoscNazwyTxt,
    &key::ZaliczkaZadatek,
    &key::DrukujKwoteRabatu,
    &key::OdstepSprzNab,
    &key::Certyfikat,
    &key::UkryjPlatnika,
};

// Edits the variant `variantId` (0 = a new one) of the report; returns the name in the name
// field when the window ends. GLOBALRESPONSE is 1 when the variant was saved; variantId then
// holds the id saved (0 after a refused save).
std::string FakturaVAT_War(double reportId, double& variantId, std::string_view previousName);

// The correcting invoice's variant keys, in the order its window saves them. DrukujDM,
// DrukujNaleznosci and DrukujTylkoPozKor have no control there and are saved as read.
inline constexpr const framework::VariantKey* FakturaVATKorKeys[] = {
    &key::DrukujDM,
    &key::DrukujNaleznosci,
    &key::DrukujIKat,
    &key::DrukujPKW_SWW,
    &key::DrukujPracownika,
    &key::NapisKopiaOrg,
    &key::DrukujSpecZamKli,
    &key::DrukujSpecIlosci,
    &key::DrukujTylkoPozKor,
    &key::ZmianaSprzedawcyOdb,
    &key::DrukujIdKlienta,
    &key::DrukujKodyEgz,
    &key::KolumnaBold,
    &key::PolaDodatkowe,
    &key::PrzedPoPozycjach,
    &key::MarginesGorny,
    &key::DrukujUwagi,
    &key::BezPodpisow,
    &key::NrSeriiDataWaznosci,
    &key::PozycjeRozdzielajLinia,
    &key::UkryjRabat,
    &key::Sortowanie,
    &key::DrukujOpisPozycji,
    &key::DrukujDateDokFinFzal,
    &key::DataSprzedazyCiagla,
    &key::NieDrukujNazwyCD,
    &key::KontoSwift,
    &key::SklejajNazInd,
    &key::PozPrzedKorekta,
    &key::PozPoKorekcie,
    &key::DlugoscNazwyTxt,
    &key::ZaliczkaZadatek,
    &key::OdstepSprzNab,
    &key::Certyfikat,
    &key::UkryjPlatnika,
};

// Edits a variant of the correcting invoice (reports 14 and 49), as FakturaVAT_War does; for
// 49 only "Ukryj kolumnę rabat" is disabled, with its saved value.
std::string FakturaVATKor_War(double reportId, double& variantId, std::string_view previousName);

// Registers the invoice option windows with the option-window routers.
void registerInvoiceWindows();

}  // namespace qv::invoices
