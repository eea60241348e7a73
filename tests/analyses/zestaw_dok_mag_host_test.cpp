// The register of issue documents from the host on the demo database: `quorvane report 24
// --context ANAL_SPRZ` prints the year 2026 of warehouse 1 with the demo's saved variant (by
// date, a service sale's profit its net value) to PDF; the totals line (read by pdftotext) and
// the number of lines are held against a recomputation from the document positions and their
// delivery links in Python, apart from the database's views.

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

// 1 January and 31 December 2026 as day numbers.
constexpr int kOd = 82184;
constexpr int kDo = 82548;

// The amounts (two decimals, blanks between thousands) of the line that holds the caption, as
// plain text ("12345.67").
std::vector<std::string> amountsAfter(const std::string& text, const std::string& caption) {
    std::vector<std::string> out;
    const std::size_t at = text.find(caption);
    if (at == std::string::npos) {
        return out;
    }
    const std::string line = text.substr(at, text.find('\n', at) - at);
    static const std::regex amount(R"((-?\d{1,3}(?: \d{3})*),(\d{2}))");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), amount);
         it != std::sregex_iterator(); ++it) {
        std::string whole = (*it)[1].str();
        whole.erase(std::remove(whole.begin(), whole.end(), ' '), whole.end());
        out.push_back(whole + "." + (*it)[2].str());
    }
    return out;
}

// The highest running number of the document lines.
int lastLine(const std::string& text) {
    static const std::regex line(R"(^\s+(\d+) \S+ \S+\s+\d\d\.\d\d\.\d{4})");
    int last = 0;
    std::istringstream lines(text);
    for (std::string l; std::getline(lines, l);) {
        std::smatch match;
        if (std::regex_search(l, match, line)) {
            last = std::max(last, std::stoi(match[1].str()));
        }
    }
    return last;
}

class ZestawDokMagHostTest : public qv::testing::HostReportFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_zestaw_dok_mag_host_test"); }

    // What check_issue_register.py prints, by key.
    static std::string recomputed(const std::string& key) {
        const auto python =
            runProgram({"python3", QV_SOURCE_DIR "/tests/analyses/check_issue_register.py",
                        database().string(), "1", std::to_string(kOd), std::to_string(kDo), "1"},
                       work_);
        EXPECT_EQ(python.exitCode, 0) << python.out << python.err;
        std::istringstream lines(python.out);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind(key + " ", 0) == 0) {
                return line.substr(key.size() + 1);
            }
        }
        return {};
    }
};

TEST_F(ZestawDokMagHostTest, TheTotalsAreTheSumsOfThePositionsAndTheirDeliveries) {
    const auto run =
        report("24", "0", "preview", "rejestr",
               {"--glo", "ID_MAGAZYNU=1", "--context", "ANAL_SPRZ", "--from", "2026-01-01", "--to",
                "2026-12-31", "--script",
                script("choose-24.txt",
                       "choose ?NAZWA_WARIANTU \"Wg daty dokumentu\"\nkey F9\npress ?CLOSE\n")
                    .string()});
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const std::string text = pdfText(work_ / "rejestr" / "podglad-0001.pdf");
    ASSERT_TRUE(contains(text, "Rejestr dokumentów rozchodowych")) << text;
    EXPECT_TRUE(contains(text, "Wg daty dokumentu")) << text;
    EXPECT_TRUE(contains(text, "Wydrukowano z programu Tovarix dla Windows (wersja ")) << text;

    const std::vector<std::string> totals = amountsAfter(text, "PODSUMOWANIE");
    ASSERT_EQ(totals.size(), 9u) << text;  // eight values and the margin
    const char* keys[] = {"zakup",     "netto_r0", "brutto_r0", "netto_r1",
                          "brutto_r1", "netto_r2", "brutto_r2", "zysk"};
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(totals[i], recomputed(keys[i]));
    }
    EXPECT_NE(recomputed("zakup"), "0.00") << "the year has priced deliveries";
    EXPECT_EQ(std::to_string(lastLine(text)), recomputed("dokumenty")) << text;
}

}  // namespace
