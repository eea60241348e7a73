// The option window of the correcting invoice printout: the controls in their tab order over
// the window the invoice printouts share.

#include "invoices/faktura_vat_war.h"

#include "framework/invoice_option_window.h"

namespace qv::invoices {

namespace {

using framework::OptionControl;
using namespace framework::option_window;

// The name is written once because three places use it: the group itself and the two checks that
// name it as parent. A spelling that differed between them would leave the checks pointing at a
// group that does not exist.
constexpr std::string_view Korekty = "?GrupaKorektyZaliczkowe";

// joinControls builds the list as a constant, from arrays of this window and blocks that helpers
// supply. A block is called at the point where its controls belong, so moving a call moves its
// place in the tab order. Parents are named by text, and here a named parent stands before its
// children: the sheet, then a tab, then a group or an option, then its checks or radio buttons.
// The four symbol buttons, Radio0 to Radio3, hang on the one option ?PAR:DrukujPKW_SWW, which is
// given the key; the buttons are given none.
constexpr auto Controls = joinControls(
    std::to_array<OptionControl>({layout(Kind::Sheet, Sheet, "", ""),
                                  layout(Kind::Tab, Tab1, "&1) Dane podstawowe", Sheet)}),
    indexOption(Tab1),
    std::to_array<OptionControl>(
        {check("?PAR:NieDrukujNazwyCD", key::NieDrukujNazwyCD, "Bezj nazwy cd."),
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
         check("?PAR:UkryjRabat", key::UkryjRabat, "Ukryj kolumnę rabat"),
         check("?PAR:UkryjPlatnika", key::UkryjPlatnika, "Ukryj płatnika gdy inny niż odbiorca"),
         layout(Kind::Group, Korekty, "Korekty faktur zaliczkowych", Tab1),
         check("?PAR:DrukujDateDokFinFzal", key::DrukujDateDokFinFzal,
               "Drukuj datę dokumentów finansowych", Korekty),
         check("?PAR:ZaliczkaZadatek", key::ZaliczkaZadatek, "Użyj nazwy \"zadatkowa\"", Korekty)}),
    orderNumbersOption("Numery zamówień zrealizownych fakturą", Tab1),
    std::to_array<OptionControl>(
        {check("?PAR:DrukujIdKlienta", key::DrukujIdKlienta, "Drukuj identyfikator kontrahenta"),
         check("?PAR:NapisKopiaOrg", key::NapisKopiaOrg, "Drukuj \"kopia | oryginał | duplikat\""),
         check("?PAR:ZmianaSprzedawcyOdb", key::ZmianaSprzedawcyOdb,
               "Zamień dane Sprzedawcy z Nabywcą"),
         layout(Kind::Prompt, "?PAR:OdstepSprzNab:Prompt", "Odstęp Sprzedawca-Nabywca w mm:", Tab1),
         framework::parameter(
             {.kind = Kind::Entry, .use = "?PAR:OdstepSprzNab", .picture = "n-14", .parent = Tab1},
             key::OdstepSprzNab),
         check("?PAR:DrukujKodyEgz", key::DrukujKodyEgz, "Drukuj specyfikację egzemplarzową"),
         check("?PAR:DrukujUwagi", key::DrukujUwagi, "Drukuj podstawę korekty"),
         check("?PAR:DrukujPracownika", key::DrukujPracownika,
               "Drukuj pracownika jako upoważnionego"),
         layout(Kind::String, "?PAR:DrukujPracownika:Linia2", "do wystawienia dokumentu", Tab1),
         check("?PAR:BezPodpisow", key::BezPodpisow, "Nie drukuj podpisów odbierającego"),
         check("?PAR:DrukujSpecIlosci", key::DrukujSpecIlosci, "Drukuj specyfikację ilościową"),
         check("?PAR:DataSprzedazyCiagla", key::DataSprzedazyCiagla, "Data sprzedaży ciągła"),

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
               "Pozycje rozdzielaj linią", Pozycje)}),
    afterCorrectionOption(Tab2),
    std::to_array<OptionControl>(
        {check("?PAR:KontoSwift", key::KontoSwift, "Nr konta poprzedzony kodem Swift", Tab2)}),
    beforeCorrectionOption(Tab2),
    std::to_array<OptionControl>({layout(Kind::Tab, Tab3, "&3) Pola dodatkowe", Sheet)}),
    classifierFields(Tab3));

// The correction of an intra-EU acquisition invoice keeps its discount column as saved.
constexpr std::string_view KeptFor49[] = {"?PAR:UkryjRabat"};

// Ties together what editVariant needs: the controls, the keys of the options and the exception
// for one report. Controls and FakturaVATKorKeys are separate lists, so adding or removing an
// option here means looking at the keys as well. The number 49 and the list KeptFor49 belong to
// the same rule and should change together; a name in that list has to match the use text of a
// control above.
constexpr WindowDescription kCorrectionWindow{.nazwa = "FakturaVATKor_War",
                                              .kontrolki = Controls,
                                              .klucze = FakturaVATKorKeys,
                                              .raportZWylaczonymi = 49,
                                              .wylaczoneZachowane = KeptFor49};

}  // namespace

// The window has no behaviour of its own here; editVariant does the work from the description.
// variantId is passed by reference, so the caller's variable may hold another variant afterwards,
// and the caller must keep it alive during the call. The returned text is handed on unchanged.
std::string FakturaVATKor_War(double reportId, double& variantId, std::string_view previousName) {
    return editVariant(kCorrectionWindow, reportId, variantId, previousName);
}

}  // namespace qv::invoices
