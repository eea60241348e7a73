// The user ranking (152), the staff turnover (153) and the users' activity register (151) from
// the host on the demo database, as a person runs them: variants with every kind chosen saved in
// the option windows (`quorvane options 152|153 --script`), `quorvane report 152|153 --from --to`
// to a PDF read by pdftotext, the grand totals
// ("Razem:") held against the counts and values recomputed by Python from the journal table and
// the documents themselves; `quorvane report 151 --context QF_AktywnoscRR` to its register.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/host_report_fixture.h"

namespace {

using qv::testing::contains;
using qv::testing::runProgram;

// The numbers on the grand total's line: count, net, gross.
std::vector<double> grandTotal(const std::string& text) {
    std::vector<double> found;
    static const std::regex line(R"((?:^|\n)\s*Razem:([^\n]*))");
    std::smatch match;
    if (!std::regex_search(text, match, line)) {
        return found;
    }
    const std::string numbers = match[1].str();
    static const std::regex number(R"((-?\d{1,3}(?: \d{3})*)(?:,(\d{2}))?)");
    for (auto it = std::sregex_iterator(numbers.begin(), numbers.end(), number);
         it != std::sregex_iterator(); ++it) {
        std::string whole = (*it)[1].str();
        whole.erase(std::remove(whole.begin(), whole.end(), ' '), whole.end());
        found.push_back(std::stod(whole + ((*it)[2].matched ? "." + (*it)[2].str() : "")));
    }
    return found;
}

class RankingHostTest : public qv::testing::HostReportFixture {
  protected:
    static void SetUpTestSuite() {
        openWork("qv_ranking_host_test");
        const std::string everyKind =
            "press ?PAR:MAGAZYNOWY\npress ?PAR:HANDLOWY\n"
            "press ?PAR:ZAMOWIENIE\npress ?PAR:FINANSOWY\n"
            "press ?PAR:ROZRACHUNEK\n";
        const std::string userKinds =
            everyKind + "press ?PAR:ZLECENIE\npress ?PAR:KONTRAHENT\npress ?PAR:ARTYKUL\n";
        saveVariant("152", "Każdy rodzaj", userKinds);
        saveVariant("152", "Każdy rodzaj wg aktualizacji", userKinds + "press ?DOD_AKT:Radio2\n");
        saveVariant("153", "Każdy dokument", everyKind);
    }

    // The report run with a saved variant over the dates; the PDF's text.
    static std::string printed(const std::string& id, const std::string& variant,
                               const std::string& out, const std::string& from,
                               const std::string& to) {
        const auto steps = script(
            out + ".txt", "choose ?NAZWA_WARIANTU \"" + variant + "\"\nkey F9\npress ?CLOSE\n");
        const auto run = report(
            id, "0", "preview", out,
            {"--from", from, "--to", to, "--glo", "ID_MAGAZYNU=1", "--script", steps.string()});
        EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
        return pdfText(work_ / out / "podglad-0001.pdf");
    }

    // What check_ranking_totals.py prints: count, net, gross.
    static std::vector<double> recomputed(const std::string& from, const std::string& to,
                                          const std::string& measure) {
        const auto python =
            runProgram({"python3", QV_SOURCE_DIR "/tests/host/check_ranking_totals.py",
                        database().string(), from, to, measure, "1"},
                       work_);
        EXPECT_EQ(python.exitCode, 0) << python.out << python.err;
        std::vector<double> values;
        std::istringstream lines(python.out);
        for (std::string key, value; lines >> key >> value;) {
            values.push_back(std::stod(value));
        }
        return values;
    }

    static void expectTotals(const std::string& text, const std::vector<double>& expected) {
        const std::vector<double> total = grandTotal(text);
        ASSERT_EQ(total.size(), 3u) << text;
        ASSERT_EQ(expected.size(), 3u);
        EXPECT_GT(expected[0], 0) << "the range has records";
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(total[i], expected[i], 0.005) << i << "\n" << text;
        }
    }
};

TEST_F(RankingHostTest, TheCreatorsCountsAndValues) {
    const std::string text = printed("152", "Każdy rodzaj", "created", "2026-01-01", "2026-06-30");
    EXPECT_TRUE(contains(text, "Ranking aktywności użytkowników")) << text;
    EXPECT_TRUE(contains(text, "Zapisy według daty utworzenia")) << text;
    EXPECT_TRUE(contains(text, "Razem dla użytkownika:")) << text;
    expectTotals(text, recomputed("2026-01-01", "2026-06-30", "d"));
}

TEST_F(RankingHostTest, TheLastModifiersCountsAndValues) {
    const std::string text =
        printed("152", "Każdy rodzaj wg aktualizacji", "modified", "2026-01-01", "2026-12-31");
    EXPECT_TRUE(contains(text, "Zapisy według daty ostatniej aktualizacji")) << text;
    expectTotals(text, recomputed("2026-01-01", "2026-12-31", "a"));
}

TEST_F(RankingHostTest, TheEmployeesTurnover) {
    const std::string text =
        printed("153", "Każdy dokument", "turnover", "2025-01-01", "2026-12-31");
    EXPECT_TRUE(contains(text, "Obroty pracowników")) << text;
    EXPECT_TRUE(contains(text, "Razem dla pracownika:")) << text;
    expectTotals(text, recomputed("2025-01-01", "2026-12-31", "t"));
}

TEST_F(RankingHostTest, TheActivityRegisterFromTheCatalogue) {
    const auto run =
        report("151", "0", "preview", "activity",
               {"--from", "2026-01-01", "--to", "2026-12-31", "--context", "QF_AktywnoscRR"});
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const std::string text = pdfText(work_ / "activity" / "podglad-0001.pdf");
    for (const char* caption : {"Rejestr aktywności użytkowników", "Identyfikator opisowy",
                                "Nazwa użytkownika", "Firma:", "Zakres dat:"}) {
        EXPECT_TRUE(contains(text, caption)) << caption << "\n" << text;
    }
    // Newest first: the first line is the company's latest entry of the year.
    const std::string latest = sqlite(
        "select substr(DATAICZAS, 1, 19) from AKTYWNOSC_UZYTKOWNIKA where ID_FIRMY = 1 "
        "and DATAICZAS < '2027' order by DATAICZAS desc");
    EXPECT_TRUE(contains(text, latest)) << latest << "\n" << text;
}

}  // namespace
