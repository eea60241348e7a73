// The VAT registers run from the host on the demo database, as a person runs them: reports 10
// and 9 by the standard and (GLO:MP 1) the cash method give non-empty PDFs, and the net of
// "RAZEM" read back with pdftotext equals a plain SQLite sum over the same documents.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/db/sqlite_connection.h"
#include "tests/host/run_program.h"
#include "tests/support/host_report_fixture.h"

namespace {

namespace fs = std::filesystem;
using qv::testing::runProgram;

// March 2026, the month of the registers' cases.
constexpr const char* kFrom = "2026-03-01";
constexpr const char* kTo = "2026-03-31";
constexpr int S = 82243;  // 1 March 2026
constexpr int E = 82273;  // 31 March 2026

class HostRegistersTest : public qv::testing::HostReportFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_host_registers"); }

    // Runs the report from the registers' place (without --context the host finds it in the
    // catalogue and says so); the net of its "RAZEM" line (the text of the first page that has
    // it).
    static double razem(const std::string& report, bool mp, const std::string& name,
                        bool givenContext = true) {
        const fs::path out = work_ / name;
        std::vector<std::string> words = {"report", report,      "--db", database().string(),
                                          "--from", kFrom,       "--to", kTo,
                                          "--out",  out.string()};
        if (givenContext) {
            words.insert(words.end(), {"--context", "REJ_DOK"});
        }
        if (mp) {
            words.insert(words.end(), {"--glo", "GLO:MP=1"});
        }
        const auto result = host(words);
        EXPECT_EQ(result.exitCode, 0) << result.out;
        EXPECT_EQ(result.out.find("Launch context: REJ_DOK (the report's first place in the "
                                  "catalogue)\n") != std::string::npos,
                  !givenContext)
            << result.out;
        const fs::path pdf = out / "podglad-0001.pdf";
        EXPECT_TRUE(fs::exists(pdf)) << result.out;
        const std::string text = runProgram({"pdftotext", "-layout", pdf.string(), "-"}, work_).out;
        std::smatch match;
        const std::regex total(R"(RAZEM\s+(-?\d{1,3}(?: \d{3})*,\d{2}))");
        if (!std::regex_search(text, match, total)) {
            ADD_FAILURE() << "no RAZEM in\n" << text;
            return 0;
        }
        std::string number;
        for (char c : match[1].str()) {
            if (c == ',') {
                number += '.';
            } else if (c != ' ') {
                number += c;
            }
        }
        return std::stod(number);
    }

    // A sum straight from the tables with SQLite itself (the bridge is not asked).
    static double sum(const std::string& where) {
        auto db = qv::db::SqliteConnection::open(database().string());
        const std::string sql =
            "select total(d.WARTOSC_NETTO) from DOKUMENT_HANDLOWY d where d.ID_FIRMY = 1 and "
            "exists (select 1 from INTER_DOKH_VAT v where v.ID_DOKUMENTU_HANDLOWEGO = "
            "d.ID_DOKUMENTU_HANDLOWEGO) and exists (select 1 from KONTRAHENT k where "
            "k.ID_KONTRAHENTA = d.ID_PLATNIKA) and " +
            where;
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db->handle(), sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db->handle());
        double value = 0;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            value = sqlite3_column_double(statement, 0);
        }
        sqlite3_finalize(statement);
        return value;
    }
};

const std::string s = std::to_string(S);
const std::string e = std::to_string(E);

// The demo's variants of both registers take every warehouse.
TEST_F(HostRegistersTest, SalesRegisterTotalIsTheSumOfItsDocuments) {
    const double expected =
        sum("(d.TYP_DOKUMENTU = 's' or d.ID_TYPU in (select ID_TYPU from "
            "TYP_DOKUMENTU_HANDLOWEGO where SYGNATURA = 'FZUE' and ID_FIRMY = 1)) and "
            "d.TRYBREJESTRACJI not in (1, 2, 4, 10) and ((d.TRYBREJESTRACJI <> 3 and "
            "d.DATA_WYSTAWIENIA between " +
            s + " and " + e + ") or (d.TRYBREJESTRACJI = 3 and d.DATA_SPRZEDAZY between " + s +
            " and " + e + "))");
    ASSERT_NE(expected, 0);
    EXPECT_NEAR(razem("10", false, "sprzedaz"), expected, 0.005);
    // Without --context the register runs from its catalogue place, over the same period.
    EXPECT_NEAR(razem("10", false, "sprzedaz_z_katalogu", false), expected, 0.005);
}

TEST_F(HostRegistersTest, PurchaseRegisterTotalIsTheSumOfItsDocuments) {
    const double expected = sum(
        "d.TYP_DOKUMENTU = 'z' and d.TRYBREJESTRACJI = 0 and d.DATA_WPLYWU between " +
        std::to_string(S - 91) + " and " + e + " and ((d.MP = 0 and d.DATA_WPLYWU between " + s +
        " and " + e + ") or (d.MP = 1 and d.ROZLICZONY = 1 and d.DATA_OST_ROZLICZENIA between " +
        s + " and " + e + ") or (d.MP = 1 and d.ROZLICZONY = 0 and " + e +
        " - d.DATA_WPLYWU > 90))");
    ASSERT_NE(expected, 0);
    EXPECT_NEAR(razem("9", false, "zakup"), expected, 0.005);
}

TEST_F(HostRegistersTest, PurchaseRegisterByTheCashMethodTakesTheSettledDocuments) {
    const double expected =
        sum("d.TYP_DOKUMENTU = 'z' and d.TRYBREJESTRACJI = 0 and d.ROZLICZONY = 1 and "
            "d.DATA_OST_ROZLICZENIA between " +
            s + " and " + e);
    ASSERT_NE(expected, 0);
    EXPECT_NEAR(razem("9", true, "zakup_mp"), expected, 0.005);
}

TEST_F(HostRegistersTest, SalesRegisterByTheCashMethodPrintsThePeriodsPart) {
    // The whole net of the documents that can have a part in March bounds the parts.
    const double whole =
        sum("d.TYP_DOKUMENTU = 's' and d.TRYBREJESTRACJI not in (1, 2, 4, 10) and "
            "d.DATA_WYSTAWIENIA between " +
            std::to_string(S - 91) + " and " + e);
    const double part = razem("10", true, "sprzedaz_mp");
    EXPECT_GT(part, 0);
    EXPECT_LE(part, whole);
}

}  // namespace
