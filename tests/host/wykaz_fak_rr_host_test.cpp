// The list of VAT-RR invoices from the host on the demo database: `quorvane report 60` from the
// catalogue of document registers ("REJ_DOK") over 2026 to PDF, read by pdftotext, each fund
// block's totals held against a recomputation from the tables in Python, the farmers without a
// full name and with one of 120 characters, the registration modes left out; the same with the
// user's access filter (its note printed, its documents only); a variant saved by `quorvane
// options 60 --script` with corrections only, chosen in the print configuration.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/host_report_fixture.h"

namespace {

using qv::testing::contains;

// 1 January and 31 December 2026 as day numbers.
constexpr int kOd = 82184;
constexpr int kDo = 82548;

class WykazFakRRHostTest : public qv::testing::HostReportFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_wykaz_fak_rr_host_test"); }

    // The list printed to PDF from the catalogue over 2026 with more of the host's arguments;
    // its text.
    static std::string pages(const std::string& out, std::vector<std::string> more = {}) {
        more.insert(more.end(), {"--context", "REJ_DOK", "--from", "2026-01-01", "--to",
                                 "2026-12-31", "--glo", "ID_MAGAZYNU=1"});
        const auto run = report("60", "0", "preview", out, more);
        EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
        return pdfText(work_ / out / "podglad-0001.pdf");
    }
    // The recomputation's lines: "rows N", "funds N", then "fundK reference deduction".
    static std::vector<std::string> recomputed(const std::string& condition = "") {
        const std::string checker = QV_SOURCE_DIR "/tests/host/check_wykaz_fak_rr.py";
        std::vector<std::string> lines;
        const std::string funds =
            checked(checker, {std::to_string(kOd), std::to_string(kDo), condition}, "funds");
        lines.push_back(
            checked(checker, {std::to_string(kOd), std::to_string(kDo), condition}, "rows"));
        for (int k = 1; k <= std::stoi(funds.empty() ? "0" : funds); ++k) {
            lines.push_back(checked(checker, {std::to_string(kOd), std::to_string(kDo), condition},
                                    "fund" + std::to_string(k)));
        }
        return lines;
    }
    // The two totals of each "PODSUMOWANIE" line as plain text ("1234.56 12.35").
    static std::vector<std::string> printedTotals(const std::string& text) {
        static const std::regex money(R"((-?\d{1,3}(?: \d{3})*),(\d\d))");
        std::vector<std::string> out;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (!contains(line, "PODSUMOWANIE")) {
                continue;
            }
            std::string totals;
            for (std::sregex_iterator m(line.begin(), line.end(), money), end; m != end; ++m) {
                std::string whole = (*m)[1].str();
                std::erase(whole, ' ');
                totals += (totals.empty() ? "" : " ") + whole + "." + (*m)[2].str();
            }
            out.push_back(totals);
        }
        return out;
    }
    static void expectBlocks(const std::string& text, const std::vector<std::string>& expected) {
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(printedTotals(text),
                  std::vector<std::string>(expected.begin() + 1, expected.end()))
            << text;
    }
};

TEST_F(WykazFakRRHostTest, EachFundBlockAddsUpToItsDeductions) {
    const std::string text = pages("rej60");
    ASSERT_TRUE(contains(text,
                         "Zestawienie faktur RR z uwzględnieniem potrąceń na fudusze "
                         "promocji"))
        << text;
    EXPECT_TRUE(contains(text, "produktów rolno-spożywczych"));
    EXPECT_TRUE(contains(text, "Naliczona kwota potrąceń"));
    const std::vector<std::string> expected = recomputed();
    ASSERT_NE(expected[0], "0") << "the demo has VAT-RR invoices with deductions in 2026";
    ASSERT_GE(expected.size(), 3u) << "two funds at least";
    expectBlocks(text, expected);
    EXPECT_FALSE(contains(text, "UWAGA: Raport bazuje")) << "no access filter, no note";
    // The farmer without a full name prints his short name; the full name of 120 characters
    // prints on three lines of at most 50.
    EXPECT_TRUE(contains(text, "Kazimierz Nowak"));
    const std::string longName =
        sqlite("select NAZWA_PELNA from KONTRAHENT where length(NAZWA_PELNA) = 120");
    ASSERT_FALSE(longName.empty());
    EXPECT_FALSE(contains(text, longName));
    std::size_t lines = 0;
    std::istringstream printed(text);
    for (std::string line; std::getline(printed, line);) {
        lines += contains(line, "Władysław Brzęczyszczykiewicz,") ||
                 contains(line, "Chrząszczyżewoszyce, powiat łękołodzki");
    }
    EXPECT_GE(lines, 2u) << "the name's further lines stand alone";
    // Invoices in registration modes 1, 4 and 10 are left out.
    const auto modes = sqliteList(
        "select NUMER from DOKUMENT_HANDLOWY where TRYBREJESTRACJI in (1, 4, 10) and "
        "ID_DOKUMENTU_HANDLOWEGO in (select ID_DOKUMENTU_HANDLOWEGO from INTER_DOKH_FUNDUSZ_RR)");
    ASSERT_EQ(modes.size(), 3u);
    for (const std::string& number : modes) {
        EXPECT_FALSE(contains(text, number + " ")) << number;
    }
    EXPECT_TRUE(contains(text, "Wydrukowano z programu Tovarix dla Windows (wersja "));
}

// The access filter limits the catalogue's list to one farmer's invoices and its note prints.
TEST_F(WykazFakRRHostTest, TheAccessFilterLimitsTheListAndIsNoted) {
    const std::string farmer = sqlite(
        "select a.ID_KONTRAHENTA from DOKUMENT_HANDLOWY a join INTER_DOKH_FUNDUSZ_RR i on "
        "i.ID_DOKUMENTU_HANDLOWEGO = a.ID_DOKUMENTU_HANDLOWEGO where a.ID_FIRMY = 1 and "
        "a.DATA_WYSTAWIENIA between " +
        std::to_string(kOd) + " and " + std::to_string(kDo) +
        " group by a.ID_KONTRAHENTA order by count(*) desc, a.ID_KONTRAHENTA limit 1");
    ASSERT_FALSE(farmer.empty());
    const std::string text =
        pages("rej60-dostep", {"--access-filter", "HANDLOWE=a.ID_KONTRAHENTA=" + farmer});
    EXPECT_TRUE(contains(text,
                         "UWAGA: Raport bazuje jedynie na dokumentach, dostępnych dla "
                         "obecnie zalogowanego użytkownika."))
        << text;
    const std::vector<std::string> expected = recomputed(" and a.ID_KONTRAHENTA = " + farmer);
    ASSERT_NE(expected[0], "0");
    expectBlocks(text, expected);
    EXPECT_NE(expected, recomputed()) << "the filter leaves documents out";
}

// A variant saved in the option window with "Korekty" takes only the corrections.
TEST_F(WykazFakRRHostTest, AVariantOfCorrectionsListsOnlyCorrections) {
    const std::string id = saveVariant("60", "Tylko korekty", "press ?PAR:Rodzaj:Radio3\n");
    EXPECT_EQ(sqlite("select WARTOSC from WARIANT_PARAMETR where KLUCZ = 'Rodzaj' and "
                     "ID_WARIANTU = " +
                     id),
              "2");
    const std::string text = pages(
        "rej60-korekty",
        {"--script",
         script("korekty.txt", "choose ?NAZWA_WARIANTU \"Tylko korekty\"\nkey F9\npress ?CLOSE\n")
             .string()});
    expectBlocks(text, recomputed(" and a.DOK_KOREKTY = 1"));
}

}  // namespace
