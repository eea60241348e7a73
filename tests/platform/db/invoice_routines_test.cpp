// The server routines the VAT invoice printout calls, on the embedded database with its real
// schema: the receipt printed as an invoice (QD_Faktura_Pre), the barcode in the position's
// unit, the waste-management cost and the lots of a position, each also through the texts the
// printout runs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

#include <filesystem>
#include <latch>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "tests/platform/db/db_test_util.h"

namespace qv::db {
namespace {

using testing::readAll;
using testing::Rows;

// Days: 81880 = 3 March 2025, 81897 = 20 March 2025, 81910 = 2 April 2025, 81948 = 10 May
// 2025.
constexpr const char* kFixture = R"sql(
insert into STAWKA_VAT values ('23', 23, 'VAT 23%', 1), ('8', 8, 'VAT 8%', 1),
  ('zw', 0, 'zwolniony', 1);
insert into TYP_DOKUMENTU_HANDLOWEGO values (1, 1, 'FV', 'Faktura VAT', 's', 0),
  (5, 1, 'PR', 'Paragon', 's', 0), (6, 2, 'PR', 'Paragon', 's', 0), (7, 2, 'FV', 'Faktura', 's', 0);
insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_TYPU, NUMER, NUMER_PARAGONU,
  MIEJSCE, DATA_WYSTAWIENIA, DATA_SPRZEDAZY) values
  (10, 1, 1, 'FV 3/03/2025', null, 'Kraków', 81880, 81880),
  (11, 1, 5, 'FV 7/03/2025', 'PR 2/03/2025', 'Kraków', 81881, 81881),
  (12, 1, 1, 'FV 12/02/2025', null, 'Kraków', 81870, 81870),
  (13, 1, 1, 'FV 10/03/2024', null, 'Kraków', 81500, 81500),
  (14, 1, 1, 'FV 3a/03/2025', null, 'Kraków', 81882, 81882),
  (15, 1, 1, 'FVX 20/03/2025', null, 'Kraków', 81882, 81882),
  (16, 2, 7, 'FV 99/03/2025', null, 'Gdańsk', 81882, 81882),
  (20, 1, 5, 'PR 5/03/2025', null, 'Kraków', 81885, 81885),
  (21, 1, 5, 'PR 1/04/2025', '  ', 'Kraków', 81910, 81910),
  (22, 2, 6, 'PR 1/03/2025', null, 'Gdańsk', 81885, 81885),
  (23, 1, 5, 'PR 6/03/2025', null, 'Kraków', 81886, 81886),
  (24, 1, 5, ' ', null, 'Kraków', 81886, 81886),
  (25, 1, 1, 'FV 2147483647/05/2025', null, 'Kraków', 81948, 81948);
insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, NAZWA, NAZWA2, PKWIU, JEDNOSTKA, KOD_KRESKOWY,
  CENA_KGO, NAZWA_CERTYFIKATU, JED_WAGI, WAGA) values
  (1, 1, 'Pralka', '', '27.51.11', 'szt', '5901234123457', 12.34, '', 'kg', 60),
  (2, 1, 'Kabel', '', '', 'm ', '5900000000017', null, '', '', 0),
  (3, 1, 'Czajnik', '', '', 'SZT', '', 0.125, '', '', 0);
insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_HANDLOWEGO, ID_ARTYKULU,
  ILOSC, JEDNOSTKA, PRZELICZNIK, KOD_VAT, CENA_NETTO, CENA_BRUTTO, RABAT, WARTOSC_NETTO,
  WARTOSC_BRUTTO, RODZAJ_ARTYKULU, RODZAJ_POZYCJI, OPIS, NR_SERII, DATA_WAZNOSCI) values
  (500, 30, 1, 2, 'szt', 1, '23', 1000, 1230, 0, 2000, 2460, 'T', 'R', '', 'L2503123', 81950),
  (501, 30, 1, 12, 'opak', 6, '8', 6000, 6480, 0, 12000, 12960, 'T', 'R', '', 'S-1', 0),
  (502, 30, 2, 5, 'M', 1, '23', 2, 2.46, 0, 10, 12.3, 'T', 'R', '', '', 0),
  (503, 30, 3, 1, 'szt', 1, 'zw', 50, 50, 0, 50, 50, 'T', 'R', '', null, 81990),
  (504, 30, 1, 1, 'szt', null, '23', 1000, 1230, 0, 1000, 1230, 'T', 'R', '', '', null),
  (510, 0, 1, 100, 'szt', 1, '23', 800, 984, 0, 80000, 98400, 'T', 'P', '', 'PZ-7', 81960),
  (520, 31, 1, 1, 'szt', 1, '23', 1000, 1230, 0, 1000, 1230, 'T', 'R', '', '', 0),
  (521, 31, 1, 3, 'szt', 1, '23', 1000, 1230, 0, 3000, 3690, 'T', 'R', '', '', 0),
  (522, 31, 1, 1, 'szt', 1, '23', 0, 0, 0, 0, 0, 'O', 'R', '', '', 0);
)sql";

// Each test gets its own in-memory database with the schema and kFixture, so numbers handed out in
// one test do not reach another. Within a test the calls share that database and build on each
// other: the order of the statements decides which number comes next.
class InvoiceRoutines : public ::testing::Test {
  protected:
    // The schema has to come first, because kFixture inserts into its tables, including
    // TYP_DOKUMENTU_HANDLOWEGO, which has no column list and so relies on the column order of the
    // schema.
    void SetUp() override {
        db = SqliteConnection::open(":memory:");
        applySchema(*db);
        db->executeNative(kFixture);
    }
    // Returns the row the call answers with: document number, place, receipt number. Only
    // document, company and day vary; the third and fifth arguments stay at 1 and 5.
    Rows fakturaPre(int document, int company, int day) {
        return readAll(*db, "Call QD_Faktura_Pre (" + std::to_string(document) + "," +
                                std::to_string(company) + ",1," + std::to_string(day) + ",5)");
    }
    // Reads the table itself rather than a routine's answer, so a test can tell what was written
    // from what was only returned. A null column reads as "<null>".
    Rows stored(int document) {
        return readAll(*db,
                       "select NUMER, NUMER_PARAGONU, DATA_WYSTAWIENIA from DOKUMENT_HANDLOWY "
                       "where ID_DOKUMENTU_HANDLOWEGO=" +
                           std::to_string(document));
    }
    // The in-memory database lives only as long as this connection.
    std::unique_ptr<SqliteConnection> db;
};

// The order of the calls matters: document 20 takes 8 (7 + 1), and only because that is stored
// does document 23 get 9. Document 21 is asked for on an April day and so opens another series.
TEST_F(InvoiceRoutines, FakturaPreNumbersAReceiptOnceInTheFvSeriesOfItsMonth) {
    // The highest March number of company 1 is 7, held by a receipt printed before; February,
    // 2024, "3a", "FVX" and company 2 do not count.
    EXPECT_EQ(fakturaPre(20, 1, 81897), (Rows{{"FV 8/03/2025", "Kraków", "PR 5/03/2025"}}));
    // The receipt's old number has moved to NUMER_PARAGONU, the new one stands in NUMER, and the
    // issue date went from 81885 to the day asked for, 81897.
    EXPECT_EQ(stored(20), (Rows{{"FV 8/03/2025", "PR 5/03/2025", "81897"}}));
    // Printed again (another day asked): nothing changes.
    EXPECT_EQ(fakturaPre(20, 1, 81910), (Rows{{"FV 8/03/2025", "Kraków", "PR 5/03/2025"}}));
    // The second call asked for 81910, a day in April. Neither the date nor the March number
    // follows it, since the document already has its invoice number.
    EXPECT_EQ(stored(20), (Rows{{"FV 8/03/2025", "PR 5/03/2025", "81897"}}));
    // The next receipt of the month follows it.
    EXPECT_EQ(fakturaPre(23, 1, 81886), (Rows{{"FV 9/03/2025", "Kraków", "PR 6/03/2025"}}));
    // A blank receipt number counts as none; April starts at 1.
    EXPECT_EQ(fakturaPre(21, 1, 81910), (Rows{{"FV 1/04/2025", "Kraków", "PR 1/04/2025"}}));
}

// Document 11 is of a receipt type but already holds both numbers; document 10 is of an invoice
// type and has no receipt number. Both are answered with what is stored.
TEST_F(InvoiceRoutines, FakturaPreLeavesOtherDocumentsAsTheyAre) {
    const struct {
        const char* what;
        int document;
        Rows expected;
    } cases[] = {
        {"a receipt with its invoice number", 11, {{"FV 7/03/2025", "Kraków", "PR 2/03/2025"}}},
        {"an invoice", 10, {{"FV 3/03/2025", "Kraków", "<null>"}}},
    };
    // The day asked for, 81897, differs from the stored dates 81880 and 81881, so a call that
    // rewrote only the date would show up too.
    for (const auto& c : cases) {
        // Taken before the call, so the comparison covers the number, the receipt number and the
        // date without spelling them out for each case.
        const Rows before = stored(c.document);
        EXPECT_EQ(fakturaPre(c.document, 1, 81897), c.expected) << c.what;
        EXPECT_EQ(stored(c.document), before) << c.what;
    }
}

// The cases run one after another on the same database. Three of them aim at document 20 and rely
// on the earlier refusals having left it an unnumbered receipt. Day 81948 falls in May 2025, where
// document 25 already holds 2147483647, the largest 32-bit int, so there is no next number. The id
// 2147483648 is one past that limit.
TEST_F(InvoiceRoutines, FakturaPreRefusesWhatItCannotNumber) {
    const struct {
        const char* what;
        const char* sql;
        // A part of the message that must occur in it, not the whole text.
        const char* error;
    } cases[] = {
        {"no such document", "Call QD_Faktura_Pre (99,1,1,81897,5)", "does not exist"},
        {"a receipt of another company", "Call QD_Faktura_Pre (22,1,1,81897,5)",
         "does not belong to company 1"},
        {"a receipt without a number", "Call QD_Faktura_Pre (24,1,1,81897,5)", "has no number"},
        {"a month whose series is used up", "Call QD_Faktura_Pre (20,1,1,81948,5)",
         "has no number left"},
        {"a missing argument", "Call QD_Faktura_Pre (20,1,1,81897)", "expects 5 parameters"},
        {"an id past int", "Call QD_Faktura_Pre (20,1,1,81897,2147483648)", "overflow"},
    };
    for (const auto& c : cases) {
        try {
            readAll(*db, c.sql);
            // Reached only when the call did not throw; without it a routine that accepted the
            // call would pass unnoticed.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Error& e) {
            // The message is searched, not compared, so its wording around the expected part may
            // change. An exception of another type is not caught here and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
    // A refusal must leave nothing half done: number, receipt number and date are those of the
    // fixture, also for document 20 after its three refused calls.
    EXPECT_EQ(stored(22), (Rows{{"PR 1/03/2025", "<null>", "81885"}}));
    EXPECT_EQ(stored(20), (Rows{{"PR 5/03/2025", "<null>", "81885"}}));
    EXPECT_EQ(stored(24), (Rows{{" ", "<null>", "81886"}}));
}

// Here the month comes from the document's own issue date, as the call takes no day. The steps
// depend on each other: document 14 gets 8 only because document 10 took 7 just before.
TEST_F(InvoiceRoutines, ReceiptNumberIsTheNextOfTheCompanysPrSeriesOfTheMonth) {
    // The routine answers with no rows, so its effect has to be read back with stored().
    const auto nadaj = [&](int document) {
        return readAll(*db, "call QZ_NadajNumerParagonu(" + std::to_string(document) + ")");
    };
    // March of company 1: receipts PR 5 and PR 6, and PR 2 held as an invoice's receipt number.
    EXPECT_EQ(nadaj(10), Rows{});
    // The highest number in use is 6, from document 23, so the next is 7. The invoice's own number
    // and date stay as they were.
    EXPECT_EQ(stored(10), (Rows{{"FV 3/03/2025", "PR 7/03/2025", "81880"}}));
    // A blank receipt number counts as none; the next one follows.
    db->executeNative(
        "update DOKUMENT_HANDLOWY set NUMER_PARAGONU='  ' where "
        "ID_DOKUMENTU_HANDLOWEGO=14");
    nadaj(14);
    EXPECT_EQ(stored(14), (Rows{{"FV 3a/03/2025", "PR 8/03/2025", "81882"}}));
    // February has none yet; company 2 counts its own.
    nadaj(12);
    // Day 81870 lies in February 2025, so the March numbers 7 and 8 given above do not count and
    // the series starts at 1.
    EXPECT_EQ(stored(12), (Rows{{"FV 12/02/2025", "PR 1/02/2025", "81870"}}));
    nadaj(16);
    // Company 2 has only PR 1/03/2025, on document 22, hence 2, although company 1 has reached 8
    // in the same month.
    EXPECT_EQ(stored(16), (Rows{{"FV 99/03/2025", "PR 2/03/2025", "81882"}}));
    // Numbered once: called again, nothing changes; a receipt and a document with its receipt
    // number stay as they are.
    for (int document : {10, 20, 11}) {
        // Document 10 was numbered at the start of this test, 20 is a receipt itself, and 11 came
        // with PR 2/03/2025 in the fixture.
        const Rows before = stored(document);
        nadaj(document);
        EXPECT_EQ(stored(document), before) << document;
    }
}

// An unknown document and a missing argument must both raise an Error instead of passing silently
// as a call that numbers nothing.
TEST_F(InvoiceRoutines, ReceiptNumberRefusals) {
    const struct {
        const char* sql;
        const char* error;
    } cases[] = {
        {"call QZ_NadajNumerParagonu(99)", "does not exist"},
        {"call QZ_NadajNumerParagonu()", "expects 1 parameters"},
    };
    for (const auto& c : cases) {
        try {
            readAll(*db, c.sql);
            ADD_FAILURE() << c.sql << ": no error";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

// Trailing blanks are covered on both sides: the argument 'SZT  ' meets the stored 'szt', and the
// argument 'm' meets the stored 'm '. An unknown article and a null unit give an empty text, not
// null. The doubled quote is one quote inside the literal, so the unit sz't reaches the function
// whole and matches nothing.
TEST_F(InvoiceRoutines, BarcodeOnlyInTheArticlesOwnUnit) {
    // Case and trailing blanks of the unit do not matter; a package has no code of its own.
    EXPECT_EQ(
        readAll(*db,
                "select dbo.QF_Func_PobierzKodKresArt(1,'szt'), "
                "dbo.QF_Func_PobierzKodKresArt(1,'SZT  '), "
                "dbo.QF_Func_PobierzKodKresArt(1,'opak'), "
                "dbo.QF_Func_PobierzKodKresArt(2,'m'), dbo.QF_Func_PobierzKodKresArt(9,'szt'), "
                "dbo.QF_Func_PobierzKodKresArt(1,null), "
                "dbo.QF_Func_PobierzKodKresArt(1,'sz''t')"),
        (Rows{{"5901234123457", "5901234123457", "", "5900000000017", "", "", ""}}));
}

// The view gives the quantity in the position's unit: position 501 stores 12 with a converter of 6
// and reads 2.0, while its prices and values come out as stored. Its unit 'opak' is not the
// article's, so the index is empty; position 502 in 'M' still finds the code of the article kept
// in 'm '.
TEST_F(InvoiceRoutines, PositionStatementWithTheBarcodeIndex) {
    // The invoice's position statement with the barcode as the index column.
    EXPECT_EQ(
        readAll(*db,
                "select a.NAZWA,p.opis, pf.ilosc, p.JEDNOSTKA,pf.cena_netto,pf.cena_brutto, "
                "pf.RABAT, p.KOD_VAT, dbo.QF_Func_PobierzKodKresArt(a.id_artykulu,p.JEDNOSTKA), "
                "a.NAZWA2, a.PKWIU, 0,p.ID_POZ_DOK_MAG , p.data_waznosci, p.nr_serii, "
                "pf.wartosc_netto,pf.wartosc_brutto,pf.wartosc_netto,pf.wartosc_brutto,"
                "a.nazwa_certyfikatu,a.jed_wagi,a.waga from POZYCJA_DOKUMENTU_MAGAZYNOWEGO "
                "p,pozycja_faktury_v pf, ARTYKUL a where p.ID_ARTYKULU=a.ID_ARTYKULU and  "
                "p.id_poz_dok_mag=pf.id_poz_dok_mag and p.RODZAJ_ARTYKULU<>'O' and "
                "p.ID_DOK_HANDLOWEGO=30 and p.id_poz_dok_mag<=502 order by "
                "p.id_poz_dok_mag"),
        (Rows{
            {"Pralka",        "",       "2.0",      "szt", "1000.0", "1230.0", "0.0",      "23",
             "5901234123457", "",       "27.51.11", "0",   "500",    "81950",  "L2503123", "2000.0",
             "2460.0",        "2000.0", "2460.0",   "",    "kg",     "60.0"},
            {"Pralka",  "",        "2.0",      "opak", "6000.0", "6480.0", "0.0", "8",
             "",        "",        "27.51.11", "0",    "501",    "0",      "S-1", "12000.0",
             "12960.0", "12000.0", "12960.0",  "",     "kg",     "60.0"},
            {"Kabel",         "",     "5.0",  "M", "2.0", "2.46", "0.0", "23",
             "5900000000017", "",     "",     "0", "502", "0",    "",    "10.0",
             "12.3",          "10.0", "12.3", "",  "",    "0.0"}}));
}

// Positions 520 and 521 agree in every grouped column and merge: 1 + 3 = 4 pieces, 1000 + 3000 =
// 4000 net, 1230 + 3690 = 4920 gross. Position 522 has the article kind 'O' and is filtered out;
// with its price of 0 it would otherwise form a second row.
TEST_F(InvoiceRoutines, GroupedPositionStatementWithTheBarcodeIndex) {
    // Grouped, the barcode expression is one of the grouped columns.
    EXPECT_EQ(
        readAll(*db,
                "select a.NAZWA,p.opis, sum(pf.ilosc), p.JEDNOSTKA,pf.cena_netto,pf.cena_brutto, "
                "pf.RABAT, p.KOD_VAT, dbo.QF_Func_PobierzKodKresArt(a.id_artykulu,p.JEDNOSTKA), "
                "a.NAZWA2, a.PKWIU, 0,0 , p.data_waznosci, p.nr_serii, "
                "sum(pf.wartosc_netto),sum(pf.wartosc_brutto),sum(pf.wartosc_netto),"
                "sum(pf.wartosc_brutto),a.nazwa_certyfikatu,a.jed_wagi,a.waga from "
                "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p,pozycja_faktury_v pf, ARTYKUL a where "
                "p.ID_ARTYKULU=a.ID_ARTYKULU and  p.id_poz_dok_mag=pf.id_poz_dok_mag and "
                "p.RODZAJ_ARTYKULU<>'O' and p.ID_DOK_HANDLOWEGO=31 group by a.NAZWA, "
                "a.PKWIU,p.JEDNOSTKA,pf.cena_netto,pf.cena_brutto, pf.RABAT, p.KOD_VAT, "
                "dbo.QF_Func_PobierzKodKresArt(a.id_artykulu,p.JEDNOSTKA), a.NAZWA2, p.OPIS, "
                "p.data_waznosci, p.nr_serii,a.nazwa_certyfikatu,a.jed_wagi,a.waga"),
        (Rows{{"Pralka",        "",       "4.0",      "szt", "1000.0", "1230.0", "0.0", "23",
               "5901234123457", "",       "27.51.11", "0",   "0",      "0",      "",    "4000.0",
               "4920.0",        "4000.0", "4920.0",   "",    "kg",     "60.0"}}));
}

// The cost is the article's CENA_KGO times the position's converter, and gross adds the position's
// VAT rate. For 501: 12.34 * 6 = 74.04 net, and 74.04 * 1.08 = 79.9632 gives 79.96 gross. For 500:
// 12.34 * 1.23 = 15.1782 gives 15.18. The position's quantity plays no part: 500 holds 2 pieces
// and still shows the cost of one. A missing cost or position gives 0.0, not null.
TEST_F(InvoiceRoutines, WasteCostPerUnitOfThePosition) {
    const struct {
        const char* what;
        int position;
        const char* net;
        const char* gross;
    } cases[] = {
        {"the article's unit, 23%", 500, "12.34", "15.18"},
        {"a package of 6, 8%", 501, "74.04", "79.96"},
        {"an article without the cost", 502, "0.0", "0.0"},
        {"half a grosz rounds up, exempt rate", 503, "0.13", "0.13"},
        {"no conversion given counts as 1", 504, "12.34", "15.18"},
        {"no such position", 999, "0.0", "0.0"},
    };
    for (const auto& c : cases) {
        // The printout's text: the position id and the document's price basis.
        const std::string id = std::to_string(c.position);
        EXPECT_EQ(readAll(*db, "select dbo.QF_Func_PodajCeneKGO(" + id + ",'Netto')"),
                  (Rows{{c.net}}))
            << c.what;
        EXPECT_EQ(readAll(*db, "select dbo.QF_Func_PodajCeneKGO(" + id + ",'Brutto')"),
                  (Rows{{c.gross}}))
            << c.what;
    }
}

// The first argument is an issue position, the second a receipt position, and 0 stands for none.
// Position 501 shows 12 / 6 = 2.0 packages. Position 502 has an empty serial and expiry 0, which
// yields no row at all, while 503 has only an expiry and keeps its null serial.
TEST_F(InvoiceRoutines, LotsOfAPosition) {
    const struct {
        const char* what;
        const char* arguments;
        Rows expected;
    } cases[] = {
        {"serial and expiry", "500,0", {{"L2503123", "81950", "2.0"}}},
        {"quantity in the position's unit", "501,0", {{"S-1", "0", "2.0"}}},
        {"neither: no row", "502,0", {}},
        {"expiry only", "503,0", {{"<null>", "81990", "1.0"}}},
        {"a receipt position", "0,510", {{"PZ-7", "81960", "100.0"}}},
        {"the issue position wins", "500,510", {{"L2503123", "81950", "2.0"}}},
        {"no position", "0,0", {}},
        {"no such position", "999,0", {}},
    };
    for (const auto& c : cases) {
        // The printout's text, two blanks and the blank before the parenthesis included.
        EXPECT_EQ(readAll(*db, std::string("select * from  "
                                           "dbo.QF_Func_PodajNrSeriiDateWaznosciPozRozch (") +
                                   c.arguments + ")"),
                  c.expected)
            << c.what;
    }
}

// Four receipts numbered at once, each on a connection of its own, while another writer holds
// the database: every one waits for the writer instead of failing with "database is locked",
// and no two share a number.
TEST(InvoiceRoutinesAtOnce, ReceiptsNumberedTogetherWaitAndNeverShareANumber) {
    // A file is needed because each connection to ":memory:" would get a database of its own. The
    // process id keeps test processes running side by side apart.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("qv_receipts_" + std::to_string(getpid()) + ".db");
    // A file left by an earlier run under the same process id would already hold the schema and
    // rows. Removing a file that is not there is no error.
    std::filesystem::remove(file);
    {
        // The block closes this connection before the writer and the threads open theirs.
        auto setup = SqliteConnection::open(file.string());
        applySchema(*setup);
        setup->executeNative(kFixture);
        // A fourth March invoice of company 1 without a receipt number, next to 10, 14 and 15 of
        // the fixture.
        setup->executeNative(
            "insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_TYPU, NUMER, "
            "MIEJSCE, DATA_WYSTAWIENIA, DATA_SPRZEDAZY) values (26, 1, 1, 'FV 30/03/2025', "
            "'Kraków', 81883, 81883)");
    }
    auto writer = SqliteConnection::open(file.string());
    // "begin immediate" takes SQLite's write lock at once, without a write of its own. It has to
    // be held before the first thread starts, or a numbering run could finish without meeting it.
    writer->executeNative("begin immediate");

    // All four belong to company 1 and to March 2025, so they compete for the same series.
    const std::vector<int> documents = {10, 14, 15, 26};
    // One slot per thread, sized beforehand: each thread writes only its own, and they are read
    // after the joins, so no lock is needed.
    std::vector<std::string> failures(documents.size());
    std::latch started(static_cast<std::ptrdiff_t>(documents.size()));
    std::vector<std::thread> threads;
    for (std::size_t k = 0; k < documents.size(); ++k) {
        // k is captured by value because the loop goes on changing it; everything else is captured
        // by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, k] {
            auto db = SqliteConnection::open(file.string());
            // Counted after the connection is open and before the call, so the main thread knows
            // that every thread is about to number its document.
            started.count_down();
            try {
                readAll(*db, "call QZ_NadajNumerParagonu(" + std::to_string(documents[k]) + ")");
            } catch (const Error& error) {
                // Kept for the main thread to check; an exception leaving the thread function
                // would end the whole program.
                failures[k] = error.what();
            }
        });
    }
    // The latch tells only that the threads are at their calls, not inside them; the pause that
    // follows gives them time to run into the lock.
    started.wait();
    // The numbering runs meet the writer; it finishes while they wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Must come before the joins: the threads wait for the lock this connection holds, and joining
    // first would leave them waiting for it in vain.
    writer->executeNative("commit");
    for (std::thread& thread : threads) {
        thread.join();
    }
    // A set, because which document gets which number depends on the order the threads get the
    // lock. A number given twice would collapse into one entry and leave fewer than four.
    std::set<std::string> numbers;
    for (std::size_t k = 0; k < documents.size(); ++k) {
        EXPECT_EQ(failures[k], "") << documents[k];
        // The writer's transaction has ended, so this reads what the other connections committed.
        numbers.insert(readAll(*writer,
                               "select NUMER_PARAGONU from DOKUMENT_HANDLOWY where "
                               "ID_DOKUMENTU_HANDLOWEGO=" +
                                   std::to_string(documents[k]))
                           .at(0)
                           .at(0));
    }
    // The fixture's highest March receipt number of company 1 is 6, so four runs must use exactly
    // 7 to 10, with no gap.
    EXPECT_EQ(numbers, (std::set<std::string>{"PR 7/03/2025", "PR 8/03/2025", "PR 9/03/2025",
                                              "PR 10/03/2025"}));
    // The last connection is closed before its file is removed.
    writer.reset();
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace qv::db
