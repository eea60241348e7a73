// The receipt printout on the small company of the invoice tests: numbering by document type
// and registration kind, the refusals, the positions in gross with their signs and units, the
// VAT lines with and without packaging, the stored total, the buyer's own article names, the
// text printer's bands and the lock after a print through the dispatcher.

#include <gtest/gtest.h>

#include "framework/dispatch/dispatch.h"
#include "framework/dispatch/report_registry.h"
#include "invoices/paragon_rap.h"
#include "platform/siblings/call_log.h"
#include "platform/siblings/texprin.h"
#include "platform/vorrun/db_access.h"
#include "platform/vorrun/free_sql.h"
#include "tests/invoices/faktura_fixture.h"

namespace qv::invoices::testing {
namespace {

using Teksty = std::vector<std::string>;

constexpr const char* kNettoPytanie =
    "Dokument wystawiony jest w trybie netto,\nnatomiast Paragon zostanie obliczony i "
    "wydrukowany w trybie brutto.\nCzy na pewno chcesz wydrukować paragon?";
constexpr const char* kBrutto =
    "update DOKUMENT_HANDLOWY set BRUTTO_NETTO='Brutto' where ID_DOKUMENTU_HANDLOWEGO=500;";

class ParagonTest : public FakturaTest {
  protected:
    int paragon(double dokument, const std::string& script = {}) {
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope screen(screen_);
        framework::ScopedReportDevices devices({&previewer_, printer_.get(), {}});
        Paragon_Rap(1, dokument);
        EXPECT_EQ(screen_->remaining(), 0u) << "the script was not used up";
        return temba::GLOBALRESPONSE;
    }
    // A preview run: true when it made pages. (A preview answers 2 whatever it showed.)
    bool podglad(double dokument, const std::string& script = {}) {
        previewer_.pages.clear();
        paragon(dokument, script);
        return !previewer_.pages.empty();
    }
    std::string zapytaj(const std::string& statement) {
        auto cursor = sqlite_->run(statement);
        return cursor->next() && !cursor->isNull(0) ? cursor->text(0) : "<null>";
    }
    std::string numerParagonu(int dokument) {
        return zapytaj(
            "select NUMER_PARAGONU from DOKUMENT_HANDLOWY where "
            "ID_DOKUMENTU_HANDLOWEGO=" +
            std::to_string(dokument));
    }
};

TEST(ReceiptLine, QuantitySignAndGrossAmounts) {
    const auto d = [](const char* text) { return Decimal::fromText(text); };
    struct Przypadek {
        const char* co;
        ReceiptLineInput dane;
        const char* ilosc;
        const char* cena;
        const char* wartosc;
    };
    const Przypadek przypadki[] = {
        {"10.00 at 23 %",
         {d("10"), d("1"), d("1"), d("23"), d("0"), "R", "s"},
         "1",
         "12.30",
         "12.30"},
        {"three of them",
         {d("10"), d("3"), d("1"), d("23"), d("0"), "R", "s"},
         "3",
         "12.30",
         "36.90"},
        {"3 in a unit of 2",
         {d("10"), d("3"), d("2"), d("23"), d("0"), "R", "s"},
         "1,5",
         "12.30",
         "18.45"},
        {"no factor: the quantity itself",
         {d("10"), d("2.5"), d("0"), d("8"), d("0"), "R", "s"},
         "2,5",
         "10.80",
         "27.00"},
        {"a third to four places",
         {d("3"), d("1"), d("3"), d("0"), d("0"), "R", "s"},
         "0,3333",
         "3.00",
         "1.00"},
        {"returned on a sale",
         {d("10"), d("2"), d("1"), d("23"), d("0"), "P", "s"},
         "-2",
         "12.30",
         "-24.60"},
        {"issued on a purchase",
         {d("10"), d("2"), d("1"), d("23"), d("0"), "R", "z"},
         "-2",
         "12.30",
         "-24.60"},
        {"received on a purchase",
         {d("10"), d("2"), d("1"), d("23"), d("0"), "P", "z"},
         "2",
         "12.30",
         "24.60"},
        // 23 + 10 + 2.3 = 35.3 %.
        {"a second rate compounds",
         {d("100"), d("1"), d("1"), d("23"), d("10"), "R", "s"},
         "1",
         "135.30",
         "135.30"},
        // The rate rounds first: 5 + 0.5 + 0.025 = 5.525 -> 5.53 %; 0.99 -> 1.04 (1.0447).
        {"the rate and the price round",
         {d("0.99"), d("7"), d("1"), d("5"), d("0.5"), "R", "s"},
         "7",
         "1.04",
         "7.28"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.co);
        const ReceiptLine w = receiptLine(p.dane);
        EXPECT_EQ(w.iloscTekst, p.ilosc);
        EXPECT_EQ(w.cenaBrutto.toString(), p.cena);
        EXPECT_EQ(w.wartoscBrutto.toString(), p.wartosc);
    }
}

TEST_F(ParagonTest, InvoiceGetsItsReceiptNumberAndPrintsInGross) {
    // The payer receives the document's e-mail.
    sql("update DOKUMENT_HANDLOWY set UWAGI='Towar odebrany osobiście.', ID_PLATNIKA=21 where "
        "ID_DOKUMENTU_HANDLOWEGO=500;");
    temba::glo().WERSJABAZY = "3.1.8610";
    ASSERT_TRUE(podglad(500, "answer Tak\n"));
    EXPECT_TRUE(pokazano(kNettoPytanie));
    EXPECT_EQ(numerParagonu(500), "PR 1/12/2026");
    EXPECT_EQ(tekst("TYTUL"), "Paragon nr PR 1/12/2026");
    EXPECT_EQ(previewer_.title, "Paragon nr PR 1/12/2026");
    EXPECT_EQ(app::outputState().NazwaPlikuRaportu.str(), "Paragon nr PR 1_12_2026");
    EXPECT_EQ(temba::glo().NUMERSTOPKI, "FV 7/12/2026");
    EXPECT_EQ(temba::glo().SUBJECT, "Paragon nr PR 1/12/2026");
    EXPECT_EQ(temba::glo().EMAILADRESS, "platnosci@nowak.pl");
    EXPECT_EQ(tekst("DOKH:DATA_WYSTAWIENIA"), "15.12.2026");
    EXPECT_EQ(tekst("FIR:NAZWA_PELNA"), "Hurtownia Alfa Sp. z o.o.");
    EXPECT_EQ(tekst("ULICA"), "ul. Długa 5");
    EXPECT_EQ(tekst("ADRFIR:KOD_POCZTOWY"), "10-001");
    EXPECT_EQ(tekst("ADRFIR:MIEJSCOWOSC"), "Olsztyn");
    EXPECT_EQ(tekst("FIR:NIP"), "739-000-11-22");
    // The receipt prices the net unit price, without the invoice's discount.
    EXPECT_EQ(teksty("NAZWA"), (Teksty{"Wiertarka udarowa WU-750 z walizką",
                                       "Herbata czarna liściasta", "Jogurt naturalny"}));
    EXPECT_EQ(teksty("ILOSCTEKST"), (Teksty{"2", "10", "40"}));
    EXPECT_EQ(teksty("KODVAT"), (Teksty{"23", "23", "5"}));
    EXPECT_EQ(teksty("CENABRUTTO"), (Teksty{"123,00", "24,60", "4,20"}));
    EXPECT_EQ(teksty("WARTOSCBRUTTO"), (Teksty{"246,00", "246,00", "168,00"}));
    // The stored rates, highest first, and the stored total, which is not their sum.
    EXPECT_EQ(teksty("STAWKA"), (Teksty{"23", "5"}));
    EXPECT_EQ(teksty("KWOTABRUTTO"), (Teksty{"479,70", "168,00"}));
    EXPECT_EQ(tekst("SUMABRUTTO"), "676,50");
    EXPECT_EQ(tekst("DOKH:FORMA_PLATNOSCI"), "przelew");
    EXPECT_EQ(tekst("DOKH:UWAGI"), "Towar odebrany osobiście.");
    EXPECT_EQ(tekst("STOPKA"), "Wydrukowano z programu Tovarix dla Windows (wersja 8.61.0)");
    const Teksty oczekiwane = {"NAGLOWEK",        "DANENAGLOWKOWE", "NAGLOWEKPOZYCJI",
                               "TABPOZYCJI",      "POZYCJA",        "SEKCJAVAT",
                               "PODSUMOWANIEVAT", "UWAGI",          "STOPKA_STRONY"};
    EXPECT_EQ(pasma(), oczekiwane);
}

TEST_F(ParagonTest, NumberingByTypeAndKind) {
    sql(kBrutto);
    // An earlier receipt of December: the series goes on from it.
    sql("insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_TYPU, NUMER, "
        "DATA_WYSTAWIENIA) values (600, 1, 4, 'PR 4/12/2026', 82530);");
    struct Przypadek {
        const char* co;
        const char* sql;
        const char* tytul;
        const char* numerParagonu;
    };
    const Przypadek przypadki[] = {
        {"an invoice without a receipt number", "", "Paragon nr PR 5/12/2026", "PR 5/12/2026"},
        {"an invoice numbered before",
         "update DOKUMENT_HANDLOWY set NUMER_PARAGONU='PR 2/12/2026' where "
         "ID_DOKUMENTU_HANDLOWEGO=500",
         "Paragon nr PR 2/12/2026", "PR 2/12/2026"},
        {"a receipt",
         "update DOKUMENT_HANDLOWY set ID_TYPU=4, NUMER='PR 9/12/2026' where "
         "ID_DOKUMENTU_HANDLOWEGO=500",
         "Paragon nr PR 9/12/2026", ""},
        {"a receipt printed as an invoice",
         "update DOKUMENT_HANDLOWY set ID_TYPU=4, NUMER_PARAGONU='PR 3/12/2026' where "
         "ID_DOKUMENTU_HANDLOWEGO=500",
         "Paragon nr PR 3/12/2026", "PR 3/12/2026"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.co);
        sql("update DOKUMENT_HANDLOWY set ID_TYPU=1, NUMER='FV 7/12/2026', NUMER_PARAGONU='' "
            "where ID_DOKUMENTU_HANDLOWEGO=500;");
        sql(p.sql);
        previewer_.pages.clear();
        ASSERT_TRUE(podglad(500));
        EXPECT_EQ(tekst("TYTUL"), p.tytul);
        EXPECT_EQ(numerParagonu(500), p.numerParagonu);
    }
}

TEST_F(ParagonTest, RefusalsPrintNothing) {
    struct Przypadek {
        const char* co;
        const char* sql;
        double dokument;
        const char* script;
        const char* komunikat;
        const char* numerParagonu;  // afterwards
    };
    const Przypadek przypadki[] = {
        {"unregistered", "update DOKUMENT_HANDLOWY set TRYBREJESTRACJI=1", 500, "answer\n",
         "Nie można drukować paragonu do dokumentu nierejestrowanego!", ""},
        {"non-turnover", "update DOKUMENT_HANDLOWY set TRYBREJESTRACJI=2", 500, "answer\n",
         "Nie można drukować paragonu do dokumentu nieobrotowego!", ""},
        {"advance invoice", "update DOKUMENT_HANDLOWY set TRYBREJESTRACJI=3", 500, "answer\n",
         "Nie można drukować paragonu do faktury zaliczkowej!", ""},
        // The question comes after the numbering, which stays.
        {"net, not confirmed", "", 500, "answer Nie\n", kNettoPytanie, "PR 1/12/2026"},
        {"no such document", "", 999, "answer\n", "Nothing to Preview.", ""},
        // The numbering fails (no issue date): its text, and no receipt under the invoice's
        // number.
        {"numbering failed", "update DOKUMENT_HANDLOWY set DATA_WYSTAWIENIA=null", 500, "answer\n",
         "has no issue date", ""},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.co);
        sql("update DOKUMENT_HANDLOWY set TRYBREJESTRACJI=0, NUMER_PARAGONU='', "
            "DATA_WYSTAWIENIA=82532");
        sql(p.sql);
        previewer_.pages.clear();
        EXPECT_FALSE(podglad(p.dokument, p.script));
        EXPECT_TRUE(pokazano(p.komunikat));
        EXPECT_EQ(numerParagonu(500), p.numerParagonu);
    }
}

TEST_F(ParagonTest, ReturnedPositionsUnitsAndSecondRate) {
    sql(kBrutto);
    sql("update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set RODZAJ_POZYCJI='P' where ID_POZ_DOK_MAG=1001;"
        "update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set ILOSC=3, PRZELICZNIK=2, JEDNOSTKA='opak' "
        "where ID_POZ_DOK_MAG=1002;"
        "update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set STAWKA2=10 where ID_POZ_DOK_MAG=1003;");
    ASSERT_TRUE(podglad(500));
    EXPECT_EQ(teksty("ILOSCTEKST"), (Teksty{"-2", "1,5", "40"}));
    EXPECT_EQ(teksty("JEDNOSTKA"), (Teksty{"szt", "opak", "szt"}));
    // 5 % compounded with 10 %: 15.5 %; 4.00 -> 4,62.
    EXPECT_EQ(teksty("CENABRUTTO"), (Teksty{"123,00", "24,60", "4,62"}));
    EXPECT_EQ(teksty("WARTOSCBRUTTO"), (Teksty{"-246,00", "36,90", "184,80"}));

    // On a purchase an issued position is the returned one.
    sql("update DOKUMENT_HANDLOWY set TYP_DOKUMENTU='z' where ID_DOKUMENTU_HANDLOWEGO=500;"
        "update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set RODZAJ_POZYCJI='R' where ID_POZ_DOK_MAG<>1001;");
    previewer_.pages.clear();
    ASSERT_TRUE(podglad(500));
    EXPECT_EQ(teksty("ILOSCTEKST"), (Teksty{"2", "-1,5", "-40"}));
}

TEST_F(ParagonTest, VatLinesWithAndWithoutPackaging) {
    // The stored rows count a crate at 23 %, and one position's gross value is a grosz over.
    sql("update INTER_DOKH_VAT set NETTO=400, VAT=92 where ID_DOKUMENTU_HANDLOWEGO=500 and "
        "KOD_VAT='23';"
        "update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set WARTOSC_BRUTTO=258.31 where "
        "ID_POZ_DOK_MAG=1002;");
    const char* skrzynka =
        "insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_HANDLOWEGO, "
        "ID_ARTYKULU, ILOSC, JEDNOSTKA, PRZELICZNIK, KOD_VAT, CENA_NETTO, WARTOSC_NETTO, "
        "WARTOSC_BRUTTO, RODZAJ_ARTYKULU, RODZAJ_POZYCJI) values (1004, 500, 103, 1, 'szt', 1, "
        "'23', 10, 10, 12.30, 'O', 'R');";
    struct Przypadek {
        const char* co;
        const char* sql;
        const char* script;
        Teksty kwoty;
    };
    const Przypadek przypadki[] = {
        {"no packaging: the stored rows", kBrutto, "", {"492,00", "168,00"}},
        // 479.71 split back: 390.01 + 89.70.
        {"packaging, gross", skrzynka, "", {"479,71", "168,00"}},
        // 390.00 net + 89.70.
        {"packaging, net",
         "update DOKUMENT_HANDLOWY set BRUTTO_NETTO='Netto' where ID_DOKUMENTU_HANDLOWEGO=500",
         "answer Tak\n",
         {"479,70", "168,00"}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.co);
        sql(p.sql);
        previewer_.pages.clear();
        ASSERT_TRUE(podglad(500, p.script));
        EXPECT_EQ(teksty("STAWKA"), (Teksty{"23", "5"}));
        EXPECT_EQ(teksty("KWOTABRUTTO"), p.kwoty);
        EXPECT_EQ(tekst("SUMABRUTTO"), "676,50");
    }
}

TEST_F(ParagonTest, AFailedVatStatementIsShownWithTheDriversText) {
    sql(kBrutto);
    sql("drop view INTER_DOKH_VAT_V;");
    EXPECT_FALSE(podglad(500, "answer Tak\n"));
    EXPECT_TRUE(pokazano("inter_dokh_vat_v")) << "the driver's text names what is missing";
    EXPECT_TRUE(pokazano("Przerwać raport?"));
}

TEST_F(ParagonTest, BuyersOwnArticleNamesAndAMissingCompanyAddress) {
    sql(kBrutto);
    sql("update KONTRAHENT set ID_GRUPY=4 where ID_KONTRAHENTA=20;"
        "insert into CENNIK_KONTRAHENTA (ID_CENNIKA, ID_KONTRAHENTA, ID_ARTYKULU, "
        "NAZWA_ARTYKULU) values (1, 20, 100, 'Wiertarka Kowalskiego'), (2, 21, 101, 'Cudza');"
        "insert into CENNIK_INDYWIDUALNY (ID_CENNIKA, ID_GRUPY, ID_ARTYKULU, NAZWA_ARTYKULU) "
        "values (1, 4, 100, 'Wiertarka grupy'), (2, 4, 101, 'Herbata grupy'), "
        "(3, 5, 102, 'Jogurt innej grupy');"
        "update FIRMA set ID_ADRESU_DOMYSLNEGO=0 where ID_FIRMY=1;");
    vorrun::USTAWPARAMKONF("s", "DrukujIndKontr", "Tak");
    ASSERT_TRUE(podglad(500, "answer\n"));
    EXPECT_TRUE(pokazano("Proszę określić domyślny adres dla firmy!"));
    EXPECT_EQ(tekst("ULICA"), "");
    EXPECT_EQ(tekst("ADRFIR:MIEJSCOWOSC"), "");
    EXPECT_EQ(teksty("NAZWA"),
              (Teksty{"Wiertarka Kowalskiego", "Herbata grupy", "Jogurt naturalny"}));
}

TEST_F(ParagonTest, TextModeHandsTheBandsButTheRuleToTheTextPrinter) {
    sql(kBrutto);
    siblings::clearSiblingCalls();
    siblings::clearTextAnswers();
    temba::glo().DRUKUJTEKSTOWO = 2;
    paragon(500);
    temba::glo().DRUKUJTEKSTOWO = 0;
    Teksty wywolania;
    for (const std::string& call : siblings::siblingCallTexts("TEXPRIN")) {
        // Without the heights, which are the layout's.
        const auto przecinek = call.find(',', call.find(',') + 1);
        const auto koniec = call.find_first_of(",)", przecinek + 1);
        wywolania.push_back(call.rfind("ANALIZUJRAPORTTXT", 0) == 0
                                ? call.substr(0, przecinek) + call.substr(koniec)
                                : call);
    }
    const Teksty oczekiwane = {"INICJUJRAPORTTXT()",
                               "ANALIZUJRAPORTTXT(NAGLOWEK,100,0,0)",
                               "ANALIZUJRAPORTTXT(DANENAGLOWKOWE,100,0,0)",
                               "ANALIZUJRAPORTTXT(NAGLOWEKPOZYCJI,100,0,0)",
                               "ANALIZUJRAPORTTXT(TABPOZYCJI,100,1,1)",
                               "ANALIZUJRAPORTTXT(POZYCJA,100,0,1)",
                               "ANALIZUJRAPORTTXT(POZYCJA,100,0,1)",
                               "ANALIZUJRAPORTTXT(POZYCJA,100,0,1)",
                               "ANALIZUJRAPORTTXT(SEKCJAVAT,100,0,1)",
                               "ANALIZUJRAPORTTXT(SEKCJAVAT,100,0,1)",
                               "ANALIZUJRAPORTTXT(PODSUMOWANIEVAT,100,0,1)",
                               "ANALIZUJRAPORTTXT(UWAGI,100,1,0)",
                               "VIEWRAPORTTXT(0)"};
    EXPECT_EQ(wywolania, oczekiwane);
    EXPECT_EQ(previewer_.showings, 0) << "the text is shown instead of the pages";
}

// Through the dispatcher as report 5, printed: with "BlokDokHanPoDruk" on, a refused receipt
// leaves the document unlocked and a printed one locks it.
class ParagonDispatch : public ParagonTest {
  protected:
    void SetUp() override {
        ParagonTest::SetUp();
        framework::clearReportRegistry();
        registerInvoices();
        vorrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Tak");
    }
    void TearDown() override {
        framework::clearReportRegistry();
        ParagonTest::TearDown();
    }
    int przezDyspozytora(std::uint8_t preview, const std::string& script) {
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope screen(screen_);
        framework::ScopedReportDevices devices({&previewer_, printer_.get(), {}});
        framework::EXECQDRAP(5, 500, preview);
        EXPECT_EQ(screen_->remaining(), 0u);
        return temba::GLOBALRESPONSE;
    }
    std::string zablokowany() {
        return zapytaj(
            "select DOK_ZABLOKOWANY from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO=500");
    }
};

TEST_F(ParagonDispatch, LocksAfterAPrintNotAfterARefusal) {
    EXPECT_EQ(przezDyspozytora(0, "answer Nie\n"), temba::RequestCancelled);
    EXPECT_EQ(zablokowany(), "0");
    EXPECT_EQ(przezDyspozytora(0, "answer Tak\n"), temba::RequestCompleted);
    EXPECT_EQ(numerParagonu(500), "PR 1/12/2026");
    EXPECT_EQ(zablokowany(), "1");
}

// A numbering that found the database still busy after the wait says so in the system's words;
// any other failure keeps the driver's text.
TEST(NumberingFailure, ABusyDatabaseIsSaidInTheSystemsWords) {
    vorrun::detail::recordFailure(db::Error(5, "database is locked"));
    EXPECT_EQ(numberingFailure(),
              "Nie można nadać numeru dokumentu: baza danych jest zajęta przez innego "
              "użytkownika. Proszę spróbować ponownie.");
    vorrun::detail::recordFailure(db::Error(1, "The trade document 9 has no issue date."));
    EXPECT_EQ(numberingFailure(), "The trade document 9 has no issue date.");
    vorrun::detail::clearError();
}

}  // namespace
}  // namespace qv::invoices::testing
