/*
 * Describes the option window of the VAT invoice as constant data and hands it to the shared
 * variant editor. joinControls strings the separate control arrays into one list in tab order,
 * with helpers such as indexOption, marginEntry and classifierFields adding controls between them.
 * kVatInvoiceWindow ties that list to the keys that are saved and to the special rules of one
 * report, and FakturaVAT_War passes it to editVariant with the caller's report and variant.
 * registerInvoiceWindows makes this window and the correcting invoice's window known to the
 * registry by name, so it has to run before either is looked up there.
 */
#include "invoices/faktura_vat_war.h"

#include "framework/invoice_option_window.h"
#include "framework/routers/option_window_registry.h"

namespace qv::invoices {

namespace {

using framework::OptionControl;
using namespace framework::option_window;

// The window in tab order.
constexpr auto Controls = joinControls(
    std::to_array<OptionControl>({layout(Kind::Sheet, Sheet, "", ""),
                                  layout(Kind::Tab, Tab1, "&1) Dane podstawowe", Sheet)}),
    indexOption(Tab1),
    std::to_array<OptionControl>(
        {check("?PAR:NieDrukujNazwyCD", key::NieDrukujNazwyCD, "Bez nazwy cd."),
         check("?PAR:SklejajNazInd", key::SklejajNazInd, "Nazwa razem z ind./kodem"),
         layout(Kind::Prompt, "?PAR:DlugoscNazwyTxt:Prompt", "Ilość znaków nazwy na wydruku tekst.",
                Tab1),
         framework::parameter({.kind = Kind::Entry,
                               .use = "?PAR:DlugoscNazwyTxt",
                               .picture = ThreeDigitPicture,
                               .parent = Tab1},
                              key::DlugoscNazwyTxt),
         option("?PAR:DrukujPKW_SWW", key::DrukujPKW_SWW, " Drukuj symbol", Tab1),
         radio("?DrukujPKW_SWW:Radio0", "PKWiU", "?PAR:DrukujPKW_SWW"),
         radio("?DrukujPKW_SWW:Radio1", "SWW/KU", "?PAR:DrukujPKW_SWW"),
         radio("?DrukujPKW_SWW:Radio2", "Kod CN", "?PAR:DrukujPKW_SWW"),
         radio("?DrukujPKW_SWW:Radio3", "Brak", "?PAR:DrukujPKW_SWW"),
         check("?PAR:NrSeriiDataWaznosci", key::NrSeriiDataWaznosci,
               "Drukuj nr serii i datę ważności"),
         check("?PAR:DrukujOpisPozycji", key::DrukujOpisPozycji, "Drukuj opis pozycji"),
         check("?PAR:Certyfikat", key::Certyfikat, "Drukuj nazwę certyfikatu"),
         check("?PAR:DrukujOpisWyceny", key::DrukujOpisWyceny, "Drukuj opis wyceny"),
         check("?PAR:DrukujNaleznosci", key::DrukujNaleznosci, "Drukuj należności kontrahenta"),
         check("?PAR:DrukujDM", key::DrukujDM, "Drukuj nr dok. wydania/ nr paragonów dla FN"),
         check("?PAR:DrukujInfCeneNB", key::DrukujInfCeneNB, "Drukuj inf. ceny brutto (netto)"),
         check("?PAR:UkryjRabat", key::UkryjRabat, "Ukryj kolumnę rabat"),
         check("?PAR:DataSprzedazyCiagla", key::DataSprzedazyCiagla, "Data sprzedaży ciągła"),
         check("?PAR:DrukujKwoteRabatu", key::DrukujKwoteRabatu, "Drukuj kwotę rabatu zbiorczego"),
         check("?PAR:UkryjPlatnika", key::UkryjPlatnika, "Ukryj płatnika gdy inny niż odbiorca")}),
    orderNumbersOption("Numery zamówień zrealizowanych dokumentem", Tab1),
    std::to_array<OptionControl>(
        {check("?PAR:DrukujIdKlienta", key::DrukujIdKlienta, "Drukuj identyfikator kontrahenta"),
         check("?PAR:DrukujSpecIlosci", key::DrukujSpecIlosci, "Drukuj specyfikację ilościową"),
         check("?PAR:NapisKopiaOrg", key::NapisKopiaOrg, "Drukuj \"kopia | oryginał | duplikat\""),
         check("?PAR:ZmianaSprzedawcyOdb", key::ZmianaSprzedawcyOdb,
               "Zamień dane Sprzedawcy z Nabywcą"),
         layout(Kind::Prompt, "?PAR:OdstepSprzNab:Prompt", "Odstęp Sprzedawca-Nabywca w mm:", Tab1),
         framework::parameter(
             {.kind = Kind::Entry, .use = "?PAR:OdstepSprzNab", .picture = "n-14", .parent = Tab1},
             key::OdstepSprzNab),
         check("?PAR:DrukujKodyEgz", key::DrukujKodyEgz, "Drukuj specyfikację egzemplarzową"),
         check("?PAR:DrukujUwagi", key::DrukujUwagi, "Drukuj uwagi"),
         check("?PAR:DrukujPracownika", key::DrukujPracownika,
               "Drukuj pracownika jako upoważnionego"),
         layout(Kind::String, "?PAR:DrukujPracownika:Linia2", "do wystawienia dokumentu", Tab1),
         check("?PAR:BezPodpisow", key::BezPodpisow, "Nie drukuj podpisów odbierającego"),
         check("?PAR:DrukujZaliczki", key::DrukujZaliczki, "Nie drukuj sekcji zaliczek i wpłat"),
         layout(Kind::Group, Zaliczkowe, "Faktury zaliczkowe", Tab1),
         check("?PAR:Podsumowanie2Fzal", key::Podsumowanie2Fzal,
               "Drukuj podsumowanie  wcześniejszych ", Zaliczkowe),
         layout(Kind::String, "?PAR:Podsumowanie2Fzal:Linia2", "zapłat w stawkach VAT", Zaliczkowe),
         check("?PAR:DrukujDateDokFinFzal", key::DrukujDateDokFinFzal,
               "Drukuj datę dokumentów  finansowych", Zaliczkowe),
         check("?PAR:ZaliczkaZadatek", key::ZaliczkaZadatek, "Użyj nazwy \"zadatkowa\"",
               Zaliczkowe),

         layout(Kind::Tab, Tab2, "&2) Inne", Sheet)}),
    marginEntry(Kind::Spin, Tab2),
    std::to_array<OptionControl>(
        {layout(Kind::Group, Pozycje, "Pozycje", Tab2),
         layout(Kind::Prompt, "?PAR:Sortowanie:Prompt", "Sortowanie", Pozycje),
         framework::parameter({.kind = Kind::DropList, .use = "?PAR:Sortowanie", .parent = Pozycje},
                              key::Sortowanie),
         layout(Kind::Prompt, "?KolumnaBold:Prompt", "Wyróżniaj czcionką pogrubioną", Pozycje),
         layout(Kind::DropList, BoldList, "", Pozycje),
         check("?PAR:PozycjeRozdzielajLinia", key::PozycjeRozdzielajLinia,
               "Pozycje rozdzielaj linią", Pozycje),
         check("?PAR:KontoSwift", key::KontoSwift, "Nr konta poprzedzony kodem SWIFT", Tab2),
         option("?PAR:DrukujWage", key::DrukujWage, "Drukuj wagę", Tab2),
         radio("?DrukujWage:Radio0", "brak", "?PAR:DrukujWage"),
         radio("?DrukujWage:Radio1", "pozycje", "?PAR:DrukujWage"),
         radio("?DrukujWage:Radio2", "podsumowanie", "?PAR:DrukujWage"),
         option("?PAR:DrukujKGO", key::DrukujKGO, "Drukuj koszt gospodarowania odpadami", Tab2),
         radio("?DrukujKGO:Radio0", "brak", "?PAR:DrukujKGO"),
         radio("?DrukujKGO:Radio1", "pozycje i podsumowanie", "?PAR:DrukujKGO"),
         radio("?DrukujKGO:Radio2", "tylko pozycje", "?PAR:DrukujKGO"),
         radio("?DrukujKGO:Radio3", "tylko podsumowanie", "?PAR:DrukujKGO"),

         layout(Kind::Tab, Tab3, "&3) Pola dodatkowe", Sheet)}),
    classifierFields(Tab3));

// The boxes of the intra-EU acquisition invoice: three forced off, two left as saved.
constexpr std::string_view ForcedOffFor48[] = {"?PAR:NapisKopiaOrg", "?PAR:ZmianaSprzedawcyOdb",
                                               "?PAR:BezPodpisow"};
// These entries are plain texts that have to match the .use name of a control in Controls letter
// for letter; the compiler does not notice a misspelt one. A box belongs in this list and not in
// the one above when its saved choice must survive editing under report 48, even though the user
// cannot change it there.
constexpr std::string_view KeptFor48[] = {"?PAR:DrukujNaleznosci", "?PAR:UkryjRabat"};
// A double because report ids are passed as double throughout. Whole numbers of this size are held
// exactly, so comparing a report id with it for equality is reliable.
constexpr double IntraEuAcquisition = 48;

// Controls and FakturaVATKeys are two separate lists in different orders: DrukujDM is the first
// key, yet its box comes after the one for DrukujNaleznosci. A new option therefore needs an entry
// in both, the control to edit it and the key to save it, and moving a control on the screen must
// not move its key. The last three fields concern report 48 alone; reports 1 and 23 use the same
// window without disabled boxes. Everything named here is a constant at namespace scope, so it
// lasts as long as the program.
constexpr WindowDescription kVatInvoiceWindow{.nazwa = "FakturaVAT_War",
                                              .kontrolki = Controls,
                                              .klucze = FakturaVATKeys,
                                              .raportZWylaczonymi = IntraEuAcquisition,
                                              .wylaczoneZerowane = ForcedOffFor48,
                                              .wylaczoneZachowane = KeptFor48};

}  // namespace

// Reports 1, 23 and 48 all come through here, and reportId alone tells them apart. variantId is
// passed on by reference, so the id that editVariant writes reaches the caller directly. The
// returned name does not show whether the variant was saved; the caller has to check
// GLOBALRESPONSE for that.
std::string FakturaVAT_War(double reportId, double& variantId, std::string_view previousName) {
    return editVariant(kVatInvoiceWindow, reportId, variantId, previousName);
}

// The text is the name under which a window is looked up, so it has to stay equal to the one
// callers ask for; renaming the C++ function does not change it. Both functions share one
// signature, which lets a single registry hold them. A new invoice window needs its own line here.
void registerInvoiceWindows() {
    framework::registerOptionWindow("FakturaVAT_War", &FakturaVAT_War);
    framework::registerOptionWindow("FakturaVATKor_War", &FakturaVATKor_War);
}

}  // namespace qv::invoices
