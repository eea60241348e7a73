// The interest of a settlement as the database gives it, over a table of three rate periods:
// from day 1000 10 %, from day 1010 20 %, from day 1020 36.5 % a year (nothing before 1000).
// Each expected value is worked out by hand in the table.

#include <gtest/gtest.h>

#include <string>

#include "platform/db/interest_routines.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"

namespace qv::db {
namespace {

class InterestTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = SqliteConnection::open(":memory:");
        applySchema(*db_);
        db_->execute(
            "insert into TABELA_ODSETEK_STOPA (ID_TABELI, DATA_OD, STOPA) values (7, 1000, 10), "
            "(7, 1010, 20), (7, 1020, 36.5), (8, 1000, 99)");
        // Settlements: id, due date, remaining, remaining in the currency.
        db_->execute(
            "insert into ROZRACHUNEK (ID_ROZRACHUNKU, TERMIN_PLATNOSCI, POZOSTALO, POZOSTALO_WAL) "
            "values (1, 1030, 1000, 0), (2, 1000, 3650, 0), (3, 1009, 3650, 0), "
            "(4, 995, 1000, 0), (5, 1000, 1000, 0), (6, 1000, 430, 100), (7, 1000, 18.25, 0), "
            "(8, 1000, -18.25, 0), (9, 1000, 0, 0)");
        // Payments of settlement 5: on the due date (no interest) and after it; of settlement
        // 9 (paid in full late) in the currency as well.
        db_->execute(
            "insert into DOKUMENT_FINANSOWY (ID_DOKUMENTU_FINANSOWEGO, DATA) values (1, 1000), "
            "(2, 1012), (3, 1005)");
        db_->execute(
            "insert into INTER_FIN_ROZRACH (ID_POZYCJI, ID_DOKUMENTU_FINANSOWEGO, ID_ROZRACHUNKU, "
            "KWOTA, KWOTA_WAL) values (1, 1, 5, 730, 0), (2, 2, 5, 365, 0), (3, 3, 9, 730, 73)");
    }

    std::string interest(int settlement, int table, int day, int currency, int late) {
        auto cursor =
            db_->run("select dbo.QF_Func_PodajKwoteOdsetek(" + std::to_string(settlement) + "," +
                     std::to_string(table) + "," + std::to_string(day) + "," +
                     std::to_string(currency) + "," + std::to_string(late) + ")");
        EXPECT_TRUE(cursor->next());
        return cursor->text(0);
    }

    std::shared_ptr<SqliteConnection> db_;
};

TEST_F(InterestTest, ByRatePeriodsAndPayments) {
    struct Case {
        const char* what;
        int settlement, table, day, currency, late;
        const char* expected;
    } cases[] = {
        // Day 1030 is not after the due date 1030.
        {"nothing due yet", 1, 7, 1030, 0, 0, "0.0"},
        // Days 1001..1005 at 10: 3650 × 50 / 36500.
        {"one period", 2, 7, 1005, 0, 0, "5.0"},
        // Due 1009, day 1010: the one day lies in the second period, 3650 × 20 / 36500.
        {"due date on a period boundary", 3, 7, 1010, 0, 0, "2.0"},
        // 996..999 at 0, 1000..1009 10 × 10, 1010..1019 10 × 20, 1020..1025 6 × 36.5 = 519;
        // 1000 × 519 / 36500 = 14.219..
        {"three periods, the first days without a rate", 4, 7, 1025, 0, 0, "14.22"},
        // 1001..1009 9 × 10, 1010..1019 10 × 20, 1020 36.5 = 326.5; 1000 × 326.5 / 36500 =
        // 8.945..
        {"late payments left out", 5, 7, 1020, 0, 0, "8.95"},
        // Plus the payment of day 1012 (the one on the due date has none): 1001..1009 90,
        // 1010..1012 60 = 150; (326500 + 365 × 150) / 36500 = 10.445..
        {"late payments charged", 5, 7, 1020, 0, 1, "10.45"},
        // 430 × 50 / 36500 = 0.589..; in the currency 100 × 50 / 36500 = 0.136..
        {"base currency", 6, 7, 1005, 0, 0, "0.59"},
        {"settlement currency", 6, 7, 1005, 1, 0, "0.14"},
        // 18.25 × 10 / 36500 = 0.005 exactly: half a grosz goes away from zero.
        {"half a grosz", 7, 7, 1001, 0, 0, "0.01"},
        {"half a grosz below zero", 8, 7, 1001, 0, 0, "-0.01"},
        // Paid in full on day 1005: only the payment counts, 730 × 50 / 36500 and in the
        // currency 73 × 50 / 36500 = 0.1.
        {"paid in full late", 9, 7, 1020, 0, 1, "1.0"},
        {"paid in full late, currency", 9, 7, 1020, 1, 1, "0.1"},
        {"table without periods", 2, 99, 1005, 0, 0, "0.0"},
        {"settlement that does not exist", 77, 7, 1005, 0, 1, "0.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(interest(c.settlement, c.table, c.day, c.currency, c.late), c.expected) << c.what;
    }
}

TEST(SumOfRates, CountsTheDaysOfEachPeriod) {
    const std::vector<RatePeriod> periods = {{1000, Decimal(10)}, {1010, Decimal(20)}};
    EXPECT_EQ(sumOfRates(periods, 1005, 1005).toPlainString(), "0");
    EXPECT_EQ(sumOfRates(periods, 1005, 1004).toPlainString(), "0");
    EXPECT_EQ(sumOfRates(periods, 990, 1000).toPlainString(), "10");
    EXPECT_EQ(sumOfRates(periods, 1008, 1011).toPlainString(), "50");
}

}  // namespace
}  // namespace qv::db
