// The state of deliveries run from the host on the demo database as a person runs it: from the
// stock catalogue of warehouse 1, and from the list of warehouse documents with three receipts
// marked; each read back from its PDF pages by pdftotext, the quantity of "PODSUMOWANIE
// KOŃCOWE" held against Python's own sum over the positions.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/host/run_program.h"
#include "tests/support/host_report_fixture.h"

namespace {

namespace fs = std::filesystem;

using Result = qv::testing::ProgramResult;
using qv::testing::contains;

class StanDostawHostTest : public qv::testing::HostReportFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_stan_dostaw_host_test"); }

    // Every page of a run's output, read by pdftotext, in page order.
    static std::string pages(const std::string& out) {
        std::vector<fs::path> files;
        for (const auto& page : fs::directory_iterator(work_ / out)) {
            if (page.path().extension() == ".pdf") {
                files.push_back(page.path());
            }
        }
        std::sort(files.begin(), files.end());
        std::string text;
        for (const fs::path& file : files) {
            text += pdfText(file);
        }
        return text;
    }

    // The first quantity (four decimals after a comma, blanks between thousands) on the line
    // of the final summary, as plain text with a point; empty without one.
    static std::string finalQuantity(const std::string& text) {
        const std::size_t at = text.rfind("PODSUMOWANIE KOŃCOWE");
        if (at == std::string::npos) {
            return {};
        }
        const std::string line = text.substr(at, text.find('\n', at) - at);
        static const std::regex quantity(R"((-?\d{1,3}(?: \d{3})*),(\d{4}))");
        std::smatch match;
        if (!std::regex_search(line, match, quantity)) {
            return {};
        }
        std::string whole = match[1].str();
        whole.erase(std::remove(whole.begin(), whole.end(), ' '), whole.end());
        return whole + "." + match[2].str();
    }

    // What check_stan_dostaw.py prints for the quantity delivered.
    static std::string recomputed(const std::vector<std::string>& arguments) {
        return checked(QV_SOURCE_DIR "/tests/stock/check_stan_dostaw.py", arguments, "bylo");
    }
};

TEST_F(StanDostawHostTest, TheStockCatalogueOfAWarehousePrintsItsDeliveries) {
    const Result result = report("59", "0", "preview", "stan_mag",
                                 {"--context", "STAN_MAG", "--glo", "ID_MAGAZYNU=1"});
    ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
    const std::string text = pages("stan_mag");
    EXPECT_TRUE(contains(text, "Stan dostaw towarów")) << text.substr(0, 2000);
    EXPECT_TRUE(contains(text, "Kategorii asortymentowych"));
    EXPECT_TRUE(contains(text, "PODSUMOWANIE KATEGORII:"));
    EXPECT_TRUE(contains(text, "PODSUMOWANIE ARTYKUŁU:"));
    const std::string quantity = finalQuantity(text);
    ASSERT_FALSE(quantity.empty()) << text.substr(text.size() > 3000 ? text.size() - 3000 : 0);
    EXPECT_EQ(std::stod(quantity), std::stod(recomputed({"warehouse", "1"})));
}

TEST_F(StanDostawHostTest, TheMarkedReceiptsOfTheDocumentListPrintAlone) {
    // Three receipts of warehouse 1 with positions, marked by the user in the list.
    const std::vector<std::string> marked = sqliteList(
        "select d.ID_DOK_MAGAZYNOWEGO from DOKUMENT_MAGAZYNOWY d where d.ID_MAGAZYNU = 1 and "
        "exists (select 1 from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_DOK_MAGAZYNOWEGO = "
        "d.ID_DOK_MAGAZYNOWEGO and p.RODZAJ_POZYCJI = 'P' and p.POZ_KOREKTY is null) order by "
        "d.ID_DOK_MAGAZYNOWEGO limit 3");
    ASSERT_EQ(marked.size(), 3u);
    const std::string ids = marked[0] + "," + marked[1] + "," + marked[2];
    const Result result =
        report("59", "0", "preview", "zest_dm",
               {"--context", "QD_ZEST_DM", "--glo", "ID_MAGAZYNU=1", "--mark", "1=" + ids});
    ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
    const std::string text = pages("zest_dm");
    EXPECT_TRUE(contains(text, "Stan dostaw towarów")) << result.out;
    const std::string quantity = finalQuantity(text);
    ASSERT_FALSE(quantity.empty()) << text;
    EXPECT_EQ(std::stod(quantity), std::stod(recomputed({"documents", ids})));

    // Nothing marked: the warning, and no pages.
    const Result none =
        report("59", "0", "preview", "zest_dm_none",
               {"--context", "QD_ZEST_DM", "--glo", "ID_MAGAZYNU=1", "--mark", "1="});
    EXPECT_TRUE(contains(none.out + none.err, "Proszę zaznaczyć dokumenty przychodowe!"))
        << none.out << none.err;
    EXPECT_FALSE(fs::exists(work_ / "zest_dm_none" / "podglad-0001.pdf"));
}

}  // namespace
