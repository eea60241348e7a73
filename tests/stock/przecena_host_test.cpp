// The price-change protocol from the host on the demo database, as a person runs it:
// `quorvane report 190 --document <id>` to a PDF read by pdftotext, its "Razem:" totals held
// against the sums over PRZECENA_POZ_V recomputed by Python's sqlite3, and a variant saved by
// `quorvane options 190 --script` that the next report prints with.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/run_program.h"
#include "tests/support/host_report_fixture.h"

namespace qv::stock {
namespace {

namespace fs = std::filesystem;
using qv::testing::contains;
using qv::testing::runProgram;

// The amounts of money on the line of the text that holds the caption, in order.
std::vector<double> amountsAfter(const std::string& text, const std::string& caption) {
    std::vector<double> found;
    const std::size_t at = text.find(caption);
    if (at == std::string::npos) {
        return found;
    }
    const std::string line = text.substr(at, text.find('\n', at) - at);
    static const std::regex money(R"((-?)(\d{1,3}(?: \d{3})*),(\d\d))");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), money);
         it != std::sregex_iterator(); ++it) {
        std::string whole = (*it)[2].str();
        whole.erase(std::remove(whole.begin(), whole.end(), ' '), whole.end());
        found.push_back(std::stod((*it)[1].str() + whole + "." + (*it)[3].str()));
    }
    return found;
}

class PrzecenaHostTest : public qv::testing::HostReportFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_przecena_host_test"); }

    // The three totals check_przecena_totals.py computes, and the number of lines counted.
    static std::vector<double> recomputed(const std::vector<std::string>& arguments) {
        std::vector<std::string> command = {
            "python3", QV_SOURCE_DIR "/tests/stock/check_przecena_totals.py", database().string()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        const auto python = runProgram(command, work_);
        EXPECT_EQ(python.exitCode, 0) << python.out << python.err;
        std::map<std::string, double> values;
        std::istringstream lines(python.out);
        for (std::string key, value; lines >> key >> value;) {
            values[key] = std::stod(value);
        }
        EXPECT_GT(values["lines"], 0) << "the price change has lines";
        return {values["przed"], values["po"], values["roznica"]};
    }
    // The protocol's pages as text, printed with the variant of that name chosen in the print
    // window (none: as the print window opens).
    static std::string pages(const std::string& change, const std::string& out,
                             const std::string& variant = {}) {
        std::vector<std::string> more;
        if (!variant.empty()) {
            more = {"--script",
                    script("choose-" + out + ".txt",
                           "choose ?NAZWA_WARIANTU \"" + variant + "\"\nkey F9\npress ?CLOSE\n")
                        .string()};
        }
        const auto run = report("190", change, "preview", out, more);
        EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
        const fs::path pdf = work_ / out / "podglad-0001.pdf";
        EXPECT_TRUE(fs::exists(pdf)) << run.out;
        return pdfText(pdf);
    }
};

// The demo's first price change: every price list at net prices; the totals equal Python's sums
// over every line of the change.
TEST_F(PrzecenaHostTest, TotalsEqualTheSumsOverTheLines) {
    const std::string change = sqlite("select min(ID_PRZECENY) from PRZECENA");
    ASSERT_FALSE(change.empty()) << "the demo holds a price change";
    const std::string text = pages(change, "protokol");
    const std::string numer = sqlite("select NUMER from PRZECENA where ID_PRZECENY = " + change);
    EXPECT_TRUE(contains(text, "Protokół przeceny nr: " + numer)) << text;
    EXPECT_TRUE(contains(text, "Podpisy osób z komisji")) << text;
    const std::vector<double> totals = amountsAfter(text, "Razem:");
    const std::vector<double> expected = recomputed({change});
    ASSERT_EQ(totals.size(), 3u) << text;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(totals[i], expected[i], 0.001) << i << "\n" << text;
    }
}

// A variant saved through the window (gross prices, one price list, the trade index) prints
// its captions and the totals of that price list's gross prices.
TEST_F(PrzecenaHostTest, OptionsSavesTheVariantTheReportPrintsWith) {
    const std::string change = sqlite("select min(ID_PRZECENY) from PRZECENA");
    ASSERT_FALSE(change.empty());
    const std::string priceList =
        sqlite("select pp.ID_CENY from PRZECENA_POZ pp where pp.ID_PRZECENY = " + change +
               " order by pp.ID_CENY desc");
    const std::string priceName = sqlite(
        "select c.NAZWA from CENA c join PRZECENA p on "
        "p.ID_FIRMY = c.ID_FIRMY where p.ID_PRZECENY = " +
        change + " and c.ID_CENY = " + priceList);
    const auto made =
        host({"options", "190", "--db", database().string(), "--script",
              script("options-brutto.txt",
                     "window \"Edycja wariantu\"\ntype ?NAZWAWARIANTU \"Brutto\"\n"
                     "press ?NETTO_BRUTTO:Radio2\nchoose ?PAR:IDENTYFIKATOR \"indeks handlowy\"\n"
                     "choose ?CEN:NAZWA \"" +
                         priceName + "\"\npress ?OK\n")
                  .string()});
    ASSERT_EQ(made.exitCode, 0) << made.err << made.out;
    const std::string variant =
        sqlite("select ID_WARIANTU from WARIANT where ID_RAPORTU = 190 and NAZWA = 'Brutto'");
    EXPECT_EQ(sqliteRows("select KLUCZ || '=' || WARTOSC from WARIANT_PARAMETR where "
                         "ID_WARIANTU = " +
                         variant + " order by rowid"),
              "Ceny=brutto;Sortowanie=nazwa;Domyslna=0;Id_ceny=" + priceList +
                  ";Identyfikator=indeks handlowy");

    const std::string text = pages(change, "protokol-brutto", "Brutto");
    EXPECT_TRUE(contains(text, "Ceny brutto")) << text;
    EXPECT_TRUE(contains(text, "Indeks handlowy")) << text;
    const std::vector<double> totals = amountsAfter(text, "Razem:");
    const std::vector<double> expected = recomputed({change, "brutto", priceList});
    ASSERT_EQ(totals.size(), 3u) << text;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(totals[i], expected[i], 0.001) << i << "\n" << text;
    }
}

}  // namespace
}  // namespace qv::stock
