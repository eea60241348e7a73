#pragma once
// The variant keys of the invoice printouts, declared once for their option windows and their
// printouts: the sales invoices (reports 1, 23, 14), the farmer's VAT-RR invoice (45) and the
// intra-EU acquisition invoice (48, edited in the sales invoice's window). A key holds a BYTE
// unless it says otherwise.

#include "framework/classifier_checklist.h"
#include "framework/variant_keys.h"

namespace qv::framework::invoice_key {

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
                                       .clip = Clip::BeforeCut,
                                       .defaultValue = "wg porządku dodawania"};
inline constexpr VariantKey KolumnaBold{.name = "KolumnaBold"};
inline constexpr VariantKey PolaDodatkowe{
    .name = kPolaDodatkoweKey, .type = KeyType::Text, .cut = 10};
inline constexpr VariantKey PrzedPoPozycjach{.name = kPrzedPoPozycjachKey};
// Millimetres, kept as the text saved: a variant that never had one keeps the layout's top.
inline constexpr VariantKey MarginesGorny{
    .name = "MarginesGorny", .type = KeyType::Text, .range = WholeRange{0, 999}};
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
    .name = "DlugoscNazwyTxt", .type = KeyType::Long, .range = WholeRange{0, 999}};
inline constexpr VariantKey ZaliczkaZadatek{.name = "ZaliczkaZadatek"};
inline constexpr VariantKey DrukujKwoteRabatu{.name = "DrukujKwoteRabatu"};
inline constexpr VariantKey OdstepSprzNab{
    .name = "OdstepSprzNab", .type = KeyType::Long, .range = kLongRange};
inline constexpr VariantKey Certyfikat{.name = "Certyfikat"};
inline constexpr VariantKey UkryjPlatnika{.name = "UkryjPlatnika"};
inline constexpr VariantKey DrukujTylkoPozKor{.name = "DrukujTylkoPozKor"};
inline constexpr VariantKey PozPrzedKorekta{.name = "PozPrzedKorekta"};
inline constexpr VariantKey PozPoKorekcie{.name = "PozPoKorekcie"};

}  // namespace qv::framework::invoice_key
