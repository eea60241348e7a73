// The VAT-RR invoice printout on the small fixture: the header with both parties, the
// positions and their values on both price bases, the refund per rate, the fund deductions
// either side of 1 July 2009 with the buyer's statement, packaging, the amount due and
// advances, the checks, the statements as the database receives them, and the mends.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "farmer_eu_invoices/faktura_vat_rr_rap.h"
#include "farmer_eu_invoices/farmer_invoice.h"
#include "platform/runtime/files/text_codec.h"
#include "platform/runtime/values/picture.h"
#include "platform/siblings/call_log.h"
#include "platform/siblings/texprin.h"
#include "tests/farmer_eu_invoices/farmer_fixture.h"

namespace qv::farmer_eu_invoices::testing {
namespace {

using Teksty = std::vector<std::string>;

// The buyer's statement as printed, untrimmed.
std::string statementOf(const KeptPages& pages) {
    const auto texts = pages.textsOf("OSWIADCZENIENABYWCY");
    return texts.empty() ? std::string() : texts.front();
}

TEST_F(FarmerInvoiceTest, HeaderPositionsAndTotals) {
    EXPECT_EQ(drukuj(700), temba::RequestCompleted);
    EXPECT_EQ(tekst("NAGLOWEKDOKUMENTU"), "Faktura VAT RR nr FR 3/07/2009");
    EXPECT_EQ(pages_.titles, Teksty{"Faktura VAT RR nr FR 3/07/2009"});
    EXPECT_EQ(app::outputState().NazwaPlikuRaportu.str(), "Faktura VAT RR nr FR 3_07_2009");
    EXPECT_EQ(temba::glo().SUBJECT, "Faktura VAT RR nr FR 3/07/2009");
    EXPECT_EQ(temba::glo().EMAILADRESS, "jan.rolnik@example.pl");
    // The farmer sells, the company buys.
    EXPECT_EQ(tekst("KON:NAZWA_PELNA"), "Jan Rolnik");
    EXPECT_EQ(tekst("ADRESSPRZEDAWCY"), "Wójtowo 12");
    EXPECT_EQ(tekst("KON:MIEJSCOWOSC"), "11-010 Barczewo");
    EXPECT_EQ(tekst("NIPPESEL"), "745-111-22-33 / 80010112345");
    EXPECT_EQ(tekst("DOWOD"), "Dowód osobisty nr ABC123456 wydany przez");
    EXPECT_EQ(tekst("WYDANYPRZEZ"), "Prezydent Miasta Olsztyna");
    EXPECT_EQ(tekst("FIR:NAZWA_PELNA"), "Skup Zbóż Alfa Sp. z o.o.");
    EXPECT_EQ(tekst("ADRFIR:MIEJSCOWOSC"), "10-001 Olsztyn");
    EXPECT_EQ(tekst("FIR:NIP"), "739-000-11-22");
    EXPECT_EQ(tekst("FIR:REGON"), "510000000");
    EXPECT_EQ(tekst("BAN:NAZWA"), "Bank Spółdzielczy w Barczewie");
    EXPECT_EQ(tekst("NUMERRACHUNKU"), "12 8821 0001 2001 0012 3456 7890");
    EXPECT_EQ(tekst("TERMINPLATNOSCI"),
              "Termin: 7 dni upływa " + formatPicture(std::int64_t{kLipiec + 7}, "@d17"));
    EXPECT_EQ(teksty("TOWAR"), (Teksty{"Pszenica konsumpcyjna", "Rzepak ozimy"}));
    EXPECT_EQ(teksty("NRPACZKI"), (Teksty{"P-17", ""}));
    EXPECT_EQ(teksty("ILOSC"), (Teksty{"1000", "250"}));
    // A discount of 10 % on 1,50.
    EXPECT_EQ(teksty("CENANETTO"), (Teksty{"0,80", "1,35"}));
    EXPECT_EQ(teksty("NETTO"), (Teksty{"800,00", "337,50"}));
    EXPECT_EQ(tekst("SUMA_NETTO"), "1 137,50");
    EXPECT_EQ(teksty("VAT_STAWKA"), Teksty{"7"});
    EXPECT_EQ(teksty("VAT_VAT"), Teksty{"79,63"});
    EXPECT_EQ(tekst("SUMA_VAT_BRUTTO"), "1 217,13");
    EXPECT_EQ(teksty("POTRACENIE_OPIS"), (Teksty{"Potrącono na Fundusz Ochrony Rolnictwa:",
                                                 "Potrącono na Fundusz Promocji Ziarna Zbóż:",
                                                 "Kwota należności pozostała po potrąceniach:"}));
    EXPECT_EQ(teksty("POTRACENIE_KWOTA"), (Teksty{"0,68", "0,80", "1 215,65"}));
    // Packaging: 10 received and 4 issued at 0,50 add 3,00.
    EXPECT_EQ(tekst("SUMATOWAROW"), "1 217,13");
    EXPECT_EQ(tekst("OPAK_WARTOSC"), "3,00");
    EXPECT_EQ(tekst("DOZAPLATYSTR"), "DO ZAPŁATY: 1 218,65 zł");
    EXPECT_EQ(tekst("DOZAPLATYSLOWNIE").rfind("Słownie:", 0), 0u);
    EXPECT_EQ(pasma(), (Teksty{"NAGLOWEKFIRMY", "DANENAGLOWKOWE", "NAGLOWEKPOZYCJI", "POZYCJE",
                               "PODSUMOWANIE", "SEKCJAVAT", "PODSUMOWANIEVAT", "POTRACENIA",
                               "NAGLOWEKOPAKOWANPRE", "NAGLOWEKOPAKOWAN", "POZYCJAOPAKOWANIA",
                               "PODSUMOWANIEOPAKOWAN", "DOZAPLATY", "OSWIADCZENIE", "PODPISY"}));
}

// The buyer's statement, to the byte, against the golden file; the printout prints the same
// words (its text control wraps the lines).
TEST_F(FarmerInvoiceTest, BuyersStatementBytes) {
    const StatementParties parties{
        "Skup Zbóż Alfa Sp. z o.o.", "ul. Polna 5", "10-001 Olsztyn", "Jan Rolnik", "Wójtowo 12",
        "11-010 Barczewo",           80010112345,   "745-111-22-33"};
    const std::vector<Deduction> deductions = {
        {"Fundusz Ochrony Rolnictwa", Decimal::fromDouble(0.68, 2), Decimal::fromDouble(337.5, 2)},
        {"Fundusz Promocji Ziarna Zbóż", Decimal::fromDouble(0.80, 2),
         Decimal::fromDouble(1234.5, 2)}};
    const std::string statement =
        buyersStatement(parties, deductions, "Faktura VAT RR nr FR 3/07/2009", kLipiec);
    std::ifstream golden(
        std::string(QV_SOURCE_DIR) + "/tests/fixtures/farmer_eu_invoices/oswiadczenie_nabywcy.txt",
        std::ios::binary);
    std::stringstream expected;
    expected << golden.rdbuf();
    EXPECT_EQ(statement, expected.str());

    // Without a PESEL the farmer is named by his NIP.
    StatementParties withoutPesel = parties;
    withoutPesel.pesel = 0;
    EXPECT_NE(buyersStatement(withoutPesel, deductions, "Faktura VAT RR nr 1", kLipiec)
                  .find("Barczewo NIP 745-111-22-33 :"),
              std::string::npos);

    ASSERT_EQ(drukuj(700), temba::RequestCompleted);
    const auto words = [](const std::string& text) {
        std::istringstream in(text);
        std::vector<std::string> out;
        for (std::string word; in >> word;) {
            out.push_back(word);
        }
        return out;
    };
    std::vector<Deduction> printed = deductions;
    printed[1].base = Decimal::fromDouble(800, 2);
    EXPECT_EQ(words(statementOf(pages_)),
              words(buyersStatement(parties, printed, "Faktura VAT RR nr FR 3/07/2009", kLipiec)));
}

// Deductions apply from 1 July 2009; one fund closes "po potrąceniu:".
TEST_F(FarmerInvoiceTest, DeductionsFromTheFirstOfJuly2009) {
    struct Case {
        std::int32_t day;
        const char* removeFund;
        Teksty labels;
        const char* due;
    };
    const std::vector<Case> cases = {
        {kCzerwiec, "", {}, "DO ZAPŁATY: 1 220,13 zł"},
        {kLipiec,
         "2",
         {"Potrącono na Fundusz Promocji Ziarna Zbóż:",
          "Kwota należności pozostała po potrąceniu:"},
         "DO ZAPŁATY: 1 219,33 zł"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        sql("update DOKUMENT_HANDLOWY set DATA_WYSTAWIENIA=" + std::to_string(c.day) +
            " where ID_DOKUMENTU_HANDLOWEGO=700");
        if (*c.removeFund != '\0') {
            sql(std::string("delete from INTER_DOKH_FUNDUSZ_RR where ID_FPROM=") + c.removeFund);
        }
        pages_ = KeptPages{};
        EXPECT_EQ(drukuj(700), temba::RequestCompleted);
        EXPECT_EQ(teksty("POTRACENIE_OPIS"), c.labels);
        EXPECT_EQ(tekst("DOZAPLATYSTR"), c.due);
        EXPECT_EQ(teksty("OSWIADCZENIENABYWCY").size(), c.labels.empty() ? 0u : 1u);
    }
}

// Packaging received and issued at a price: the difference is added to the amount due.
TEST_F(FarmerInvoiceTest, PackagingValues) {
    sql("update INTER_DOKH_FUNDUSZ_RR set WARTOSC_POTRACENIA=0;"
        "insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, "
        "ID_DOK_HANDLOWEGO, ID_ARTYKULU, LP, ILOSC, JEDNOSTKA, PRZELICZNIK, KOD_VAT, CENA_NETTO, "
        "CENA_BRUTTO, RABAT, RABAT2, RODZAJ_ARTYKULU, OPAKOWANIA_PRZYJETO, OPAKOWANIA_WYDANO) "
        "values (1004, 900, 700, 203, 4, 0, 'szt', 1, '7', 1.00, 1.07, 0, 0, 'O', 2, 5)");
    EXPECT_EQ(drukuj(700), temba::RequestCompleted);
    EXPECT_EQ(teksty("OPAK_NAZWA"), (Teksty{"Skrzynka zwrotna", "Skrzyniopaleta"}));
    EXPECT_EQ(teksty("OPAK_PRZYJETO"), (Teksty{"10,0000", "2,0000"}));
    EXPECT_EQ(teksty("OPAK_WYDANO"), (Teksty{"4,0000", "5,0000"}));
    EXPECT_EQ(teksty("OPAK_WARTOSC"), (Teksty{"3,00", "-3,00"}));
    EXPECT_EQ(tekst("OPAK_SUMA_WARTOSC"), "0,00");
    EXPECT_EQ(tekst("DOZAPLATYSTR"), "DO ZAPŁATY: 1 217,13 zł");
}

// Everything paid in advance: nothing remains, in words "zero zł".
TEST_F(FarmerInvoiceTest, PaidInAdvanceLeavesZero) {
    sql("update DOKUMENT_HANDLOWY set ZAPLACONO=1218.65, ZALICZKI=200, FORMA_PLATNOSCI='gotówka', "
        "TERMIN_PLAT=DATA_WYSTAWIENIA where ID_DOKUMENTU_HANDLOWEGO=700");
    EXPECT_EQ(drukuj(700), temba::RequestCompleted);
    EXPECT_EQ(tekst("WPLATA_BIEZACA"), "1 018,65");
    EXPECT_EQ(tekst("ZALICZKI:2"), "200,00");
    EXPECT_EQ(tekst("POZOSTALO"), "0,00");
    EXPECT_EQ(tekst("POZOSTALO_SLOWNIE"), "zero zł");
    EXPECT_EQ(tekst("STRING136"), "Zapłacono gotówką");
}

// Gross basis: a line's net value comes from its rounded gross value.
TEST_F(FarmerInvoiceTest, GrossBasis) {
    sql("update DOKUMENT_HANDLOWY set BRUTTO_NETTO='Brutto' where ID_DOKUMENTU_HANDLOWEGO=700");
    EXPECT_EQ(drukuj(700), temba::RequestCompleted);
    EXPECT_EQ(teksty("NETTO"), (Teksty{"803,74", "338,79"}));
    EXPECT_EQ(tekst("SUMA_NETTO"), "1 142,53");
    EXPECT_EQ(teksty("VAT_VAT"), Teksty{"79,98"});
    EXPECT_EQ(tekst("SUMA_VAT_BRUTTO"), "1 222,50");
}

// The checks refuse before any page; the warehouse document's launch context.
TEST_F(FarmerInvoiceTest, RefusalsPrintNothing) {
    struct Case {
        const char* change;
        double document;
        const char* context;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"update DOKUMENT_HANDLOWY set MIEJSCE='' where ID_DOKUMENTU_HANDLOWEGO=700", 700, "",
         "Brak miejsca wystawienia faktury!"},
        {"update KONTRAHENT set NAZWA='Sprzedaż detaliczna' where ID_KONTRAHENTA=30", 700, "",
         "Prosze wypełnić dane kontrahenta!"},
        {"", 901, "QD_WZ",
         "Wybrany dokument magazynowy nie jest powiązany z żadnym dokumentem handlowym!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        sqlite_->executeNative("begin");
        if (*c.change != '\0') {
            sql(c.change);
        }
        temba::parametryRaportu().KONTEKST = std::string(c.context);
        pages_ = KeptPages{};
        EXPECT_EQ(drukuj(c.document, "answer\n"), temba::RequestCancelled);
        EXPECT_TRUE(pokazano(c.message));
        EXPECT_TRUE(pages_.pages.empty());
        sqlite_->executeNative("rollback");
    }
    temba::parametryRaportu().KONTEKST = std::string("QD_WZ");
    pages_ = KeptPages{};
    EXPECT_EQ(drukuj(900), temba::RequestCompleted);
    EXPECT_EQ(tekst("NAGLOWEKDOKUMENTU"), "Faktura VAT RR nr FR 3/07/2009");
}

// Mend: deductions that cannot be read stop the printout, rather than print too high an amount
// due: the driver's text, no pages, response 2.
TEST_F(FarmerInvoiceTest, FailedDeductionsStopThePrintout) {
    sql("drop view POTRACENIA_NA_FUNDUSZE_PR_ART_ROL_V");
    EXPECT_EQ(drukuj(700, "answer\n"), temba::RequestCancelled);
    EXPECT_TRUE(pokazano("POTRACENIA_NA_FUNDUSZE_PR_ART_ROL_V"));
    EXPECT_TRUE(pages_.pages.empty());
}

// The statements as the database receives them.
TEST(FarmerInvoiceSql, PositionStatements) {
    RrLinesQuery q;
    q.document = 700;
    q.priceGroup = 5;
    q.farmer = 30;
    q.contractorNames = true;
    q.drukujIKat = 1;
    const std::string names = rrLinesSql(q);
    EXPECT_NE(names.find("ci.ID_GRUPY=5and ci.SPRZEDAZ_ZAKUP=1) LEFT OUTER JOIN CENNIK_KONTRAHENTA "
                         "ck ON (ck.ID_ARTYKULU=a.id_artykulu and ck.ID_KONTRAHENTA=30 and "
                         "ck.SPRZEDAZ_ZAKUP=1) "),
              std::string::npos)
        << names;
    EXPECT_NE(names.find(" a.NAZWA2, p.OPIS, p.RABAT2,p.ID_POZ_DOK_MAG, p.nr_paczki from "),
              std::string::npos)
        << names;
    const std::string tail = "p.ID_DOK_HANDLOWEGO=700 order by id_poz_dok_mag";
    EXPECT_EQ(names.substr(names.size() - tail.size()), tail);
    q.contractorNames = false;
    q.merged = true;
    q.drukujIKat = 0;
    q.sortowanie = "wg indeksu handlowego";
    // Mend: a merged document sorted by a column it does not group by groups by it too.
    EXPECT_EQ(rrLinesSql(q),
              "select a.NAZWA, a.PKWIU, SUM(p.ILOSC/p.PRZELICZNIK), p.JEDNOSTKA, p.cena_netto, "
              "p.cena_brutto, p.RABAT, p.KOD_VAT, a.INDEKS_KATALOGOWY, a.NAZWA2, p.OPIS, "
              "p.RABAT2, MIN(p.ID_POZ_DOK_MAG) ID_POZ_DOK_MAG, p.nr_paczki from  "
              "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p, ARTYKUL a where p.ID_ARTYKULU=a.ID_ARTYKULU and "
              "p.RODZAJ_ARTYKULU<>'O' and p.ID_DOK_HANDLOWEGO=700 group by a.NAZWA, a.PKWIU, "
              "p.JEDNOSTKA, p.cena_netto, p.cena_brutto, p.RABAT, p.KOD_VAT, "
              "a.INDEKS_KATALOGOWY, a.NAZWA2, p.OPIS, p.RABAT2, p.nr_paczki , "
              "a.indeks_handlowy  order by a.indeks_handlowy,id_poz_dok_mag");
    // Sorted by what is grouped already: the group stays as it is.
    q.drukujIKat = 2;
    EXPECT_EQ(rrLinesSql(q).find(", a.indeks_handlowy "), std::string::npos);
}

// Merged positions: like lines print once with the summed quantity, also when sorted by an
// index the printout does not show.
TEST_F(FarmerInvoiceTest, MergedPositions) {
    sql("update DOKUMENT_HANDLOWY set GRUPOWANIE=1 where ID_DOKUMENTU_HANDLOWEGO=700;"
        "insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, "
        "ID_DOK_HANDLOWEGO, ID_ARTYKULU, LP, ILOSC, JEDNOSTKA, PRZELICZNIK, KOD_VAT, CENA_NETTO, "
        "CENA_BRUTTO, RABAT, RABAT2, RODZAJ_ARTYKULU, OPIS, NR_PACZKI) values "
        "(1005, 900, 700, 200, 5, 500, 'kg', 1, '7', 0.80, 0.86, 0, 0, 'T', '', 'P-17')");
    opcja("Sortowanie", "wg indeksu handlowego");
    EXPECT_EQ(drukuj(700), temba::RequestCompleted);
    EXPECT_EQ(teksty("TOWAR"), (Teksty{"Pszenica konsumpcyjna", "Rzepak ozimy"}));
    EXPECT_EQ(teksty("ILOSC"), (Teksty{"1500", "250"}));
    EXPECT_EQ(teksty("NETTO"), (Teksty{"1 200,00", "337,50"}));
}

// The position line: a long name on continuation lines of 40, the index under it in bold, the
// description, and a quantity longer than 7 characters in size 6, 15 lower.
TEST_F(FarmerInvoiceTest, PositionLine) {
    sql("update ARTYKUL set NAZWA='Pszenica konsumpcyjna klasy pierwszej z uprawy ekologicznej "
        "certyfikowanej w roku 2009 ze zbioru' where ID_ARTYKULU=200;"
        "update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set ILOSC=12345.6789, OPIS='suszona'||char(13)||"
        "char(10)||'do 14%' where ID_POZ_DOK_MAG=1001");
    opcja("DrukujIKat", "2");
    opcja("KolumnaBold", "3");
    EXPECT_EQ(drukuj(700), temba::RequestCompleted);
    EXPECT_EQ(teksty("TOWAR").front(), "Pszenica konsumpcyjna klasy pierwszej z");
    EXPECT_EQ(teksty("LINIAOPISU"),
              (Teksty{"uprawy ekologicznej certyfikowanej w", "roku 2009 ze zbioru", "  H-200",
                      "suszona do 14%", "  H-201"}));
    const auto linie = pages_.texts("LINIAOPISU");
    EXPECT_FALSE(linie[1].font.bold);
    EXPECT_TRUE(linie[2].font.bold);
    EXPECT_FALSE(linie[3].font.bold);
    const auto ilosci = pages_.texts("ILOSC");
    const auto jednostki = pages_.texts("JEDN");
    EXPECT_EQ(ilosci[0].text, "12345,6789");
    EXPECT_EQ(ilosci[0].font.points, 6);
    EXPECT_EQ(ilosci[0].at.y, jednostki[0].at.y + 15);
    EXPECT_EQ(ilosci[1].font.points, 8);
    EXPECT_EQ(ilosci[1].at.y, jednostki[1].at.y);
}

// The closing lists: serial codes numbered by their position, order numbers, the quantity
// specification by unit.
TEST_F(FarmerInvoiceTest, ClosingLists) {
    sql("insert into KOD_EGZEMPLARZA (ID_KODU, ID_POZYCJI_DOK_MAG, KOD_EGZEMPLARZA) values "
        "(1, 1002, 'RZ-2'), (2, 1002, 'RZ-1');"
        "insert into ZAMOWIENIE (ID_ZAMOWIENIA, NUMER, NR_ZAMOWIENIA_KLIENTA) values "
        "(40, 'ZD 1/2009', 'K/7');"
        "insert into TABELA_POWIAZAN_ZAMOWIEN (ID_ZAMOWIENIA, ID_POZYCJI_ZAMOWIENIA) values (40, "
        "400);"
        "update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set ID_POZ_ZAM=400 where ID_POZ_DOK_MAG=1001");
    opcja("DrukujKodyEgz", "1");
    opcja("DrukujSpecZamKli", "3");
    opcja("DrukujSpecIlosci", "1");
    opcja("DrukujDM", "1");
    EXPECT_EQ(drukuj(700), temba::RequestCompleted);
    EXPECT_EQ(teksty("DOKMAG"), Teksty{"PZ 3/07/2009 z dnia " +
                                       formatPicture(std::int64_t{kLipiec}, "@d17") + ", Skup"});
    EXPECT_EQ(teksty("KOL:NUMER"), Teksty{"2"});
    EXPECT_EQ(teksty("DUZYTEKST"), Teksty{"RZ-1,  RZ-2"});
    const Teksty zamowienia = teksty("LINIAOPISU:2");
    EXPECT_NE(std::find(zamowienia.begin(), zamowienia.end(), "          ZD 1/2009   K/7"),
              zamowienia.end());
    EXPECT_EQ(teksty("SPECILOSC_JEDNOSTKA"), (Teksty{"kg", "szt"}));
    EXPECT_EQ(teksty("SPECILOSC_ILOSC"), (Teksty{"1250", "0"}));
    EXPECT_EQ(tekst("SPECILOSC_SUMA"), "1250");
}

}  // namespace
}  // namespace qv::farmer_eu_invoices::testing

namespace qv::farmer_eu_invoices::testing {
namespace {

// The fast printout: the body from the paper's top and the footer up by twice the former
// margin; Arial 8 and Courier new 14, the amount due in Courier new 12; the title's and the
// payment stamp's frames hidden, the other frames turned into rules.
TEST_F(FarmerInvoiceTest, FastPrintoutRestyle) {
    sql("update DOKUMENT_HANDLOWY set FORMA_PLATNOSCI='przedpłata' where "
        "ID_DOKUMENTU_HANDLOWEGO=700");
    ASSERT_EQ(drukuj(700), temba::RequestCompleted);
    const auto graphic = pages_;
    pages_ = KeptPages{};
    temba::glo().DRUKUJTEKSTOWO = 1;
    app::outputState().GrafikaWWydrukuSzybkim = 1;
    ASSERT_EQ(drukuj(700), temba::RequestCompleted);
    const auto first = [](const KeptPages& p, std::string_view c) { return p.texts(c).front(); };
    EXPECT_EQ(first(graphic, "NAGLOWEKFIRMOWY").at.y - first(pages_, "NAGLOWEKFIRMOWY").at.y, 512);
    EXPECT_EQ(first(graphic, "STRING164").at.y - first(pages_, "STRING164").at.y, 2 * 512);
    EXPECT_EQ(first(pages_, "NAGLOWEKDOKUMENTU").font.face, "Courier new");
    EXPECT_EQ(first(pages_, "NAGLOWEKDOKUMENTU").font.points, 14);
    EXPECT_EQ(first(pages_, "D0").font.face, "Arial");
    EXPECT_EQ(first(pages_, "D0").font.points, 8);
    EXPECT_EQ(first(pages_, "DOZAPLATYSTR").font.face, "Courier new");
    EXPECT_EQ(first(pages_, "DOZAPLATYSTR").font.points, 12);
    EXPECT_EQ(first(pages_, "STRING136").text, "        Zapłacono");
    EXPECT_EQ(boxCount(graphic, "DANENAGLOWKOWE"), 3);
    EXPECT_EQ(boxCount(pages_, "DANENAGLOWKOWE"), 0);
    EXPECT_EQ(boxCount(graphic, "DOZAPLATY"), 2);
    EXPECT_EQ(boxCount(pages_, "DOZAPLATY"), 0);
}

// Text mode through TEXPRIN: each band handed over before it prints, 140 columns for the
// header and signature bands and 100 for the others, without flags; the column captions of
// the text form.
TEST_F(FarmerInvoiceTest, TextModeThroughTexprin) {
    siblings::clearSiblingCalls();
    siblings::clearTextAnswers();
    temba::glo().DRUKUJTEKSTOWO = 2;
    drukuj(700);
    std::vector<std::string> bands;
    for (const std::string& call : siblings::siblingCallTexts("TEXPRIN")) {
        if (call.rfind("ANALIZUJRAPORTTXT(", 0) == 0) {
            const auto comma = call.find(',');
            const auto second = call.find(',', comma + 1);
            const auto third = call.find(',', second + 1);
            EXPECT_EQ(third, std::string::npos) << "no flags: " << call;
            bands.push_back(call.substr(18, second - 18));
        }
    }
    EXPECT_EQ(bands, (Teksty{"NAGLOWEKFIRMY,140", "DANENAGLOWKOWE,140", "NAGLOWEKPOZYCJI,100",
                             "POZYCJE,100", "POZYCJE,100", "PODSUMOWANIE,100", "SEKCJAVAT,100",
                             "PODSUMOWANIEVAT,100", "POTRACENIA,100", "POTRACENIA,100",
                             "POTRACENIA,100", "NAGLOWEKOPAKOWANPRE,100", "NAGLOWEKOPAKOWAN,100",
                             "POZYCJAOPAKOWANIA,100", "PODSUMOWANIEOPAKOWAN,100", "DOZAPLATY,100",
                             "OSWIADCZENIE,100", "PODPISY,140"}));
    // The text shown carries the text form's column captions.
    ASSERT_EQ(shownTexts_.size(), 1u);
    const std::string shown = files::cp1250ToUtf8(shownTexts_.front());
    EXPECT_NE(shown.find("     Symbol"), std::string::npos) << shown;
    EXPECT_NE(shown.find("    Ilość"), std::string::npos) << shown;
    EXPECT_NE(shown.find("    Wartość"), std::string::npos) << shown;
}

// "DrukujIndKontr": the farmer's own purchase price list names the article first, then his
// group's; a sale-side name is not taken, and "wg nazwy" sorts by the name printed.
TEST_F(FarmerInvoiceTest, FarmersOwnArticleNames) {
    sql("insert into PARAMETR_KONFIGURACJI (ZAKRES, ID_UZYTKOWNIKA, KLUCZ, WARTOSC) values "
        "('s', 0, 'DrukujIndKontr', 'Tak');"
        "update KONTRAHENT set ID_GRUPY=3 where ID_KONTRAHENTA=30;"
        "insert into CENNIK_KONTRAHENTA (ID_CENNIKA, ID_KONTRAHENTA, ID_ARTYKULU, SPRZEDAZ_ZAKUP, "
        "NAZWA_ARTYKULU, INDEKS) values (1, 30, 201, 1, 'Agrorzepak', 'R-1'), "
        "(2, 30, 200, 0, 'Sprzedawana pszenica', 'S-1');"
        "insert into CENNIK_INDYWIDUALNY (ID_CENNIKA, ID_GRUPY, ID_ARTYKULU, SPRZEDAZ_ZAKUP, "
        "NAZWA_ARTYKULU, INDEKS) values (1, 3, 200, 1, 'Zboże grupy', 'G-1')");
    opcja("Sortowanie", "wg nazwy");
    opcja("DrukujIKat", "1");
    EXPECT_EQ(drukuj(700), temba::RequestCompleted);
    EXPECT_EQ(teksty("TOWAR"), (Teksty{"Agrorzepak", "Zboże grupy"}));
    EXPECT_EQ(teksty("LINIAOPISU"), (Teksty{"  R-1", "  G-1"}));
}

// The tax number a contractor prints with: the EU form with "VAT UE:", the REGON without one.
TEST(FarmerInvoiceParties, TaxIdRule) {
    struct Case {
        const char* nip;
        const char* country;
        const char* regon;
        bool eu;
        const char* number;
        const char* label;
    };
    const std::vector<Case> cases = {
        {"129274202", "DE", "", true, "DE129274202", "VAT UE:"},
        {"745-111-22-33", "PL", "", false, "745-111-22-33", "NIP:"},
        {"", "DE", "123456785", true, "123456785", "Regon:"},
        {"", "PL", "", false, "", "NIP:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const TaxId id = taxId(c.nip, c.country, c.regon, c.eu, "NIP:");
        EXPECT_EQ(id.number, c.number);
        EXPECT_EQ(id.label, c.label);
    }
}

}  // namespace
}  // namespace qv::farmer_eu_invoices::testing

namespace qv::farmer_eu_invoices::testing {
namespace {

// The farmer's other open documents: listed for a document in złoty, not for one in a
// currency.
TEST_F(FarmerInvoiceTest, OtherOpenDocuments) {
    sql("insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_TYPU, NUMER, "
        "DATA_WYSTAWIENIA, TERMIN_PLAT, ID_KONTRAHENTA, TYP_PLATNIKA, ID_PLATNIKA, "
        "WARTOSC_BRUTTO, POZOSTALO, RODZAJ_PLAT) values "
        "(701, 1, 10, 'FV 9/06/2009', 76100, 76114, 30, 'k', 30, 120.00, 45.50, 1), "
        "(702, 1, 10, 'FV 10/06/2009', 76101, 76110, 30, 'k', 30, 80.00, 20.00, 1), "
        "(703, 1, 10, 'FV 11/06/2009', 76102, 76112, 30, 'k', 30, 60.00, 0, 1)");
    opcja("DrukujNaleznosci", "1");
    EXPECT_EQ(drukuj(700), temba::RequestCompleted);
    EXPECT_EQ(teksty("NAL_NUMER"), (Teksty{"FV 10/06/2009", "FV 9/06/2009"}));
    EXPECT_EQ(tekst("NAL_SUMA"), "65,50");
    sql("update DOKUMENT_HANDLOWY set DOK_WAL=1, SYM_WAL='EUR' where ID_DOKUMENTU_HANDLOWEGO=700");
    pages_ = KeptPages{};
    EXPECT_EQ(drukuj(700), temba::RequestCompleted);
    EXPECT_TRUE(teksty("NAL_NUMER").empty());
}

}  // namespace
}  // namespace qv::farmer_eu_invoices::testing
