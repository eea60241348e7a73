// The server's VAT amount functions give what the run time's rule gives, on every rate of the
// rate table and on codes the table lacks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/vorrun/money.h"
#include "tests/platform/db/db_test_util.h"

namespace qv::db {
namespace {

using testing::readAll;
using testing::Rows;

// Runs the VAT gross and net functions twice, once through SQL on an in-memory database and once
// through the run time, and compares the results. Each test starts with its own database and rate
// table, which the run time reloads its rates after; a second test pins results to fixed texts.
class VatRoutines : public ::testing::Test {
  protected:
    void SetUp() override {
        db = SqliteConnection::open(":memory:");
        applySchema(*db);
        db->executeNative(
            "insert into STAWKA_VAT (KOD_VAT, STAWKA) values ('23', 23), ('8', 8), ('5', 5), "
            "('0', 0), ('zw', 0), ('np', null), ('22', 22), ('7', 7), ('3', 3), ('A', 23), "
            "('ue', 0), ('ulamek', 7.5)");
        // The connection is made current, with the rates already inserted, before the run time
        // reloads them; rates left from an earlier test would otherwise spoil the comparison.
        setCurrentConnection(db);
        vorrun::reloadVatRates();
    }
    void TearDown() override { setCurrentConnection(nullptr); }

    double server(const std::string& function, double amount, const std::string& code) {
        // std::to_string writes six decimals, enough for these amounts, which have at most four; a
        // finer one would reach the server rounded but the run time whole.
        const Rows rows = readAll(*db, "select dbo." + function + "(" + std::to_string(amount) +
                                           ", " + sqlText(code) + ")");
        return std::stod(rows.at(0).at(0));
    }
    static std::string sqlText(const std::string& text) { return "'" + text + "'"; }

    std::shared_ptr<SqliteConnection> db;
};

TEST_F(VatRoutines, ServerAmountsAreTheRunTimesOnEveryRate) {
    std::vector<std::string> codes;
    for (const auto& row : readAll(*db, "select KOD_VAT from STAWKA_VAT")) {
        codes.push_back(row.at(0));
    }
    // Codes the table lacks count by their number or as 0%; trailing blanks do not count.
    for (const char* code : {"15", "xx", "", "23 "}) {
        codes.push_back(code);
    }
    // Several products fall on half a grosz: 0.5 at 23% is 0.615, -1000.5 is -1230.615, and 2.675
    // is one already at 0%.
    const double amounts[] = {0,     0.01,   0.05,   0.5,     1,          12.35,  99.99,
                              100,   123,    10.01,  -45.67,  -0.05,      2.675,  1234567.89,
                              0.025, 333.33, 999.99, 13.5135, 1000000.01, -1000.5};
    for (const std::string& code : codes) {
        for (const double amount : amounts) {
            // Compared without a tolerance, so both sides must round to the very same double.
            EXPECT_EQ(server("QD_Func_ObliczBrutto", amount, code),
                      vorrun::OBLICZBRUTTO(amount, code))
                << amount << " '" << code << "'";
            EXPECT_EQ(server("QD_Func_ObliczNetto", amount, code),
                      vorrun::OBLICZNETTO(amount, code))
                << amount << " '" << code << "'";
        }
    }
}

TEST_F(VatRoutines, RoundsHalfAwayFromZeroToTheGrosz) {
    // Unrounded, 0.05 at 23% is 0.0615 and 20 / 1.08 is 18.5185. The null rate of 'np' counts as
    // 0%, the unlisted '15' as 15%, and a null amount stays null.
    EXPECT_EQ(
        readAll(*db,
                "select dbo.QD_Func_ObliczBrutto(100, '23'), dbo.QD_Func_ObliczNetto(123, "
                "'23'), dbo.QD_Func_ObliczBrutto(0.05, '23'), dbo.QD_Func_ObliczBrutto("
                "-0.05, '23'), dbo.QD_Func_ObliczNetto(20, '8'), dbo.QD_Func_ObliczBrutto("
                "10, 'ulamek'), dbo.QD_Func_ObliczBrutto(10, 'np'), "
                "dbo.QD_Func_ObliczBrutto(10, '15'), dbo.QD_Func_ObliczBrutto(null, '23')"),
        (Rows{{"123.0", "100.0", "0.06", "-0.06", "18.52", "10.75", "10.0", "11.5", "<null>"}}));
}

}  // namespace
}  // namespace qv::db
