// The VAT invoice printout on a small company: the header blocks, the positions with their
// prices, fonts and continuation lines, the totals and the VAT summary, and every refusal.

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/dispatch/dispatch.h"
#include "framework/dispatch/report_registry.h"
#include "platform/db/demo/demo.h"
#include "platform/siblings/call_log.h"
#include "platform/siblings/texprin.h"
#include "tests/invoices/faktura_fixture.h"

namespace qv::invoices::testing {
namespace {

using Teksty = std::vector<std::string>;

TEST_F(FakturaTest, NetInvoicePrintsHeaderPositionsTotalAndVatSummary) {
    EXPECT_EQ(drukuj(500), temba::RequestCompleted);
    EXPECT_EQ(tekst("NAGLOWEKDOKUMENTU"), "Faktura VAT nr FV 7/12/2026");
    EXPECT_EQ(previewer_.title, "Faktura VAT nr FV 7/12/2026");
    EXPECT_EQ(app::outputState().NazwaPlikuRaportu.str(), "Faktura VAT nr FV 7_12_2026");
    EXPECT_EQ(temba::glo().NUMERSTOPKI, "FV 7/12/2026");
    EXPECT_EQ(tekst("FIR:NAZWA_PELNA"), "Hurtownia Alfa Sp. z o.o.");
    EXPECT_EQ(tekst("ADRFIR:MIEJSCOWOSC"), "10-001 Olsztyn");
    EXPECT_EQ(tekst("KON:NAZWA_PELNA"), "Jan Kowalski Handel");
    EXPECT_EQ(tekst("ADRESNABYWCY"), "ul. Stara 1");
    EXPECT_EQ(tekst("KON:MIEJSCOWOSC"), "10-100 Olsztyn");
    EXPECT_EQ(tekst("KON:NIP"), "111-222-33-44");
    EXPECT_EQ(tekst("NUMERRACHUNKU"), "61 1020 3541 0000 5502 0123 4567");
    EXPECT_EQ(tekst("BAN:NAZWA"), "Bank Spółdzielczy w Olsztynie");
    EXPECT_EQ(teksty("TOWAR"),
              (Teksty{"Wiertarka udarowa WU-750", "Herbata czarna liściasta", "Jogurt naturalny"}));
    EXPECT_EQ(teksty("LP"), (Teksty{"1", "2", "3"}));
    // A discount of 10% on 100,00 and a mark-up of 5% on 20,00.
    EXPECT_EQ(teksty("NARZUT"), (Teksty{"-10,00", "5,00", "0,00"}));
    EXPECT_EQ(teksty("CENANETTOBR"), (Teksty{"100,00", "20,00", "4,00"}));
    EXPECT_EQ(teksty("CENANETTO"), (Teksty{"90,00", "21,00", "4,00"}));
    EXPECT_EQ(teksty("NETTO"), (Teksty{"180,00", "210,00", "160,00"}));
    EXPECT_EQ(teksty("VATKWOTA"), (Teksty{"41,40", "48,30", "8,00"}));
    EXPECT_EQ(teksty("VAT_STAWKA"), (Teksty{"23", "5"}));
    EXPECT_EQ(teksty("VAT_NETTO"), (Teksty{"390,00", "160,00"}));
    EXPECT_EQ(teksty("VAT_VAT"), (Teksty{"89,70", "8,00"}));
    EXPECT_EQ(tekst("SUMA_NETTO"), "550,00");
    EXPECT_EQ(tekst("SUMA_VAT_NETTO"), "550,00");
    EXPECT_EQ(tekst("SUMA_VAT_VAT"), "97,70");
    EXPECT_EQ(tekst("SUMA_VAT_BRUTTO"), "647,70");
    const Teksty kolejnosc = pasma();
    // Consecutive prints of a band count once; the drill's second name parts a line.
    const Teksty oczekiwane = {"NAGLOWEKFIRMY",   "DANENAGLOWKOWE", "NAGLOWEKPOZYCJI", "POZYCJE",
                               "SEKCJAIKAT",      "POZYCJE",        "PODSUMOWANIE",    "SEKCJAVAT",
                               "PODSUMOWANIEVAT", "DOZAPLATY",      "PODPISY"};
    EXPECT_EQ(kolejnosc, oczekiwane);
}

TEST_F(FakturaTest, SymbolAndQuantityCells) {
    sql("update ARTYKUL set PKWIU='00.00.00-00.01' where ID_ARTYKULU=102;"
        "update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set ILOSC=1234.5 where ID_POZ_DOK_MAG=1002;"
        "update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set ILOSC=123456.125 where ID_POZ_DOK_MAG=1003;"
        "insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_HANDLOWEGO, "
        "ID_ARTYKULU, ILOSC, JEDNOSTKA, PRZELICZNIK, KOD_VAT, RODZAJ_ARTYKULU) values "
        "(1004, 500, 102, 9876543.5, 'szt', 1, '5', 'T');");
    ASSERT_EQ(drukuj(500), temba::RequestCompleted);
    // Exactly "00.00.00-00.00" prints blank; a near one as it is.
    const auto symbole = elementy("SYMBOLPKWIU");
    ASSERT_EQ(symbole.size(), 4u);
    EXPECT_EQ(symbole[0].text, "27.90.11.0");
    EXPECT_EQ(symbole[1].text, "");
    EXPECT_EQ(symbole[2].text, "00.00.00-00.01");

    const auto ilosci = elementy("ILOSC");
    const auto jednostki = elementy("JEDN");
    ASSERT_EQ(ilosci.size(), 4u);
    ASSERT_EQ(jednostki.size(), 4u);
    struct Oczekiwana {
        const char* tekst;
        double punkty;
        std::int32_t przesuniecie;
    };
    const Oczekiwana oczekiwane[] = {
        {"2", 8, 0}, {"1234,5", 7, 0}, {"123456,125", 6, 15}, {"9876543,5", 6, 15}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(oczekiwane[i].tekst);
        EXPECT_EQ(ilosci[i].text, oczekiwane[i].tekst);
        EXPECT_EQ(ilosci[i].font.points, oczekiwane[i].punkty);
        EXPECT_EQ(ilosci[i].at.y - jednostki[i].at.y, oczekiwane[i].przesuniecie);
    }
}

TEST_F(FakturaTest, PayerBlockAndContractorIds) {
    ASSERT_EQ(drukuj(500), temba::RequestCompleted);
    EXPECT_EQ(tekst("STRINGNABYWCA"), "Nabywca/płatnik");
    EXPECT_EQ(tekst("PLATNIK_NAZWA"), "<none>");
    EXPECT_EQ(tekst("STRINGODBIORCA"), "<none>");
    const std::int32_t bezPlatnika =
        elementy("STRING24").front().at.y - elementy("STRING2").front().at.y;

    previewer_.pages.clear();
    sql("update DOKUMENT_HANDLOWY set ID_PLATNIKA=21 where ID_DOKUMENTU_HANDLOWEGO=500");
    opcja("DrukujIdKlienta", "1");
    ASSERT_EQ(drukuj(500), temba::RequestCompleted);
    EXPECT_EQ(tekst("STRINGNABYWCA"), "Odbiorca (nr klienta 20 nr FK 2001)");
    EXPECT_EQ(tekst("STRINGODBIORCA"), "Nabywca/płatnik (nr klienta 21 nr FK 2002)");
    EXPECT_EQ(tekst("PLATNIK_NAZWA"), "Nowak i Syn Sp. j.");
    EXPECT_EQ(tekst("PLATNIK_ADRES"), "ul. Prosta 9");
    EXPECT_EQ(tekst("PLATNIK_MIASTO"), "00-950 Warszawa");
    // No NIP: the REGON under its own caption.
    EXPECT_EQ(tekst("STRINGPLATNIKNIP"), "Regon:");
    EXPECT_EQ(tekst("PLATNIK_NIP"), "987654321");
    const std::int32_t zPlatnikiem =
        elementy("STRING24").front().at.y - elementy("STRING2").front().at.y;
    EXPECT_EQ(zPlatnikiem - bezPlatnika, 4320 - 3188) << "without a payer the header is 3188 high";

    previewer_.pages.clear();
    opcja("UkryjPlatnika", "1");
    ASSERT_EQ(drukuj(500), temba::RequestCompleted);
    EXPECT_EQ(tekst("PLATNIK_NAZWA"), "<none>");
}

TEST_F(FakturaTest, SellerAndBuyerSwapPlaces) {
    ASSERT_EQ(drukuj(500), temba::RequestCompleted);
    const char* pary[][2] = {
        {"STRING7", "STRINGNABYWCA"},        {"FIR:NAZWA_PELNA", "KON:NAZWA_PELNA"},
        {"ADRESSPRZEDAWCY", "ADRESNABYWCY"}, {"ADRFIR:MIEJSCOWOSC", "KON:MIEJSCOWOSC"},
        {"STRING125", "STRING126"},          {"FIR:NIP", "KON:NIP"}};
    std::map<std::string, report::Rect> przed;
    for (const auto& para : pary) {
        for (const char* c : para) {
            ASSERT_FALSE(elementy(c).empty()) << c;
            przed[c] = elementy(c).front().at;
        }
    }
    previewer_.pages.clear();
    opcja("ZmianaSprzedawcyOdb", "1");
    ASSERT_EQ(drukuj(500), temba::RequestCompleted);
    for (const auto& para : pary) {
        SCOPED_TRACE(para[0]);
        EXPECT_EQ(elementy(para[0]).front().at.x, przed[para[1]].x);
        EXPECT_EQ(elementy(para[0]).front().at.y, przed[para[1]].y);
        EXPECT_EQ(elementy(para[1]).front().at.x, przed[para[0]].x);
        EXPECT_EQ(elementy(para[1]).front().at.y, przed[para[0]].y);
    }
    EXPECT_EQ(tekst("FIR:NAZWA_PELNA"), "Hurtownia Alfa Sp. z o.o.");
}

class WalutowaFaktura : public FakturaTest {
  protected:
    void SetUp() override {
        FakturaTest::SetUp();
        // An export invoice in euro, 4,25 złoty a euro, one taxed position.
        sql(R"sql(
insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU, NUMER,
    NUMER_PARAGONU, MIEJSCE, DATA_WYSTAWIENIA, DATA_SPRZEDAZY, TERMIN_PLAT, FORMA_PLATNOSCI,
    ID_KONTRAHENTA, ID_PLATNIKA, BRUTTO_NETTO, WARTOSC_NETTO, WARTOSC_BRUTTO,
    WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL, SYM_WAL, KURS_WAL, DATA_KURSU, DOK_WAL,
    KRAJOWY_W_WALUCIE, MP, ID_RACHUNKU, GRUPOWANIE, ID_FZAL_ORG, ID_OSTATNIEJ_WERSJI,
    TRYBREJESTRACJI)
values (501, 1, 1, 2, 'FW 1/12/2026', '', 'Olsztyn', 82532, 82532, 82546, 'przelew', 23, 23,
        'Netto', 850.00, 1045.50, 200.00, 246.00, 'EUR', 4.25, 82531, 1, 0, 0, 2, 0, 0, 501, 0);
insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_HANDLOWEGO, ID_ARTYKULU,
    ILOSC, JEDNOSTKA, PRZELICZNIK, KOD_VAT, CENA_NETTO, CENA_BRUTTO, CENA_NETTO_WAL,
    CENA_BRUTTO_WAL, RABAT, WARTOSC_NETTO, WARTOSC_BRUTTO, WARTOSC_NETTO_WAL, WARTOSC_BRUTTO_WAL,
    RODZAJ_ARTYKULU)
values (1101, 501, 100, 2, 'szt', 1, '23', 425.00, 522.75, 100.00, 123.00, 0, 850.00, 1045.50,
        200.00, 246.00, 'T');
insert into INTER_DOKH_VAT (ID_DOKUMENTU_HANDLOWEGO, KOD_VAT, NETTO, VAT, NETTO_WAL, VAT_WAL)
values (501, '23', 850.00, 195.50, 200.00, 46.00);
)sql");
    }
};

TEST_F(WalutowaFaktura, TheBaseCurrencyAnswerPrintsInZlotyWithTheRate) {
    ASSERT_EQ(drukuj(501, "answer PLN\n"), temba::RequestCompleted);
    EXPECT_TRUE(pokazano("W jakiej walucie drukować dokument?"));
    EXPECT_EQ(tekst("NAGLOWEKDOKUMENTU"), "Faktura VAT nr FW 1/12/2026");
    EXPECT_EQ(tekst("STRINGWGKURSU"), "Wg kursu EUR 4,2500 z dnia 14.12.2026");
    EXPECT_EQ(tekst("DOZAPLATYSTR"), "DO ZAPŁATY: 1 045,50 zł");
    EXPECT_EQ(tekst("CENANETTO"), "425,00");
    EXPECT_EQ(tekst("WALUTA_NAW"), "(zł)");
    EXPECT_EQ(tekst("WALUTA_VAT"), "(zł)");
    EXPECT_EQ(teksty("VAT_NETTO"), Teksty{"850,00"});
    EXPECT_EQ(teksty("VAT_VAT"), Teksty{"195,50"});
}

TEST_F(WalutowaFaktura, TheCurrencyAnswerPrintsInEuroWithTheVatInZloty) {
    ASSERT_EQ(drukuj(501, "answer EUR\n"), temba::RequestCompleted);
    EXPECT_EQ(tekst("NAGLOWEKDOKUMENTU"), "Faktura VAT walutowa nr FW 1/12/2026");
    EXPECT_EQ(tekst("STRINGWGKURSU"), "<none>");
    EXPECT_EQ(tekst("DOZAPLATYSTR"), "DO ZAPŁATY: 246,00 EUR");
    EXPECT_EQ(tekst("DOZAPLATYSLOWNIE"), "Słownie:dwieście czterdzieści sześć EUR 00/100");
    EXPECT_EQ(tekst("CENANETTO"), "100,00");
    EXPECT_EQ(tekst("WALUTA_NAW"), "(EUR)");
    // Taxed positions: the VAT amounts in złoty, the gross in euro.
    EXPECT_EQ(tekst("WALUTA_VAT"), "(zł)");
    EXPECT_EQ(tekst("VATKWOTA"), "195,50");
    EXPECT_EQ(teksty("VAT_NETTO"), Teksty{"200,00"});
    EXPECT_EQ(teksty("VAT_VAT"), Teksty{"195,50"});
    EXPECT_EQ(teksty("VAT_BRUTTO"), Teksty{"246,00"});
}

TEST_F(WalutowaFaktura, ADomesticInvoiceInEuroAsksNothingAndPrintsTheTaxRateLine) {
    sql("update DOKUMENT_HANDLOWY set ID_TYPU=1, KRAJOWY_W_WALUCIE=1, MP=1 where "
        "ID_DOKUMENTU_HANDLOWEGO=501");
    ASSERT_EQ(drukuj(501), temba::RequestCompleted);
    EXPECT_EQ(tekst("NAGLOWEKDOKUMENTU"), "Faktura VAT -MP nr FW 1/12/2026");
    EXPECT_EQ(tekst("OPISTYPU"), "(krajowa wystawiona w walucie)");
    EXPECT_EQ(tekst("STRINGWGKURSU"), "Kwota podatku  wg kursu EUR 4,2500 z dnia 14.12.2026");
}

TEST(InvoiceTitle, TitlesAndSubtitles) {
    struct Przypadek {
        InvoiceTitleInput dane;
        const char* tytul;
        const char* podtytul;
    };
    const Przypadek przypadki[] = {
        {{.sygnatura = "FV", .numer = "FV 1/12"}, "Faktura VAT nr FV 1/12", ""},
        {{.sygnatura = "FV", .numer = "FV 1/12", .mp = true}, "Faktura VAT-MP nr FV 1/12", ""},
        {{.sygnatura = "PR", .numer = "FV 2/12", .numerParagonu = "PA 5/12"},
         "Faktura VAT nr FV 2/12",
         "(do paragonu nr PA 5/12)"},
        {{.sygnatura = "FW", .numer = "FW 1", .walutowy = true},
         "Faktura VAT walutowa nr FW 1",
         ""},
        {{.sygnatura = "FW", .numer = "FW 1", .walutowy = true, .mp = true},
         "Faktura VAT walutowa-MP nr FW 1",
         ""},
        {{.sygnatura = "FV", .numer = "FV 3", .walutowy = true, .krajowyWWalucie = true},
         "Faktura VAT  nr FV 3",
         "(krajowa wystawiona w walucie)"},
        {{.sygnatura = "FUE", .numer = "WDT 1", .walutowy = true, .uproszczonaWe = true},
         "Faktura VAT WE nr WDT 1",
         "(z tytułu wewnątrzwspólnotowej dostawy towarów)"},
        {{.sygnatura = "FUE", .numer = "WDT 2", .mp = true},
         "Faktura VAT WE-MP nr WDT 2",
         "(z tytułu wewnątrzwspólnotowej dostawy towarów)"},
        {{.sygnatura = "PR", .numer = "P 1", .walutowy = true}, "", ""},
        {{.sygnatura = "FV", .numer = "FV 4", .rachunek = true}, "Rachunek nr FV 4", ""},
        {{.sygnatura = "FW", .numer = "FW 4", .walutowy = true, .rachunek = true},
         "Rachunek nr FW 4",
         ""},
        {{.sygnatura = "FV", .numer = "FZ 1", .zaliczkaOrg = 9, .trybRejestracji = 3},
         "Faktura VAT nr FZ 1",
         "(zaliczkowa)"},
        {{.sygnatura = "FV", .numer = "FK 1", .zaliczkaOrg = 9, .trybRejestracji = 0},
         "Faktura VAT nr FK 1",
         "(zaliczkowa końcowa)"},
        {{.sygnatura = "FV",
          .numer = "FK 2",
          .walutowy = true,
          .krajowyWWalucie = true,
          .zaliczkaOrg = 9,
          .zadatek = true},
         "Faktura VAT  nr FK 2",
         "(zadatkowa końcowa krajowa wystawiona w walucie)"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.dane.numer);
        const InvoiceTitle t = invoiceTitle(p.dane);
        EXPECT_EQ(t.tytul, p.tytul);
        EXPECT_EQ(t.podtytul, p.podtytul);
        EXPECT_EQ(t.liniaDemo.empty(), !p.dane.uproszczonaWe);
    }
    EXPECT_EQ(invoiceTitle({.sygnatura = "FV", .numer = std::string(60, '9')}).tytul.size(), 50u);
}

// Refusals run through the dispatcher: with "BlokDokHanPoDruk" on, a refused invoice stays
// unlocked, a printed one is locked.
class Odmowa : public FakturaTest {
  protected:
    void SetUp() override {
        FakturaTest::SetUp();
        framework::clearReportRegistry();
        registerInvoices();
        vorrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Tak");
    }
    void TearDown() override {
        framework::clearReportRegistry();
        FakturaTest::TearDown();
    }
    int przezDyspozytora(double dokument, const std::string& script) {
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope screen(screen_);
        framework::ScopedReportDevices devices({&previewer_, printer_.get(), {}});
        framework::EXECQDRAP(1, dokument, 1);
        EXPECT_EQ(screen_->remaining(), 0u);
        return temba::GLOBALRESPONSE;
    }
    std::string zablokowany(double dokument) {
        auto cursor = sqlite_->run(
            "select DOK_ZABLOKOWANY from DOKUMENT_HANDLOWY where "
            "ID_DOKUMENTU_HANDLOWEGO=" +
            std::to_string(static_cast<int>(dokument)));
        return cursor->next() ? cursor->text(0) : "";
    }
};

TEST_F(Odmowa, EachRefusalWarnsPrintsNothingAndLeavesTheDocumentUnlocked) {
    // A receipt of the retail customer, and a position whose article is gone.
    constexpr const char* kParagon =
        "update DOKUMENT_HANDLOWY set ID_TYPU=4, BRUTTO_NETTO='Brutto' where "
        "ID_DOKUMENTU_HANDLOWEGO=500;";
    struct Przypadek {
        const char* nazwa;
        std::string sql;
        std::vector<std::pair<const char*, const char*>> opcje;
        const char* komunikat;
    };
    const std::string grupowany =
        "update DOKUMENT_HANDLOWY set GRUPOWANIE=1 where ID_DOKUMENTU_HANDLOWEGO=500;";
    const std::vector<Przypadek> przypadki = {
        {"serie",
         grupowany,
         {{"NrSeriiDataWaznosci", "1"}},
         "Przy opcji grupowania pozycji jednocześnie nie można drukować numerów serii!"},
        {"waga",
         grupowany,
         {{"DrukujWage", "1"}},
         "Przy opcji grupowania pozycji nie można drukować specyfikacji wagowej towaru!"},
        {"kody",
         grupowany,
         {{"DrukujKodyEgz", "1"}},
         "Przy opcji grupowania pozycji nie można drukować specyfikacji egzemplarzowej!"},
        {"katalogowy",
         grupowany,
         {{"Sortowanie", "wg indeksu katalogowego"}, {"DrukujIKat", "2"}},
         "Przy opcji grupowania i braku wyboru indeksu katalogowego nie można drukować pozycji "
         "posortowanych po indeksie katalogowym!"},
        {"handlowy",
         grupowany,
         {{"Sortowanie", "wg indeksu handlowego"}, {"DrukujIKat", "1"}},
         "Przy opcji grupowania i braku wyboru indeksu handlowego nie można drukować pozycji "
         "posortowanych po indeksie handlowym!"},
        {"miejsce",
         "update DOKUMENT_HANDLOWY set MIEJSCE='  ' where ID_DOKUMENTU_HANDLOWEGO=500;",
         {},
         "Brak miejsca wystawienia faktury!"},
        {"korekta",
         std::string(kParagon) + "update DOKUMENT_HANDLOWY set ID_OSTATNIEJ_WERSJI=501 where "
                                 "ID_DOKUMENTU_HANDLOWEGO=500;",
         {},
         "Nie można drukować faktury do paragonu, dla którego została wystawiona korekta!"},
        {"nieobrotowa",
         std::string(kParagon) + "update DOKUMENT_HANDLOWY set NUMER_PARAGONU='fn 2/12/2026' where "
                                 "ID_DOKUMENTU_HANDLOWEGO=500;",
         {},
         "Nie można drukować faktury do paragonu, dla którego została wystawiona faktura "
         "nieobrotowa fn 2/12/2026"},
        {"dokument",
         std::string(kParagon) + "update DOKUMENT_HANDLOWY set NUMER_PARAGONU='FV 3/12/2026' where "
                                 "ID_DOKUMENTU_HANDLOWEGO=500;",
         {},
         "Nie można drukować faktury do paragonu, dla którego został wystawiony dokument FV "
         "3/12/2026"},
        {"detaliczna",
         std::string(kParagon) +
             "update DOKUMENT_HANDLOWY set ID_KONTRAHENTA=22, ID_PLATNIKA=22 where "
             "ID_DOKUMENTU_HANDLOWEGO=500;",
         {},
         "Proszę wybrać innego kontrahenta niż Sprzedaż detaliczna!"},
        {"liczba pozycji",
         "insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_HANDLOWEGO, "
         "ID_ARTYKULU, ILOSC, PRZELICZNIK, KOD_VAT, RODZAJ_ARTYKULU) values (1009, 500, 999, 1, 1, "
         "'23', 'T');",
         {},
         "Wydrukowano inną ilość pozycji niż posiada dokument handlowy.|Proszę ponowić wydruk lub "
         "skontaktować się z administratorem."},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        TearDown();
        SetUp();
        sql(p.sql);
        for (const auto& [klucz, wartosc] : p.opcje) {
            opcja(klucz, wartosc);
        }
        EXPECT_EQ(przezDyspozytora(500, "answer\n"), temba::RequestCancelled);
        const auto boxes = komunikaty();
        ASSERT_EQ(boxes.size(), 1u);
        std::string oczekiwany = p.komunikat;
        std::replace(oczekiwany.begin(), oczekiwany.end(), '|', '\n');
        EXPECT_NE(boxes.front().find(oczekiwany), std::string::npos) << boxes.front();
        EXPECT_EQ(previewer_.showings, 0);
        EXPECT_EQ(zablokowany(500), "0");
    }
}

TEST_F(Odmowa, APrintedInvoiceIsLockedAndAGroupedOneWithTotalWeightPrints) {
    sql("update DOKUMENT_HANDLOWY set GRUPOWANIE=1 where ID_DOKUMENTU_HANDLOWEGO=500");
    opcja("DrukujWage", "2");
    EXPECT_EQ(przezDyspozytora(500, ""), temba::RequestCompleted);
    EXPECT_EQ(previewer_.showings, 1);
    EXPECT_EQ(zablokowany(500), "1");
}

// Under "QD_WZ" the argument is a warehouse document.
TEST_F(FakturaTest, WarehouseDocumentsLeadToTheirInvoiceOrTheFirstAdvanceInvoice) {
    sql("insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, NUMER, "
        "ID_DOKUMENTU_HANDLOWEGO, ID_FZAL_ORG) values (901, 1, 'WZ 8', 0, 500), "
        "(902, 1, 'WZ 9', 0, 0)");
    const std::string pytanie =
        "Dokument został powiązany z fakturą zaliczkową. Wystawionych faktur zaliczkowych "
        "dokumentujących łącznie rozliczenie zaliczkami na 100% wartości może być wiele. Z tego "
        "miejsca można wydrukować tylko pierwszą fakturę zaliczkową. Kontynuować?";
    ASSERT_EQ(pytanie.size() - 16, 240u) << "240 characters: 16 two-byte Polish letters";
    struct Przypadek {
        const char* kontekst;
        double argument;
        const char* script;
        int odpowiedz;
        bool pytanie;
        const char* ostrzezenie;
    };
    const Przypadek przypadki[] = {
        {"QD_WZ", 900, "", temba::RequestCompleted, false, nullptr},
        {"QD_WZ", 901, "answer Tak\n", temba::RequestCompleted, true, nullptr},
        {"QD_WZ", 901, "answer Nie\n", temba::RequestCancelled, true, nullptr},
        {"QD_WZ", 902, "answer\n", temba::RequestCancelled, false,
         "Wybrany dokument magazynowy nie jest powiązany z żadnym dokumentem handlowym!"},
        // Any other context takes the argument as the trade document.
        {"QD_WZk", 500, "", temba::RequestCompleted, false, nullptr},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(std::string(p.kontekst) + " " + std::to_string(p.argument));
        previewer_.pages.clear();
        previewer_.showings = 0;
        temba::parametryRaportu().KONTEKST = p.kontekst;
        EXPECT_EQ(drukuj(p.argument, p.script), p.odpowiedz);
        EXPECT_EQ(pokazano(pytanie), p.pytanie);
        if (p.ostrzezenie != nullptr) {
            EXPECT_TRUE(pokazano(p.ostrzezenie));
        }
        EXPECT_EQ(previewer_.showings, p.odpowiedz == temba::RequestCompleted ? 1 : 0);
        if (p.odpowiedz == temba::RequestCompleted) {
            EXPECT_EQ(tekst("DOKHRAP:NUMER"), "FV 7/12/2026");
        }
    }
}

// A receipt printed as an invoice takes the next FV number; the receipt's number is kept.
TEST_F(FakturaTest, AReceiptPrintedAsAnInvoiceGetsItsNumberAndKeepsTheReceiptNumber) {
    sql("update DOKUMENT_HANDLOWY set ID_TYPU=4, NUMER='PA 3/12/2026', BRUTTO_NETTO='Brutto', "
        "DATA_WYSTAWIENIA=82531 where ID_DOKUMENTU_HANDLOWEGO=500");
    // Declining the date question keeps the old issue date.
    ASSERT_EQ(drukuj(500, "answer Nie\n"), temba::RequestCompleted);
    EXPECT_TRUE(pokazano("Data wystawienia jest inna niż data dzisiejsza!"));
    auto cursor = sqlite_->run(
        "select NUMER, NUMER_PARAGONU, DATA_WYSTAWIENIA from DOKUMENT_HANDLOWY where "
        "ID_DOKUMENTU_HANDLOWEGO=500");
    ASSERT_TRUE(cursor->next());
    const std::string numer = cursor->text(0);
    EXPECT_EQ(cursor->text(1), "PA 3/12/2026");
    EXPECT_EQ(cursor->text(2), "82531");
    EXPECT_EQ(tekst("NAGLOWEKDOKUMENTU"), "Faktura VAT nr " + numer);
    EXPECT_EQ(tekst("OPISTYPU"), "(do paragonu nr PA 3/12/2026)");
    EXPECT_EQ(tekst("DOKHRAP:NUMER"), numer);
    // A gross document: the gross price captions.
    EXPECT_EQ(tekst("STRING31"), "Cena brutto");
}

TEST_F(FakturaTest, BillModePrintsGrossFiguresAndNoVatSummary) {
    app::outputState().TrybRachunku = 1;
    ASSERT_EQ(drukuj(500), temba::RequestCompleted);
    app::outputState().TrybRachunku = 0;
    EXPECT_EQ(tekst("NAGLOWEKDOKUMENTU"), "Rachunek nr FV 7/12/2026");
    EXPECT_EQ(teksty("CENANETTOBR"), (Teksty{"123,00", "24,60", "4,20"}));
    EXPECT_EQ(teksty("CENANETTO"), (Teksty{"110,70", "25,83", "4,20"}));
    const Teksty kolejnosc = pasma();
    EXPECT_EQ(std::count(kolejnosc.begin(), kolejnosc.end(), "SEKCJAVAT"), 0);
    EXPECT_EQ(std::count(kolejnosc.begin(), kolejnosc.end(), "PODSUMOWANIEVAT"), 0);
}

TEST_F(FakturaTest, ContinuationLinesOfAPosition) {
    sql("update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set OPIS='Kolor czerwony', NR_SERII='S-77', "
        "DATA_WAZNOSCI=82500 where ID_POZ_DOK_MAG=1001;"
        "update ARTYKUL set CENA_KGO=0 where ID_ARTYKULU<>100;");
    opcja("DrukujIKat", "1");
    opcja("DrukujOpisPozycji", "1");
    opcja("DrukujInfCeneNB", "1");
    opcja("Certyfikat", "1");
    opcja("NrSeriiDataWaznosci", "1");
    opcja("DrukujKGO", "1");
    opcja("KolumnaBold", "3");
    ASSERT_EQ(drukuj(500), temba::RequestCompleted);
    const auto linie = elementy("LINIAOPISU");
    Teksty pierwszej;
    for (const auto& l : linie) {
        pierwszej.push_back(l.text);
    }
    const Teksty oczekiwane = {"z walizką",       "  K-100",
                               "Kolor czerwony",  "W tym: koszt gosp. odpadami",
                               "C:Certyfikat CE", "S:S-77(2) D:13.11.2026",
                               "  K-101",         "  K-102"};
    EXPECT_EQ(pierwszej, oczekiwane);
    ASSERT_EQ(linie.size(), oczekiwane.size());
    EXPECT_FALSE(linie[0].font.bold);
    EXPECT_TRUE(linie[1].font.bold) << "KolumnaBold 3 with the catalogue index";
    EXPECT_FALSE(linie[2].font.bold);
    // The gross price after the discount under each position (a net document), then the waste
    // cost's price.
    EXPECT_EQ(teksty("CENANB"), (Teksty{"110,70", "1,20", "25,83", "4,20"}));
    EXPECT_EQ(teksty("OPISCENANB"), (Teksty{"brutto", "", "", "", "", "", "brutto", "brutto"}));
    EXPECT_EQ(tekst("LINIAOPISU:2"), "Koszt gospodarowania odpadami (razem netto): 2,40");
}

TEST_F(FakturaTest, PackagingRecomputesTheVatSummaryAndNeverPrintsAsAPosition) {
    sql("insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_HANDLOWEGO, "
        "ID_ARTYKULU, ILOSC, JEDNOSTKA, PRZELICZNIK, KOD_VAT, CENA_NETTO, CENA_BRUTTO, "
        "WARTOSC_NETTO, WARTOSC_BRUTTO, RODZAJ_ARTYKULU) values (1005, 500, 103, 10, 'szt', 1, "
        "'23', 5, 6.15, 50, 61.5, 'O');"
        // The stored rows would be wrong: the summary must not read them.
        "update INTER_DOKH_VAT set NETTO=1, VAT=1 where ID_DOKUMENTU_HANDLOWEGO=500;");
    ASSERT_EQ(drukuj(500), temba::RequestCompleted);
    EXPECT_EQ(teksty("TOWAR").size(), 3u);
    EXPECT_EQ(teksty("VAT_NETTO"), (Teksty{"390,00", "160,00"}));
    EXPECT_EQ(teksty("VAT_VAT"), (Teksty{"89,70", "8,00"}));
}

TEST_F(FakturaTest, IssuingDocumentsAndSerialCodes) {
    sql("insert into KOD_EGZEMPLARZA (ID_KODU, ID_POZYCJI_DOK_MAG, KOD_EGZEMPLARZA) values "
        "(1, 1001, 'WU-0002'), (2, 1001, 'WU-0001'), (3, 1003, 'J-1')");
    opcja("DrukujDM", "1");
    opcja("DrukujKodyEgz", "1");
    ASSERT_EQ(drukuj(500), temba::RequestCompleted);
    EXPECT_EQ(tekst("DOKMAG"), "WZ 7/12/2026 z dnia 15.12.2026, Magazyn główny;");
    EXPECT_EQ(teksty("KOL:NAZWART"), (Teksty{"Wiertarka udarowa WU-750", "Jogurt naturalny"}));
    EXPECT_EQ(teksty("DUZYTEKST"), (Teksty{"WU-0001,  WU-0002", "J-1"}));
    EXPECT_EQ(teksty("LINIAOPISU:2"), (Teksty{"", "Specyfikacja sprzedanych egzemplarzy", ""}));
    EXPECT_TRUE(elementy("LINIAOPISU:2")[1].font.underline);
}

}  // namespace
}  // namespace qv::invoices::testing

namespace qv::invoices::testing {
namespace {

TEST_F(FakturaTest, AmountToPayPaymentsAndAdvances) {
    struct Przypadek {
        const char* nazwa;
        const char* zaplacono;
        const char* zaliczki;
        const char* drukujZaliczki;
        bool pasmoZaliczek;
        const char* pozostalo;
        const char* slownie;
        bool zaplaconoWidoczne;
    };
    const Przypadek przypadki[] = {
        {"nic", "0", "0", "0", false, "", "", false},
        {"część", "600", "100", "0", true, "47,70",
         "Słownie:czterdzieści siedem złotych siedemdziesiąt groszy", false},
        {"całość", "647.70", "0", "0", false, "", "", true},
        {"całość z zaliczką", "647.70", "100", "0", true, "0,00", "zero zł", true},
        {"bez sekcji", "600", "100", "1", false, "", "", false},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        TearDown();
        SetUp();
        sql(std::string("update DOKUMENT_HANDLOWY set ZAPLACONO=") + p.zaplacono +
            ", ZALICZKI=" + p.zaliczki + " where ID_DOKUMENTU_HANDLOWEGO=500");
        opcja("DrukujZaliczki", p.drukujZaliczki);
        ASSERT_EQ(drukuj(500), temba::RequestCompleted);
        EXPECT_EQ(tekst("DOZAPLATYSTR"), "DO ZAPŁATY: 647,70 zł");
        EXPECT_EQ(tekst("DOZAPLATYSLOWNIE"),
                  "Słownie:sześćset czterdzieści siedem złotych siedemdziesiąt groszy");
        EXPECT_EQ(!elementy("POZOSTALO").empty(), p.pasmoZaliczek);
        if (p.pasmoZaliczek) {
            EXPECT_EQ(tekst("POZOSTALO"), p.pozostalo);
            EXPECT_EQ(tekst("POZOSTALO_SLOWNIE"), p.slownie);
        }
        EXPECT_EQ(tekst("STRING136") == "        Zapłacono", p.zaplaconoWidoczne);
    }
}

TEST_F(FakturaTest, PackagingSectionAndTheDocumentsOwnGrossToPay) {
    sql("insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_HANDLOWEGO, "
        "ID_ARTYKULU, ILOSC, JEDNOSTKA, PRZELICZNIK, KOD_VAT, CENA_NETTO, CENA_BRUTTO, "
        "WARTOSC_NETTO, WARTOSC_BRUTTO, RODZAJ_ARTYKULU, OPAKOWANIA_PRZYJETO, OPAKOWANIA_WYDANO) "
        "values (1005, 500, 103, 2, 'szt', 1, '23', 2.50, 3.08, 5, 6.15, 'O', 1, 3);"
        "update DOKUMENT_HANDLOWY set WARTOSC_BRUTTO=653.85 where ID_DOKUMENTU_HANDLOWEGO=500");
    opcja("DrukujSpecIlosci", "1");
    ASSERT_EQ(drukuj(500), temba::RequestCompleted);
    EXPECT_EQ(tekst("SUMATOWAROW"), "647,70");
    EXPECT_EQ(tekst("OPAK_NAZWA"), "Skrzynka zwrotna");
    EXPECT_EQ(tekst("OPAK_WARTOSC"), "5,00");
    EXPECT_EQ(tekst("OPAK_SUMA_WARTOSC"), "5,00");
    EXPECT_EQ(tekst("DOZAPLATYSTR"), "DO ZAPŁATY: 653,85 zł");
    // Quantities by unit: every unit together, packaging included.
    EXPECT_EQ(teksty("SPECILOSC_JEDNOSTKA"), Teksty{"szt"});
    EXPECT_EQ(tekst("SPECILOSC_SUMA"), "54");
}

TEST_F(FakturaTest, ClosingSectionsFollowTheirOptions) {
    sql("update ARTYKUL set WAGA=6.25 where ID_ARTYKULU=100;"
        "update ARTYKUL set JED_WAGI='g', WAGA=30 where ID_ARTYKULU=101;"
        "update DOKUMENT_HANDLOWY set UWAGI='Dostawa do magazynu nr 2' where "
        "ID_DOKUMENTU_HANDLOWEGO=500;"
        "insert into ZAMOWIENIE (ID_ZAMOWIENIA, ID_FIRMY, NUMER, NR_ZAMOWIENIA_KLIENTA) values "
        "(40, 1, 'ZO 4/12/2026', 'K-77');"
        "insert into TABELA_POWIAZAN_ZAMOWIEN (ID_POZYCJI_ZAMOWIENIA, ID_ZAMOWIENIA) values "
        "(401, 40);"
        "update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set ID_POZ_ZAM=401 where ID_POZ_DOK_MAG=1001;"
        "insert into ROZRACHUNEK (ID_ROZRACHUNKU, ID_FIRMY, TYP_DOK, ID_DOKUMENTU, NUMER, "
        "DATA_WYSTAWIENIA, TERMIN_PLATNOSCI, TYP_PLATNIKA, ID_PLATNIKA, RODZAJ, WARTOSC_BRUTTO, "
        "POZOSTALO) values "
        "(1, 1, 'h', 480, 'FV 2/11/2026', 82500, 82514, 'k', 20, 'N', 300, 120.50),"
        "(2, 1, 'h', 481, 'FV 3/11/2026', 82505, 82519, 'k', 20, 'N', 200, 0),"
        "(3, 1, 'h', 500, 'FV 7/12/2026', 82530, 82546, 'k', 20, 'N', 647.70, 647.70),"
        "(4, 1, 'h', 482, 'FV 9/12/2026', 82532, 82546, 'k', 20, 'N', 100, 100);");
    opcja("DrukujWage", "1");
    opcja("DrukujUwagi", "1");
    opcja("DrukujOpisWyceny", "1");
    opcja("DrukujKwoteRabatu", "1");
    opcja("DrukujSpecZamKli", "3");
    opcja("DrukujNaleznosci", "1");
    opcja("BezPodpisow", "1");
    ASSERT_EQ(drukuj(500), temba::RequestCompleted);
    EXPECT_EQ(teksty("WQ:WAGA"), (Teksty{"12,500", "300,000", "16,000"}));
    EXPECT_EQ(teksty("WQ:JED_W"), (Teksty{"kg", "g", "KG"}));
    // Only exact units are totalled; empty parts keep their blanks.
    EXPECT_EQ(tekst("OPISWAGI"), "Waga razem:  12.5 kg  300 g");
    EXPECT_EQ(tekst("DOKHRAP:UWAGI"), "Dostawa do magazynu nr 2");
    EXPECT_EQ(tekst("DUZYTEKST"), "Dokument wyceniono w cenach: Netto");
    const Teksty linie = teksty("LINIAOPISU:2");
    const Teksty oczekiwane = {"Udzielono łącznego rabatu brutto: -12,30 zł",
                               "",
                               "",
                               "",
                               "Numery zamówień rozliczanych fakturą:",
                               "          ZO 4/12/2026   K-77",
                               ""};
    EXPECT_EQ(linie, oczekiwane);
    // Earlier open receivables only: not the invoice itself, not a paid one, not a later one.
    EXPECT_EQ(teksty("NAL_NUMER"), Teksty{"FV 2/11/2026"});
    EXPECT_EQ(tekst("NAL_SUMA"), "120,50");
    EXPECT_EQ(tekst("DOKHRAP:ODEBRAL"), "<none>");
    EXPECT_EQ(tekst("STRING50"), "fakturę wystawił");
}

}  // namespace
}  // namespace qv::invoices::testing

namespace qv::invoices::testing {
namespace {

// In text mode every band goes to the text printer first, with its width and flags, and a rule
// parts the positions when asked.
TEST_F(FakturaTest, TextModeHandsEveryBandToTheTextPrinter) {
    siblings::clearSiblingCalls();
    siblings::clearTextAnswers();
    temba::glo().DRUKUJTEKSTOWO = 2;
    opcja("PozycjeRozdzielajLinia", "1");
    opcja("DrukujDM", "1");
    drukuj(500);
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
                               "ANALIZUJRAPORTTXT(NAGLOWEKFIRMY,140,0,1)",
                               "ANALIZUJRAPORTTXT(DANENAGLOWKOWE,140,0,1)",
                               "ANALIZUJRAPORTTXT(NAGLOWEKDOKMAG,100,1,1)",
                               "ANALIZUJRAPORTTXT(DOKMAG,100,0,1)",
                               "ANALIZUJRAPORTTXT(NAGLOWEKPOZYCJI,100,1)",
                               "ANALIZUJRAPORTTXT(POZYCJE,100,0)",
                               "ANALIZUJRAPORTTXT(SEKCJAIKAT,100,0)",
                               "LINIARAPORTUTXT()",
                               "ANALIZUJRAPORTTXT(POZYCJE,100,0)",
                               "LINIARAPORTUTXT()",
                               "ANALIZUJRAPORTTXT(POZYCJE,100,0)",
                               "ANALIZUJRAPORTTXT(PODSUMOWANIE,100,0)",
                               "ANALIZUJRAPORTTXT(SEKCJAVAT,100,0)",
                               "ANALIZUJRAPORTTXT(SEKCJAVAT,100,0)",
                               "ANALIZUJRAPORTTXT(PODSUMOWANIEVAT,100,0)",
                               "ANALIZUJRAPORTTXT(DOZAPLATY,100,2,1)",
                               "ANALIZUJRAPORTTXT(PODPISY,140,3,1)",
                               "VIEWRAPORTTXT(0)"};
    EXPECT_EQ(wywolania, oczekiwane);
    EXPECT_EQ(previewer_.showings, 0) << "the text is shown instead of the pages";
}

}  // namespace
}  // namespace qv::invoices::testing

namespace qv::invoices::testing {
namespace {

// The fast printout restyles the report after the title: the title in Courier new 14, frames
// turned into lines.
TEST_F(FakturaTest, FastPrintoutRestylesAfterTheTitle) {
    temba::glo().DRUKUJTEKSTOWO = 1;
    ASSERT_EQ(drukuj(500), temba::RequestCompleted);
    temba::glo().DRUKUJTEKSTOWO = 0;
    const auto tytul = elementy("NAGLOWEKDOKUMENTU");
    ASSERT_EQ(tytul.size(), 1u);
    EXPECT_EQ(tytul.front().text, "Faktura VAT nr FV 7/12/2026");
    EXPECT_EQ(tytul.front().font.face, "Courier new");
    EXPECT_EQ(tytul.front().font.points, 14);
    EXPECT_EQ(teksty("TOWAR").size(), 3u);
    EXPECT_EQ(tekst("DOZAPLATYSTR"), "DO ZAPŁATY: 647,70 zł");
}

}  // namespace
}  // namespace qv::invoices::testing

namespace qv::invoices::testing {
namespace {

// "Zapłacono gotówką" for cash paid at issue: the settlement's payment made with the document
// itself, or a non-turnover invoice; "Zapłacono" for a prepaid invoice.
TEST_F(FakturaTest, CashPaidAtIssueShowsItsCaption) {
    struct Przypadek {
        const char* nazwa;
        const char* sql;
        const char* napis;
    };
    const Przypadek przypadki[] = {
        {"przelew", "", "<none>"},
        {"gotówka bez zapłaty przy wystawieniu",
         "update DOKUMENT_HANDLOWY set FORMA_PLATNOSCI='gotówka', TERMIN_PLAT=82532;", "<none>"},
        {"gotówka zapłacona przy wystawieniu",
         "update DOKUMENT_HANDLOWY set FORMA_PLATNOSCI='gotówka', TERMIN_PLAT=82532, "
         "ZAPLACONO=647.70;"
         "insert into INTER_FIN_ROZRACH (ID_POZYCJI, ID_ROZRACHUNKU, KWOTA, "
         "CZY_POWSTAJE_ROZRACHUNEK) values (1, 9, 647.70, 2);",
         "Zapłacono gotówką"},
        {"gotówka z terminem",
         "update DOKUMENT_HANDLOWY set FORMA_PLATNOSCI='gotówka', ZAPLACONO=647.70;"
         "insert into INTER_FIN_ROZRACH (ID_POZYCJI, ID_ROZRACHUNKU, KWOTA, "
         "CZY_POWSTAJE_ROZRACHUNEK) values (1, 9, 647.70, 2);",
         "        Zapłacono"},
        {"przedpłata", "update DOKUMENT_HANDLOWY set FORMA_PLATNOSCI='przedpłata';",
         "        Zapłacono"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        TearDown();
        SetUp();
        sql("insert into ROZRACHUNEK (ID_ROZRACHUNKU, ID_FIRMY, TYP_DOK, ID_DOKUMENTU, RODZAJ) "
            "values (9, 1, 'h', 500, 'N');");
        sql(p.sql);
        ASSERT_EQ(drukuj(500), temba::RequestCompleted);
        EXPECT_EQ(tekst("STRING136"), p.napis);
    }
}

}  // namespace
}  // namespace qv::invoices::testing

namespace qv::invoices::testing {
namespace {

// A currency invoice with packaging: the summary recomputed from the positions shows its VAT in
// złoty, recomputed over the base-currency values, beside the net and gross in euro.
TEST_F(WalutowaFaktura, PackagingInCurrencyShowsTheRecomputedVatInZloty) {
    sql("insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_HANDLOWEGO, "
        "ID_ARTYKULU, ILOSC, JEDNOSTKA, PRZELICZNIK, KOD_VAT, CENA_NETTO, CENA_BRUTTO, "
        "CENA_NETTO_WAL, CENA_BRUTTO_WAL, WARTOSC_NETTO, WARTOSC_BRUTTO, WARTOSC_NETTO_WAL, "
        "WARTOSC_BRUTTO_WAL, RODZAJ_ARTYKULU) values (1102, 501, 103, 4, 'szt', 1, '23', 4.25, "
        "5.23, 1, 1.23, 17, 20.91, 4, 4.92, 'O');"
        // Stored rows that would be wrong: the summary must not read them.
        "update INTER_DOKH_VAT set VAT=1 where ID_DOKUMENTU_HANDLOWEGO=501;");
    ASSERT_EQ(drukuj(501, "answer EUR\n"), temba::RequestCompleted);
    EXPECT_EQ(teksty("VAT_NETTO"), Teksty{"200,00"});
    EXPECT_EQ(teksty("VAT_VAT"), Teksty{"195,50"});
    EXPECT_EQ(teksty("VAT_BRUTTO"), Teksty{"246,00"});
}

}  // namespace
}  // namespace qv::invoices::testing

namespace qv::invoices::testing {
namespace {

TEST_F(FakturaTest, PositionsFollowTheSortOfTheVariant) {
    // Added in another order than their names and their trade indexes.
    sql("update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set ID_POZ_DOK_MAG=ID_POZ_DOK_MAG+10 where "
        "ID_POZ_DOK_MAG=1001;"
        "update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set ID_POZ_DOK_MAG=1020 where ID_POZ_DOK_MAG=1002;"
        "update ARTYKUL set INDEKS_HANDLOWY='Z' where ID_ARTYKULU=101;");
    const Teksty wgDodania = {"Jogurt naturalny", "Wiertarka udarowa WU-750",
                              "Herbata czarna liściasta"};
    struct Przypadek {
        const char* sortowanie;
        Teksty towary;
    };
    const Przypadek przypadki[] = {
        {"wg nazwy", {"Herbata czarna liściasta", "Jogurt naturalny", "Wiertarka udarowa WU-750"}},
        {"wg porządku dodawania", wgDodania},
        // A text of no known order: as added, so that a print is always the same.
        {"wg koloru", wgDodania},
        {"wg indeksu handlowego",
         {"Wiertarka udarowa WU-750", "Jogurt naturalny", "Herbata czarna liściasta"}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.sortowanie);
        previewer_ = PageKeeper{};
        opcja("Sortowanie", p.sortowanie);
        ASSERT_EQ(drukuj(500), temba::RequestCompleted);
        EXPECT_EQ(teksty("TOWAR"), p.towary);
    }
}

}  // namespace
}  // namespace qv::invoices::testing

namespace qv::invoices::testing {
namespace {

// The advance chains of the demo database.
class LancuchZaliczek : public FakturaTest {
  protected:
    void SetUp() override {
        FakturaTest::SetUp();
        sqlite_ = std::shared_ptr<db::SqliteConnection>(db::SqliteConnection::open(":memory:"));
        db::demo::generate(*sqlite_, db::demo::Options{});
        db::setCurrentConnection(sqlite_);
    }
    // The second advance invoice of the net chain in złoty.
    double drugaZaliczka() {
        auto cursor = sqlite_->run(
            "select min(d.ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY d join "
            "TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = d.ID_TYPU where t.SYGNATURA = 'FV' and "
            "d.BRUTTO_NETTO = 'Netto' and d.TRYBREJESTRACJI = 3 and d.ID_DOKUMENTU_HANDLOWEGO <> "
            "d.ID_FZAL_ORG and exists (select 1 from DOKUMENT_HANDLOWY f where "
            "f.ID_DOKUMENTU_HANDLOWEGO = d.ID_FZAL_ORG and f.TRYBREJESTRACJI = 3)");
        return cursor->next() ? std::stod(cursor->text(0)) : 0;
    }
};

TEST_F(LancuchZaliczek, TheSecondSummaryReplacesTheTotalsOfTheEarlierAdvances) {
    const double dokument = drugaZaliczka();
    ASSERT_GT(dokument, 0);
    ASSERT_EQ(drukuj(dokument), temba::RequestCompleted);
    const Teksty zwykle = pasma();
    EXPECT_EQ(std::count(zwykle.begin(), zwykle.end(), "FZAL_RAZEM_NALEZNOSCI"), 2);
    EXPECT_EQ(std::count(zwykle.begin(), zwykle.end(), "PODSUMOWANIEVAT"), 2);
    const Teksty naglowki = teksty("STRING86");
    EXPECT_EQ(naglowki, (Teksty{"Specyfikacja faktury do zaliczki wg zamówienia nabywcy",
                                "Zestawienie otrzymanych wcześniej części należności",
                                "Pobrana część należności", "Wartość pobranej części należności"}));

    previewer_ = PageKeeper{};
    opcja("Podsumowanie2Fzal", "1");
    ASSERT_EQ(drukuj(dokument), temba::RequestCompleted);
    const Teksty drugie = pasma();
    EXPECT_EQ(std::count(drugie.begin(), drugie.end(), "FZAL_RAZEM_NALEZNOSCI"), 0);
    EXPECT_EQ(std::count(drugie.begin(), drugie.end(), "PODSUMOWANIEVAT"), 3);
    // Section C's gross total is what the invoice takes: the amount it shows as paid.
    const auto brutto = teksty("SUMA_VAT_BRUTTO");
    ASSERT_EQ(brutto.size(), 3u);
    EXPECT_EQ(tekst("DOZAPLATYSTR"), "ZAPŁACONO: " + brutto.back() + " zł");
}

}  // namespace
}  // namespace qv::invoices::testing
