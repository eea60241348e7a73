// The document registers from the host on the demo database: `quorvane report 12` and
// `report 13` from the catalogue of document registers ("REJ_DOK") over 2025 to PDF, read by
// pdftotext, their totals held against a recomputation from the document rows in Python; and
// 13 from the trade-document list with the list's filter and the user's access filter, both
// applied.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/host_report_fixture.h"

namespace {

using qv::testing::amountAfter;
using qv::testing::contains;

// 1 January and 31 December 2025 as day numbers.
constexpr int kOd = 81819;
constexpr int kDo = 82183;

class WykazDokHostTest : public qv::testing::HostReportFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_wykaz_dok_host_test"); }

    // The register printed to PDF with the host's arguments; its text.
    static std::string pages(const std::string& id, const std::string& out,
                             std::vector<std::string> more) {
        more.insert(more.end(), {"--glo", "ID_MAGAZYNU=1"});
        const auto run = report(id, "0", "preview", out, more);
        EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
        return pdfText(work_ / out / "podglad-0001.pdf");
    }
    static std::string recomputed(const std::string& id, const std::string& key) {
        return checked(QV_SOURCE_DIR "/tests/analyses/check_register_totals.py",
                       {id, std::to_string(kOd), std::to_string(kDo), "1", "1"}, key);
    }
    // The pages' total line as plain text ("1234.56").
    static std::string total(const std::string& text) {
        const double value = amountAfter(text, "PODSUMOWANIE");
        std::ostringstream out;
        out.setf(std::ios::fixed);
        out.precision(2);
        out << value;
        return out.str();
    }
    // How many of the numbers stand on the pages.
    static std::size_t printed(const std::string& text, const std::vector<std::string>& numbers) {
        std::size_t n = 0;
        for (const std::string& number : numbers) {
            n += contains(text, number) ? 1 : 0;
        }
        return n;
    }
};

TEST_F(WykazDokHostTest, TheWarehouseRegisterOfTheYearAddsUpToItsDocuments) {
    const std::string text = pages(
        "12", "rej12", {"--context", "REJ_DOK", "--from", "2025-01-01", "--to", "2025-12-31"});
    ASSERT_TRUE(contains(text, "Rejestr dokumentów magazynowych")) << text;
    EXPECT_TRUE(contains(text, "Zakres dat:"));
    EXPECT_TRUE(contains(text, "Wartość (zł) - wg cen zakupu"));
    EXPECT_NE(recomputed("12", "dokumenty"), "0");
    EXPECT_EQ(total(text), recomputed("12", "netto")) << text.substr(text.rfind("PODSUMOWANIE"));
    EXPECT_TRUE(contains(text, "Wydrukowano z programu Tovarix dla Windows (wersja "));
}

TEST_F(WykazDokHostTest, TheTradeRegisterOfTheYearAddsUpToItsDocuments) {
    const std::string text = pages(
        "13", "rej13", {"--context", "REJ_DOK", "--from", "2025-01-01", "--to", "2025-12-31"});
    ASSERT_TRUE(contains(text, "Rejestr dokumentów handlowych")) << text;
    EXPECT_FALSE(contains(text, "Magazyn:"));
    EXPECT_NE(recomputed("13", "dokumenty"), "0");
    EXPECT_EQ(total(text), recomputed("13", "netto")) << text.substr(text.rfind("PODSUMOWANIE"));
    EXPECT_FALSE(contains(text, "UWAGA: Raport bazuje")) << "no access filter, no note";
}

// From the trade-document list: the list's filter (cash payments) and the user's access
// filter (purchases) both limit the documents; the note and the filter notice print.
TEST_F(WykazDokHostTest, FromTheListItsFilterAndTheAccessFilterBothApply) {
    const std::string text =
        pages("13", "lista",
              {"--context", "QD_ZEST_DH", "--filter", "DOKH:FORMA_PLATNOSCI = 'gotówka'", "--order",
               "DOKH:NUMER", "--access-filter", "HANDLOWE=a.TYP_DOKUMENTU='z'"});
    ASSERT_TRUE(contains(text, "Rejestr dokumentów handlowych")) << text;
    EXPECT_TRUE(contains(text,
                         "UWAGA: Raport bazuje jedynie na dokumentach, dostępnych dla "
                         "obecnie zalogowanego użytkownika."));
    EXPECT_TRUE(contains(text, "Uwaga! Ustawiono filtry danych w programie."));
    const auto both = sqliteList(
        "select NUMER from DOKUMENT_HANDLOWY where FORMA_PLATNOSCI = 'gotówka' and TYP_DOKUMENTU "
        "= 'z' and DOK_HANDLOWY = 1 and TRYBREJESTRACJI not in (1, 4, 10)");
    ASSERT_FALSE(both.empty());
    EXPECT_EQ(printed(text, both), both.size()) << text;
    // Cash sales pass the list's filter only, transfer purchases the access filter only.
    const std::string notBoth =
        " and DOK_HANDLOWY = 1 and TRYBREJESTRACJI = 0 and NUMER not in (select NUMER from "
        "DOKUMENT_HANDLOWY where FORMA_PLATNOSCI = 'gotówka' and TYP_DOKUMENTU = 'z') limit 20";
    const auto sales = sqliteList(
        "select NUMER from DOKUMENT_HANDLOWY where FORMA_PLATNOSCI = 'gotówka' and TYP_DOKUMENTU "
        "= 's'" +
        notBoth);
    const auto purchases = sqliteList(
        "select NUMER from DOKUMENT_HANDLOWY where FORMA_PLATNOSCI = 'przelew' and TYP_DOKUMENTU "
        "= 'z'" +
        notBoth);
    ASSERT_FALSE(sales.empty());
    ASSERT_FALSE(purchases.empty());
    EXPECT_EQ(printed(text, sales), 0u) << text;
    EXPECT_EQ(printed(text, purchases), 0u) << text;
}

}  // namespace
