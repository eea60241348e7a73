// The receipt and issue histories' view of the positions and the state of deliveries' table
// function on the real schema: deliveries on net and gross documents, one in cartons of four,
// corrected in quantity, in price alone and in nothing, issued by registered and unregistered
// documents, with marks of two users.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "tests/platform/db/db_test_util.h"

namespace qv::db {
namespace {

using testing::readAll;
using testing::Rows;

// Net receipt PZ 1 (day 100, trade document 501): 11 article 1, 10 at 10.00 less 10% (stored
// POZ_KOREKTY 0, no converter); 12 article 2, 8 pieces in cartons of four at 40.00 a carton
// (its own trade document 502). Gross receipt PZ 2 (day 101): 21 article 1, 5 at 4.00 gross;
// 22 article 3, 3 at 2.46 gross. PZk 1 (day 102) raises 11 to 12 pieces (31); PZk 2 (day 103)
// changes 21's price to 4.50 gross and holds no quantity (41); PZk 3 (day 103) changes nothing
// of 22 (42). WZ 1 (day 104, registered) takes 4 from 11, 1 from 21 and 2 from the correction
// 31; WZ 2 (day 105, unregistered) holds 3 of 11; WZ 3 (day 200) takes 1 of 11; PZ 4 (day 300)
// is a later delivery.
constexpr const char* kFixture = R"sql(
insert into STAWKA_VAT (KOD_VAT, STAWKA) values ('23', 23), ('8', 8);
insert into ARTYKUL (ID_ARTYKULU, ID_MAGAZYNU, RODZAJ_ARTYKULU) values (1, 1, 'T'), (2, 1, 'T'),
  (3, 1, 'U');
insert into KONTRAHENT (ID_KONTRAHENTA, NAZWA, ID_KLASYFIKACJI, ID_GRUPY) values
  (1, 'Hurtownia', 7, 9);
insert into TYP_DOKUMENTU_MAGAZYNOWEGO (ID_TYPU, SYGNATURA) values (1, 'PZ'), (2, 'PZk'),
  (3, 'WZ');
insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, NUMER, DATA_WYSTAWIENIA) values
  (501, 'FZ 1/2026', 99), (502, 'FZ 2/2026', 98);
insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_MAGAZYNU, ID_TYPU, NUMER, DATA,
  ID_KONTRAHENTA, ID_DOKUMENTU_HANDLOWEGO, BRUTTO_NETTO, TRYBREJESTRACJI) values
  (1, 1, 1, 'PZ 1', 100, 1, 501, 'Netto', 0), (2, 1, 1, 'PZ 2', 101, null, 0, 'Brutto', 0),
  (3, 1, 2, 'PZk 1', 102, 1, 0, 'Netto', 0), (4, 1, 2, 'PZk 2', 103, null, 0, 'Brutto', 0),
  (5, 1, 2, 'PZk 3', 103, null, 0, 'Brutto', 0), (6, 1, 3, 'WZ 1', 104, null, 0, 'Netto', 0),
  (7, 1, 3, 'WZ 2', 105, null, 0, 'Netto', 1), (8, 1, 3, 'WZ 3', 200, null, 0, 'Netto', 0),
  (9, 1, 1, 'PZ 4', 300, null, 0, 'Netto', 0);
insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO,
  ID_DOK_HANDLOWEGO, ID_MAGAZYNU, ID_ARTYKULU, ILOSC, PRZELICZNIK, KOD_VAT, CENA_NETTO,
  CENA_BRUTTO, RABAT, RODZAJ_POZYCJI, RODZAJ_ARTYKULU, TRYBREJESTRACJI, POZ_KOREKTY,
  ID_POZ_KORYGOWANEJ, ID_POZ_ORYGINALNEJ) values
  (11, 1, null, 1, 1, 10, null, '23', 10.00, 12.30, -10, 'P', 'T', null, 0, 11, 11),
  (12, 1, 502, 1, 2, 8, 4, '8', 40.00, 43.20, null, 'P', null, 0, null, null, null),
  (21, 2, null, 1, 1, 5, 1, '8', 3.70, 4.00, 0, 'P', 'T', 0, null, 21, 21),
  (22, 2, null, 1, 3, 3, 1, '23', 2.00, 2.46, 0, 'P', 'U', 0, null, 22, 22),
  (31, 3, null, 1, 1, 12, 0, '23', 10.00, 12.30, -10, 'P', 'T', 0, 1, 11, 11),
  (41, 4, null, 1, 1, 0, 1, '8', 4.17, 4.50, 0, 'P', 'T', 0, 1, 21, 21),
  (42, 5, null, 1, 3, 3, 1, '23', 2.00, 2.46, 0, 'P', 'U', 0, 1, 22, 22),
  (61, 6, null, 1, 1, 4, 1, '23', 15.00, 18.45, 0, 'R', 'T', 0, null, 61, 61),
  (62, 6, null, 1, 1, 1, 1, '23', 15.00, 18.45, 0, 'R', 'T', 0, null, 62, 62),
  (63, 6, null, 1, 1, 2, 1, '23', 15.00, 18.45, 0, 'R', 'T', 0, null, 63, 63),
  (71, 7, null, 1, 1, 3, 1, '23', 15.00, 18.45, 0, 'R', 'T', null, null, 71, 71),
  (81, 8, null, 1, 1, 1, 1, '23', 15.00, 18.45, 0, 'R', 'T', 0, null, 81, 81),
  (91, 9, null, 1, 1, 1, 1, '23', 11.00, 13.53, 0, 'P', 'T', 0, null, 91, 91);
insert into TABELA_POWIAZAN_POZYCJI values (61, 11, 4), (62, 21, 1), (63, 31, 2), (71, 11, 3),
  (81, 11, 1);
insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) values (1, 1, 1), (1, 1, 4), (1, 2, 2),
  (10, 1, 2), (10, 2, 1), (1, 1, 3);
)sql";

class HistoryRoutines : public ::testing::Test {
  protected:
    void SetUp() override {
        db = SqliteConnection::open(":memory:");
        applySchema(*db);
        db->executeNative(kFixture);
    }
    Rows deliveries(const std::string& arguments) {
        return readAll(*db, "select * from QF_Func_RozchodyDostawArtykulow(" + arguments + ") t");
    }
    Rows ids(const std::string& arguments) {
        return readAll(
            *db, "select t.id_pozycji from QF_Func_RozchodyDostawArtykulow(" + arguments + ") t");
    }
    std::unique_ptr<SqliteConnection> db;
};

TEST_F(HistoryRoutines, PositionsPairWithWhatTheyCorrectAtTheirReportPrices) {
    EXPECT_EQ(
        readAll(*db,
                "select ID_POZ_DOK_MAG, POZ_KOREKTY, ID_POZ_KORYGOWANEJ, ID_POW_KOREKTY, "
                "ID_DOSTAWY, ILOSC, PRZELICZNIK, CENA_NETTO_RAP, CENA_BRUTTO_RAP, CENA_NETTO_R, "
                "CENA_BRUTTO_R, WYDANO, ID_DOK_HANDLOWEGO, DATA, TRYBREJESTRACJI, "
                "RODZAJ_ARTYKULU from A1_POZYCJA where ID_POZ_DOK_MAG in (11, 12, 31, 41, 42, 61, "
                "71) order by ID_POZ_DOK_MAG"),
        (Rows{// A stored 0 reads as no correction; the discount of 10% is in the prices; the
              // issued quantity counts the registered issues from the delivery and from its
              // correction, not the unregistered one.
              {"11", "<null>", "11", "11", "11", "10.0", "1", "9.0", "11.07", "9.0", "11.07", "7.0",
               "501", "100", "0", "T"},
              // Cartons of four: the per-unit prices are the carton's over four.
              {"12", "<null>", "12", "12", "12", "8.0", "4.0", "40.0", "43.2", "10.0", "10.8", "0",
               "502", "100", "0", "T"},
              {"31", "1", "11", "31", "11", "12.0", "1", "9.0", "11.07", "9.0", "11.07", "7.0",
               "<null>", "102", "0", "T"},
              // A correction of the price alone holds no quantity: it reads as its pair's.
              {"41", "1", "21", "41", "21", "5.0", "1.0", "4.17", "4.5", "4.17", "4.5", "1.0",
               "<null>", "103", "0", "T"},
              {"42", "1", "22", "42", "22", "3.0", "1.0", "2.0", "2.46", "2.0", "2.46", "0",
               "<null>", "103", "0", "U"},
              {"61", "<null>", "61", "61", "61", "4.0", "1.0", "15.0", "18.45", "15.0", "18.45",
               "0", "<null>", "104", "0", "T"},
              {"71", "<null>", "71", "71", "71", "3.0", "1.0", "15.0", "18.45", "15.0", "18.45",
               "0", "<null>", "105", "1", "T"}}));
    // Summed over a delivery's rows as the receipt history sums them, what is left is what was
    // received less what registered issues took.
    EXPECT_EQ(readAll(*db,
                      "select sum(case when r.POZ_KOREKTY is null then r.ILOSC - r.WYDANO else "
                      "r.ILOSC-r.WYDANO-pk.ILOSC+pk.WYDANO end) from A1_POZYCJA pk, A1_POZYCJA r "
                      "where r.ID_POZ_KORYGOWANEJ = pk.ID_POZ_DOK_MAG and r.ID_DOSTAWY = 11"),
              (Rows{{"5.0"}}));
}

TEST_F(HistoryRoutines, ReceiptHistoryTellsCorrectionsOfTheQuantityFromTheOthers) {
    EXPECT_EQ(
        readAll(*db,
                "select ID_POZ_DOK_MAG, NUMERDM, DATA_POZYCJI, SYGNATURA, NAZWA_KONTRAHENTA, "
                "ID_KLASYFIKACJI_KONTR, ID_GRUPY_KONTR, ID_DOKUMENTU_HANDLOWEGO, NUMERDH, "
                "DATA_DOKH, KOREKTA from HISTORIA_PRZYCHODOW order by ID_POZ_DOK_MAG"),
        (Rows{{"11", "PZ 1", "100", "PZ", "Hurtownia", "7", "9", "501", "FZ 1/2026", "99", "0"},
              {"12", "PZ 1", "100", "PZ", "Hurtownia", "7", "9", "502", "FZ 2/2026", "98", "0"},
              {"21", "PZ 2", "101", "PZ", "", "<null>", "<null>", "<null>", "", "0", "0"},
              {"22", "PZ 2", "101", "PZ", "", "<null>", "<null>", "<null>", "", "0", "0"},
              {"31", "PZk 1", "102", "PZk", "Hurtownia", "7", "9", "<null>", "", "0", "1"},
              {"41", "PZk 2", "103", "PZk", "", "<null>", "<null>", "<null>", "", "0", "2"},
              {"42", "PZk 3", "103", "PZk", "", "<null>", "<null>", "<null>", "", "0", "2"},
              {"91", "PZ 4", "300", "PZ", "", "<null>", "<null>", "<null>", "", "0", "0"}}));
}

// id, delivered, issued, reserved, last correction, net and gross price per storage unit, net
// value.
TEST_F(HistoryRoutines, DeliveriesUpToADayWithWhatWasIssuedAndReserved) {
    EXPECT_EQ(deliveries("0,1,0,150"),
              (Rows{// Issued by day 150: 4 from the delivery, 2 from its correction; WZ 3 comes
                    // later; the unregistered WZ 2 reserves 3.
                    {"11", "10.0", "6.0", "3.0", "PZk 1", "9.0", "11.07", "90.0"},
                    // round(8 / 4, 4) cartons at 40.00.
                    {"12", "8.0", "0.0", "0.0", "", "10.0", "10.8", "80.0"},
                    // A gross document: the net price and value through the VAT rule.
                    {"21", "5.0", "1.0", "0.0", "PZk 2", "3.7", "4.0", "18.52"},
                    {"22", "3.0", "0.0", "0.0", "PZk 3", "2.0", "2.46", "6.0"},
                    // Corrections: the change of the quantity and of the value.
                    {"31", "2.0", "0.0", "0.0", "", "9.0", "11.07", "18.0"},
                    {"41", "0.0", "0.0", "0.0", "", "4.17", "4.5", "2.31"},
                    {"42", "0.0", "0.0", "0.0", "", "2.0", "2.46", "0.0"}}));
    // Up to day 102: the first correction is the last one, the issues are still to come.
    EXPECT_EQ(
        deliveries("0,1,0,102").front(),
        (std::vector<std::string>{"11", "10.0", "0.0", "0.0", "PZk 1", "9.0", "11.07", "90.0"}));
    EXPECT_EQ(ids("0,1,101,103"), (Rows{{"21"}, {"22"}, {"31"}, {"41"}, {"42"}}));
}

TEST_F(HistoryRoutines, MarksOfTheUserChooseDocumentsOrArticles) {
    // User 1 marked PZ 1, PZk 1 and PZk 2 as documents and article 2; user 2 marked PZ 2 and
    // article 1. Another user's marks and marks of another usage do not count.
    EXPECT_EQ(ids("1,1,0,99999"), (Rows{{"11"}, {"12"}, {"31"}, {"41"}}));
    EXPECT_EQ(ids("1,2,0,99999"), (Rows{{"21"}, {"22"}}));
    EXPECT_EQ(ids("10,1,0,99999"), (Rows{{"12"}}));
    EXPECT_EQ(ids("10,2,0,99999"), (Rows{{"11"}, {"21"}, {"31"}, {"41"}, {"91"}}));
    EXPECT_TRUE(ids("1,3,0,99999").empty());
    // No other usage is a mode.
    EXPECT_TRUE(ids("5,1,0,99999").empty());
    EXPECT_EQ(ids("0,1,0,99999").size(), 8u);
}

// The join the state of deliveries makes, through the statement bridge.
TEST_F(HistoryRoutines, JoinsTheReceiptHistoryAsTheStateOfDeliveriesDoes) {
    EXPECT_EQ(readAll(*db,
                      "select h.numerdm, t.bylo, (t.bylo-t.wydano-t.zarezerwowano) as pozostalo "
                      "from HISTORIA_PRZYCHODOW h inner join QF_Func_RozchodyDostawArtykulow "
                      "(0,1,0,150) t on (h.id_poz_dok_mag=t.id_pozycji) where h.korekta <> 2 "
                      "and h.id_artykulu = 1 order by h.id_poz_dok_mag"),
              (Rows{{"PZ 1", "10.0", "1.0"}, {"PZ 2", "5.0", "4.0"}, {"PZk 1", "2.0", "2.0"}}));
}

}  // namespace
}  // namespace qv::db
