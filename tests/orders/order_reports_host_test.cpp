// The order reports run from the host on the demo database as a person runs them: the order
// list of the document registers (206) with its "RAZEM" net held against a recomputation in
// Python, the orders and reservations per article (208) with one article's supplier and
// customer columns held against Python's sums, the e-mail messages of both read by Python's
// e-mail parser (the list to the globals' address under its title, the article report with no
// recipient and no subject), and the order history of an article (209).

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/run_program.h"
#include "tests/support/host_report_fixture.h"

namespace {

namespace fs = std::filesystem;

using Result = qv::testing::ProgramResult;
using qv::testing::contains;
using qv::testing::runProgram;

// The words of a text separated by blanks.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string word; in >> word;) {
        out.push_back(word);
    }
    return out;
}

// The first line of the pages that starts (after blanks) with the number and a blank.
std::string lineOf(const std::string& pages, const std::string& lp) {
    std::istringstream lines(pages);
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> w = words(line);
        if (!w.empty() && w.front() == lp) {
            return line;
        }
    }
    return {};
}

class OrderReportsHostTest : public qv::testing::HostReportFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_order_reports_host_test"); }

    // Runs a report in a mode with the current warehouse 1; its output folder.
    static fs::path run(const std::string& id, const std::string& mode, const std::string& out,
                        std::vector<std::string> more = {}) {
        more.insert(more.end(), {"--glo", "ID_MAGAZYNU=1"});
        const Result result = report(id, "0", mode, out, more);
        EXPECT_EQ(result.exitCode, 0) << result.err << result.out;
        return work_ / out;
    }
    // What check_order_reports.py prints for a key ("netto", "dostawcy"...).
    static std::string recomputed(const std::vector<std::string>& arguments,
                                  const std::string& key) {
        return checked(QV_SOURCE_DIR "/tests/orders/check_order_reports.py", arguments, key);
    }
    // An article of warehouse 1's default set with positions to suppliers and to customers
    // still open.
    static std::string busyArticle() {
        return sqlite(
            "select a.ID_ARTYKULU from ARTYKUL a join JEDNOSTKA j on j.ID_JEDNOSTKI = "
            "a.ID_JEDNOSTKI and j.ID_ARTYKULU is null where a.ID_MAGAZYNU = 1 and "
            "(a.RODZAJ collate binary) <> 'Usługa' and exists (select 1 from POZYCJA_ZAMOWIENIA "
            "p where p.ID_ARTYKULU = a.ID_ARTYKULU and p.TYP = 2 and p.TRYBREJESTRACJI = 0 and "
            "p.ZAMOWIONO > p.ZREALIZOWANO) and exists (select 1 from POZYCJA_ZAMOWIENIA p where "
            "p.ID_ARTYKULU = a.ID_ARTYKULU and p.TYP = 1 and p.TRYBREJESTRACJI = 0 and "
            "p.ZAMOWIONO > p.ZREALIZOWANO) order by a.ID_ARTYKULU");
    }
};

// The document registers' order list of 2026: the title, the orders, and the "RAZEM" net equal
// to the orders' net values summed in Python (each held against its positions).
TEST_F(OrderReportsHostTest, TheOrderListTotalsTheWarehousesOrders) {
    const fs::path pdf =
        run("206", "preview", "list",
            {"--context", "REJ_DOK", "--from", "2026-01-01", "--to", "2026-12-31"}) /
        "podglad-0001.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    const std::string pages = pdfText(pdf);
    EXPECT_TRUE(contains(pages, "Rejestr zamówień")) << pages;
    EXPECT_FALSE(contains(pages, "Uwaga! Ustawiono filtry danych w programie."));
    const std::string netto = recomputed({"list", "1", "2026-01-01", "2026-12-31"}, "netto");
    ASSERT_FALSE(netto.empty());
    const double expected = std::stod(netto);
    EXPECT_GT(expected, 0);
    EXPECT_NEAR(qv::testing::amountAfter(pages, "RAZEM"), expected, 0.001) << pages;
}

// One busy article's suppliers' and customers' columns equal Python's sums over its positions.
TEST_F(OrderReportsHostTest, ArticleColumnsEqualThePositionsSums) {
    const std::string article = busyArticle();
    ASSERT_FALSE(article.empty()) << "the demo has an article with both kinds of positions";
    // Sorted by id, the article's line number is its place among the printed ones.
    const fs::path pdf =
        run("208", "preview", "articles", {"--order", "A.ID_ARTYKULU"}) / "podglad-0001.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    const std::string pages = pdfText(pdf);
    EXPECT_TRUE(contains(pages, "Sumaryczne stany zamówień i rezerwacji"));
    const std::string lp = sqlite(
        "select count(*) from ARTYKUL a join JEDNOSTKA j on j.ID_JEDNOSTKI = a.ID_JEDNOSTKI "
        "and j.ID_ARTYKULU is null where a.ID_MAGAZYNU = 1 and (a.RODZAJ collate binary) <> "
        "'Usługa' and a.ID_ARTYKULU <= " +
        article);
    const std::string name = sqlite("select NAZWA from ARTYKUL where ID_ARTYKULU = " + article);
    const std::string line = lineOf(pages, lp);
    ASSERT_TRUE(contains(line, name.substr(0, 15))) << line << "\n" << name;
    const std::vector<std::string> w = words(line);
    ASSERT_GE(w.size(), 8u) << line;
    // Stock, suppliers, customers, reserved, to reserve, forecast close the line.
    EXPECT_EQ(w[w.size() - 5], recomputed({"article", article}, "dostawcy")) << line;
    EXPECT_EQ(w[w.size() - 4], recomputed({"article", article}, "odbiorcy")) << line;
}

// An e-mailed order list goes to the address the globals hold, under its title; the e-mailed
// article report is an unsent message without recipient and subject, whatever they hold.
TEST_F(OrderReportsHostTest, TheMessagesRecipientAndSubject) {
    const struct {
        const char* report;
        const char* recipient;
        const char* subject;
        std::vector<std::string> more;
    } cases[] = {
        {"206", "jan@example.pl", "Rejestr zamówień", {"--context", "REJ_DOK"}},
        {"208", "", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        std::vector<std::string> more = c.more;
        more.insert(more.end(), {"--glo", "EMAILADRESS=jan@example.pl", "--from", "2026-01-01",
                                 "--to", "2026-12-31"});
        const fs::path out = run(c.report, "email", std::string("mail-") + c.report, more);
        fs::path eml;
        for (const auto& entry : fs::directory_iterator(out / "VH")) {
            if (entry.path().extension() == ".eml") {
                eml = entry.path();
            }
        }
        ASSERT_FALSE(eml.empty());
        const Result check =
            runProgram({"python3", QV_SOURCE_DIR "/tests/orders/check_order_mail.py", eml.string(),
                        c.recipient, c.subject},
                       work_);
        EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    }
}

// The history of the busy article: its name in the title, a line per position of the warehouse,
// and the summary.
TEST_F(OrderReportsHostTest, TheHistoryListsTheArticlesPositions) {
    const std::string article = busyArticle();
    ASSERT_FALSE(article.empty());
    const fs::path pdf =
        run("209", "preview", "history", {"--id-long", article}) / "podglad-0001.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    const std::string pages = pdfText(pdf);
    const std::string name = sqlite("select NAZWA from ARTYKUL where ID_ARTYKULU = " + article);
    EXPECT_TRUE(contains(pages, "Historia zamówień dla asortymentu")) << pages;
    EXPECT_TRUE(contains(pages, name.substr(0, 15))) << pages;
    EXPECT_TRUE(contains(pages, "Prognozowany")) << pages;
    const std::string rows = sqlite(
        "select count(*) from POZYCJA_ZAMOWIENIA p join ZAMOWIENIE z on z.ID_ZAMOWIENIA = "
        "p.ID_ZAMOWIENIA where z.ID_MAGAZYNU = 1 and p.ID_ARTYKULU = " +
        article);
    std::size_t signs = 0;
    std::istringstream lines(pages);
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> w = words(line);
        for (std::size_t i = 0; i + 1 < w.size(); ++i) {
            if ((w[i] == "+" || w[i] == "-") && w[i + 1].find(',') != std::string::npos) {
                ++signs;
                break;
            }
        }
    }
    EXPECT_EQ(std::to_string(signs), rows) << pages;
}

}  // namespace
