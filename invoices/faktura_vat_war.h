#pragma once
// The option window of the VAT invoice printout (reports 1 and 23, the bill, and 48, the
// intra-EU acquisition invoice): the variant's name and its 39 options, with the document's
// classifier columns to print on the third tab.

#include <array>
#include <string>
#include <string_view>

namespace qv::invoices {

// The variant keys in the order the window saves them, which is also the order the printouts
// read them in.
inline constexpr std::array<std::string_view, 39> FakturaVATKeys = {
    "DrukujDM",
    "DrukujNaleznosci",
    "DrukujIKat",
    "DrukujPKW_SWW",
    "DrukujPracownika",
    "NapisKopiaOrg",
    "DrukujSpecZamKli",
    "DrukujSpecIlosci",
    "ZmianaSprzedawcyOdb",
    "DrukujIdKlienta",
    "DrukujKodyEgz",
    "Sortowanie",
    "KolumnaBold",
    "PolaDodatkowe",
    "PrzedPoPozycjach",
    "MarginesGorny",
    "DrukujOpisWyceny",
    "DrukujWage",
    "DrukujInfCeneNB",
    "DrukujUwagi",
    "BezPodpisow",
    "NrSeriiDataWaznosci",
    "PozycjeRozdzielajLinia",
    "UkryjRabat",
    "Podsumowanie2Fzal",
    "DrukujOpisPozycji",
    "DrukujDateDokFinFzal",
    "DataSprzedazyCiagla",
    "DrukujKGO",
    "NieDrukujNazwyCD",
    "KontoSwift",
    "SklejajNazInd",
    "DrukujZaliczki",
    "DlugoscNazwyTxt",
    "ZaliczkaZadatek",
    "DrukujKwoteRabatu",
    "OdstepSprzNab",
    "Certyfikat",
    "UkryjPlatnika",
};

// The sort a variant without one has.
inline constexpr std::string_view SortowanieDomyslne = "wg porządku dodawania";
// The classifier columns offered are those of the trade documents.
inline constexpr std::string_view RodzajKlasyfikatorow = "Dokument_handlowy";
// Shown on saving a variant that swaps seller and buyer and sets a seller-buyer gap.
inline constexpr std::string_view OstrzezenieOdstepu =
    "W przypadku zamiany Sprzedawcy z Nabywcą|parametr odstępu w mm nie będzie miał|wpływu na "
    "postać wydruku!";

// Edits the variant `variantId` (0 = a new one) of the report; returns the name in the name
// field when the window ends. GLOBALRESPONSE is 1 when the variant was saved; variantId then
// holds the id saved (0 after a refused save).
std::string FakturaVAT_War(double reportId, double& variantId, std::string_view previousName);

// The correcting invoice's variant keys, in the order its window saves them and its printout
// reads them. DrukujDM, DrukujNaleznosci and DrukujTylkoPozKor have no control there and are
// saved as read.
inline constexpr std::array<std::string_view, 35> FakturaVATKorKeys = {
    "DrukujDM",
    "DrukujNaleznosci",
    "DrukujIKat",
    "DrukujPKW_SWW",
    "DrukujPracownika",
    "NapisKopiaOrg",
    "DrukujSpecZamKli",
    "DrukujSpecIlosci",
    "DrukujTylkoPozKor",
    "ZmianaSprzedawcyOdb",
    "DrukujIdKlienta",
    "DrukujKodyEgz",
    "KolumnaBold",
    "PolaDodatkowe",
    "PrzedPoPozycjach",
    "MarginesGorny",
    "DrukujUwagi",
    "BezPodpisow",
    "NrSeriiDataWaznosci",
    "PozycjeRozdzielajLinia",
    "UkryjRabat",
    "Sortowanie",
    "DrukujOpisPozycji",
    "DrukujDateDokFinFzal",
    "DataSprzedazyCiagla",
    "NieDrukujNazwyCD",
    "KontoSwift",
    "SklejajNazInd",
    "PozPrzedKorekta",
    "PozPoKorekcie",
    "DlugoscNazwyTxt",
    "ZaliczkaZadatek",
    "OdstepSprzNab",
    "Certyfikat",
    "UkryjPlatnika",
};

// Edits a variant of the correcting invoice (reports 14 and 49), as FakturaVAT_War does; for
// 49 only "Ukryj kolumnę rabat" is disabled, with its saved value.
std::string FakturaVATKor_War(double reportId, double& variantId, std::string_view previousName);

// Registers the invoice option windows with the option-window routers.
void registerInvoiceWindows();

}  // namespace qv::invoices
