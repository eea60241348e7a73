// The cash and bank printouts from the host on a demo database: every report id and the
// payment order write a PDF with their own contents, and the cash report's base-currency cash
// state and the register's totals are the sqlite3 shell's sums over the same documents.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/host/run_program.h"
#include "tests/support/host_report_fixture.h"

namespace {

namespace fs = std::filesystem;
using qv::testing::contains;
using qv::testing::runProgram;
using Result = qv::testing::ProgramResult;

// The tests start real programs and compare what they print, so the sqlite3 and pdftotext commands
// must be available. The helpers are static, which lets lambdas without captures call shell.
class HostFinanceTest : public qv::testing::HostReportFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_host_finance_test"); }
    // The sqlite3 shell's answer (first line).
    static std::string shell(const std::string& sql) {
        // The statement travels as a single argument, so its quotes need no escaping. Output
        // without a line break is returned whole, and a NULL result comes back as an empty string.
        const Result result = runProgram({"sqlite3", database().string(), sql}, work_);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return result.out.substr(0, result.out.find('\n'));
    }
    // The text of the newest PDF in a folder.
    static std::string pdfText(const fs::path& folder) {
        fs::path newest;
        // The greatest file name wins, not the latest modification time, so "newest" relies on
        // names that sort in the order of writing. A folder that does not exist makes the iterator
        // throw, which fails the test.
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".pdf" &&
                (newest.empty() || entry.path().filename() > newest.filename())) {
                newest = entry.path();
            }
        }
        EXPECT_FALSE(newest.empty()) << folder;
        // The check above lets the test go on, so an empty path must not reach pdftotext. With
        // -layout the columns of a row stay on one text line, which amounts depends on; the final
        // "-" sends the text to standard output.
        return newest.empty()
                   ? std::string()
                   : runProgram({"pdftotext", "-layout", newest.string(), "-"}, work_).out;
    }
    static std::string run(const std::string& out, std::vector<std::string> arguments) {
        // Each call should name its own output folder: in a shared one, pdfText could pick up the
        // PDF of an earlier run.
        arguments.insert(arguments.end(), {"--db", database().string(), "--out",
                                           (work_ / out).string(), "--mode", "preview"});
        const Result result = host(arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err << result.out;
        return pdfText(work_ / out);
    }
};

// The amounts of a line that starts with `start`, as numbers.
std::vector<double> amounts(const std::string& text, const std::string& start) {
    std::vector<double> out;
    // Takes the first occurrence of the label, wherever it stands in its line, and reads up to the
    // line's end. A missing label gives an empty list, which callers catch by checking the size.
    const std::size_t at = text.find(start);
    if (at == std::string::npos) {
        return out;
    }
    const std::string line = text.substr(at, text.find('\n', at) - at);
    // An amount is digits, optionally in groups of three split by a plain space, then a comma and
    // two decimals. "PLN 1 234,56 -78,90" gives 1234.56 and -78.9: the space is removed and the
    // comma becomes the point that stod expects.
    static const std::regex money(R"((-?\d{1,3}(?: \d{3})*|\d+),(\d\d))");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), money);
         it != std::sregex_iterator(); ++it) {
        std::string whole = (*it)[1].str();
        whole.erase(std::remove(whole.begin(), whole.end(), ' '), whole.end());
        out.push_back(std::stod(whole + "." + (*it)[2].str()));
    }
    return out;
}

TEST_F(HostFinanceTest, EveryReportPrintsItsPdf) {
    // Ids are looked up by report number instead of being written into the test. The explicit
    // binary collation overrides the column's own, so the comparison is exact and the shell needs
    // no collation beyond its built-in ones.
    const std::string cashReport = shell(
        "select ID_RAPORTU_KB from RAPORT_KAS_BANK where (NUMER collate binary)='RKW 03/2025'");
    const std::string bankReport = shell(
        "select ID_RAPORTU_KB from RAPORT_KAS_BANK where (NUMER collate binary)='WBK 03/2025'");
    // Picks the lowest id, so the choice is repeatable when a report holds several documents of
    // that type. An empty currency counts as PLN here.
    const auto documentOf = [](const std::string& report, const std::string& signature) {
        return shell(
            "select min(d.ID_DOKUMENTU_FINANSOWEGO) from DOKUMENT_FINANSOWY d join "
            "TYP_DOKUMENTU_FINANSOWEGO t on t.ID_TYPU=d.ID_TYPU where d.ID_RAPORTU_KB=" +
            report + " and (t.SYGNATURA collate binary)='" + signature +
            "' and (d.SYM_WAL collate binary) in ('','PLN')");
    };
    const std::string desk =
        shell("select ID_RACHUNKU_KASY from RAPORT_KAS_BANK where ID_RAPORTU_KB=" + cashReport);
    struct Case {
        const char* out;
        std::vector<std::string> arguments;
        const char* shows;
    };
    // Building this list runs all the lookups before the first report is printed. Report 118 gets
    // the same desk both as its id and in its filter, so the two have to agree.
    const std::vector<Case> cases = {
        {"r111", {"report", "111", "--document", documentOf(cashReport, "KP")}, "DOWÓD WPŁATY"},
        {"r112",
         {"report", "112", "--document", documentOf(bankReport, "PW"), "--id-string", "PW"},
         "Polecenie przelewu / wpłata gotówkowa"},
        {"r113",
         {"report", "113", "--document", documentOf(bankReport, "K")},
         "Kompensata rozrachunków nr:"},
        {"r114",
         {"report", "114", "--context", "REJ_DOK", "--from", "2025-01-01", "--to", "2025-12-31"},
         "Rejestr dokumentów finansowych"},
        {"r115", {"report", "115", "--document", cashReport}, "RAPORT KASOWY OD DNIA"},
        {"r116", {"report", "116", "--document", bankReport}, "WYCIĄG OPERACJI BANKOWYCH"},
        {"r117",
         {"report", "117", "--document", documentOf(bankReport, "BP"), "--id-string", "BP"},
         "Dowód/pokwitowanie dla zleceniodawcy"},
        {"r118",
         {"report", "118", "--id-string", "k", "--id-long", desk, "--filter",
          "RAPKB:ID_RACHUNKU_KASY=" + desk},
         "Zestawienie dla waluty:PLN"},
    };
    for (const Case& c : cases) {
        // Failures raised inside run and pdfText do not say which report was being printed; the
        // trace adds the folder name. The loop goes on after a failure.
        SCOPED_TRACE(c.out);
        EXPECT_TRUE(contains(run(c.out, c.arguments), c.shows));
    }
}

TEST_F(HostFinanceTest, ThePaymentOrderCreatesAndPrintsItsDocument) {
    const std::string settlement = shell(
        "select min(ID_ROZRACHUNKU) from ROZRACHUNEK where ID_FIRMY=1 and "
        "(RODZAJ collate binary)='Z' and POZOSTALO>0 and (SYM_WAL collate binary) in "
        "('','PLN')");
    // Has to be read before the call, because the only sign of a new document is that the highest
    // id has changed.
    const std::string before =
        shell("select max(ID_DOKUMENTU_FINANSOWEGO) from DOKUMENT_FINANSOWY");
    const std::string text =
        run("call", {"call", "POLECENIEPRZELEWU", settlement, "--glo", "ID_KONTA_BANKOWEGO=1"});
    EXPECT_TRUE(contains(text, "Polecenie przelewu / wpłata gotówkowa"));
    EXPECT_NE(shell("select max(ID_DOKUMENTU_FINANSOWEGO) from DOKUMENT_FINANSOWY"), before);
    // The highest id now belongs to the new document, and exactly one row must link it to the
    // chosen settlement.
    EXPECT_EQ(shell("select count(*) from INTER_FIN_ROZRACH where ID_ROZRACHUNKU=" + settlement +
                    " and ID_DOKUMENTU_FINANSOWEGO=(select max(ID_DOKUMENTU_FINANSOWEGO) from "
                    "DOKUMENT_FINANSOWY)"),
              "1");
}

TEST_F(HostFinanceTest, TheCashStateAndTheRegisterAddUpAsTheShellDoes) {
    const std::string report = shell(
        "select ID_RAPORTU_KB from RAPORT_KAS_BANK where (NUMER collate binary)='RKW 04/2025'");
    const std::string text = run("state", {"report", "115", "--document", report});
    // The cut skips any "PLN " printed earlier in the report. If the heading is missing, substr
    // throws and the test fails there.
    const std::string state = text.substr(text.find("Stan kasy"));
    const std::vector<double> pln = amounts(state, "PLN ");
    // Guards the indexing below. Only the second and third amounts are compared with the database;
    // the first and last are merely counted.
    ASSERT_EQ(pln.size(), 4u) << state;
    const auto sum = [&](int sign) {
        // Rounding to two decimals in SQL puts the sum in the same form as the printed amount, so
        // a drift such as 0.30000000000000004 becomes 0.30. With no matching rows printf turns
        // NULL into 0.00, which stod can still read.
        return std::stod(
            shell("select printf('%.2f', sum(d.KWOTA)) from DOKUMENT_FINANSOWY d join "
                  "TYP_DOKUMENTU_FINANSOWEGO t on t.ID_TYPU=d.ID_TYPU where "
                  "d.ID_RAPORTU_KB=" +
                  report + " and t.ZNAK=" + std::to_string(sign) +
                  " and (d.SYM_WAL collate binary) in ('','PLN')"));
    };
    EXPECT_DOUBLE_EQ(pln[1], sum(1));
    EXPECT_DOUBLE_EQ(pln[2], sum(-1));

    const std::string reg = run("register", {"report", "114", "--context", "REJ_DOK", "--from",
                                             "2025-01-01", "--to", "2025-12-31"});
    const std::vector<double> totals = amounts(reg, "Bilans operacji:");
    // The failure message shows the last 2000 characters; the size test keeps the unsigned
    // subtraction from wrapping on a shorter text.
    ASSERT_EQ(totals.size(), 2u) << reg.substr(reg.size() > 2000 ? reg.size() - 2000 : 0);
    const auto registerSum = [&](int sign) {
        // The day numbers are the same range as --from and --to above, both ends included: 82183 -
        // 81819 + 1 = 365 days. Change them together. Unlike the cash state, this sum has no
        // currency condition, and documents whose ZNAK is neither 1 nor -1 fall in neither total.
        return std::stod(
            shell("select printf('%.2f', sum(d.KWOTA)) from DOKUMENT_FINANSOWY d join "
                  "TYP_DOKUMENTU_FINANSOWEGO t on t.ID_TYPU=d.ID_TYPU where d.ID_FIRMY=1 and "
                  "d.TRYBREJESTRACJI=0 and d.DATA between 81819 and 82183 and t.ZNAK=" +
                  std::to_string(sign)));
    };
    EXPECT_DOUBLE_EQ(totals[0], registerSum(1));
    EXPECT_DOUBLE_EQ(totals[1], registerSum(-1));
}

}  // namespace
