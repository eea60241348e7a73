// The stock level report's server functions on the real schema: an article's multi-level
// category name and its deliveries on a day, on an article received twice (the second delivery
// corrected in price), issued from both and received once more later, beside receipts of another
// warehouse.

#include <gtest/gtest.h>

#include <string>

#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "tests/platform/db/db_test_util.h"

namespace qv::db {
namespace {

using testing::readAll;
using testing::Rows;

// Article 1 is kept in warehouse 1 and stands in the category "Soki" (30) of the tree
// "Spożywcze" (10) > "Napoje" (20) > "Soki"; article 2 has no tree category. Receipts 11 (10
// at 2.00, day 100) and 21 (5 at 3.00, day 101), the price correction 25 of 21 (day 102) and
// the quantity correction 26 of 21 ('R', day 104), the issue 31 (12, day 103) taken 10 from 11
// and 2 from 21, the receipt 41 of warehouse 2 and the receipt 51 of day 200.
constexpr const char* kFixture = R"sql(
insert into STAWKA_VAT (KOD_VAT, STAWKA) values ('23', 23), ('8', 8);
insert into KATEGORIA_ARTYKULU (ID_KATEGORII, ID_FIRMY, ID_NADRZEDNEJ, NAZWA) values
  (10, 1, 0, 'Spożywcze'), (20, 1, 10, 'Napoje'), (30, 1, 20, 'Soki');
insert into ARTYKUL (ID_ARTYKULU, ID_MAGAZYNU, ID_KATEGORII_TREE) values (1, 1, 30), (2, 1, null);
insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_MAGAZYNU, NUMER, DATA) values
  (1, 1, 'PZ 1/01/2026', 100), (2, 1, 'PZ 2/01/2026', 101), (3, 1, 'WZ 1/01/2026', 103),
  (4, 2, 'PZ 1/02/2026', 101), (5, 1, 'PZ 3/01/2026', 200), (6, 1, 'PZk 1/01/2026', 102),
  (7, 1, 'PZk 2/01/2026', 104);
insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, ID_MAGAZYNU,
  ID_ARTYKULU, ILOSC, KOD_VAT, CENA_ZAKUPU, RODZAJ_POZYCJI, POZ_KOREKTY, ID_POZ_KORYGOWANEJ) values
  (11, 1, 1, 1, 10, '23', 2.00, 'P', 0, 11), (21, 2, 1, 1, 5, '8', 3.00, 'P', null, null),
  (25, 6, 1, 1, 0, '8', 2.80, 'P', 1, 21), (26, 7, 1, 1, 1, '8', 2.80, 'R', 1, 21),
  (31, 3, 1, 1, 12, '23', 2.50, 'R', 0, 31), (41, 4, 2, 1, 7, '23', 9.00, 'P', 0, 41),
  (51, 5, 1, 1, 4, '23', 4.00, 'P', 0, 51);
insert into TABELA_POWIAZAN_POZYCJI values (31, 11, 10), (31, 21, 2);
)sql";

class StockRoutines : public ::testing::Test {
  protected:
    void SetUp() override {
        db = SqliteConnection::open(":memory:");
        applySchema(*db);
        db->executeNative(kFixture);
    }
    Rows deliveries(int day) {
        return readAll(*db,
                       "select * from dbo.QF_Func_RozchodyDostaw(1," + std::to_string(day) + ")");
    }
    std::unique_ptr<SqliteConnection> db;
};

TEST_F(StockRoutines, TreeNameIsThePathFromTheRoot) {
    EXPECT_EQ(readAll(*db, "select dbo.QF_Func_PodajNazweDrzewiastaArt(1,0)"),
              (Rows{{"Spożywcze / Napoje / Soki"}}));
    for (const char* article : {"2", "99"}) {
        EXPECT_EQ(readAll(*db, std::string("select dbo.QF_Func_PodajNazweDrzewiastaArt(") +
                                   article + ",0)"),
                  (Rows{{""}}))
            << article;
    }
    // A loop in the tree stops at the depth limit instead of running on.
    db->executeNative("update KATEGORIA_ARTYKULU set ID_NADRZEDNEJ = 30 where ID_KATEGORII = 10");
    EXPECT_FALSE(readAll(*db, "select dbo.QF_Func_PodajNazweDrzewiastaArt(1,0)").empty());
}

// By position, as the report reads them: id, flag, last correction's document, number, its
// number, day, received, issued by the day, net value, net and gross price.
TEST_F(StockRoutines, DeliveriesOnADayInTheirOrder) {
    EXPECT_EQ(
        deliveries(150),
        (Rows{{"11", "1", "0", "PZ 1/01/2026", "", "100", "10.0", "10.0", "20.0", "2.0", "2.46"},
              {"21", "0", "7", "PZ 2/01/2026", "PZk 2/01/2026", "101", "5.0", "2.0", "15.0", "3.0",
               "3.24"},
              {"25", "2", "0", "PZk 1/01/2026", "", "102", "0.0", "0.0", "0.0", "2.8", "3.02"}}));
    // Before the issue and the corrections: both deliveries whole, nothing issued.
    EXPECT_EQ(
        deliveries(101),
        (Rows{{"11", "0", "0", "PZ 1/01/2026", "", "100", "10.0", "0.0", "20.0", "2.0", "2.46"},
              {"21", "0", "0", "PZ 2/01/2026", "", "101", "5.0", "0.0", "15.0", "3.0", "3.24"}}));
    EXPECT_EQ(deliveries(200).size(), 4u);
    EXPECT_TRUE(deliveries(99).empty());
    EXPECT_TRUE(readAll(*db, "select * from dbo.QF_Func_RozchodyDostaw(2,150)").empty());
}

}  // namespace
}  // namespace qv::db
