// The stocktaking printouts from the host on the demo database: `quorvane report 121|122|123
// --document` on the first warehouse's stocktaking to PDF (read by pdftotext), 122's totals
// recomputed from REM_ARTYKUL in Python, and variants saved by `quorvane options 121|123
// --script` that the next reports print with (123 without prices through the dispatcher).

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "tests/support/host_report_fixture.h"

namespace qv::stock {
namespace {

using qv::testing::contains;
using qv::testing::runProgram;

class StocktakingHost : public qv::testing::HostReportFixture {
  protected:
    static void SetUpTestSuite() {
        openWork("qv_stocktaking_host");
        document_ = sqlite(
            "select min(ID_DOK_MAGAZYNOWEGO) from DOKUMENT_MAGAZYNOWY where ID_MAGAZYNU = 1 and "
            "NUMER = 'INW 1/12/2026'");
    }

    // The pages of the report on the stocktaking, printed with the variant of the name chosen
    // in the print window (the window's own choice without a name).
    static std::string pages(const std::string& id, const std::string& variant = {}) {
        const std::string out = "report-" + id + "-" + std::to_string(++runs_);
        std::vector<std::string> more = {"--glo", "ID_MAGAZYNU=1"};
        if (!variant.empty()) {
            more.insert(more.end(), {"--script", script("choose-" + std::to_string(runs_) + ".txt",
                                                        "choose ?NAZWA_WARIANTU \"" + variant +
                                                            "\"\nkey F9\npress ?CLOSE\n")
                                                     .string()});
        }
        const auto run = report(id, document_, "preview", out, more);
        EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
        return pdfText(work_ / out / "podglad-0001.pdf");
    }

    // Saves a new variant of the report through its window with the steps after the name.
    static std::string saveVariant(const std::string& report, const std::string& name,
                                   const std::string& steps) {
        const auto made = host({"options", report, "--db", database().string(), "--script",
                                script("options-" + name + ".txt",
                                       "window \"Edycja wariantu\"\n"
                                       "type ?NAZWAWARIANTU \"" +
                                           name + "\"\n" + steps + "press ?OK\n")
                                    .string()});
        EXPECT_EQ(made.exitCode, 0) << made.err;
        return sqlite("select ID_WARIANTU from WARIANT where ID_RAPORTU = " + report +
                      " and NAZWA = '" + name + "'");
    }

    // The signed amounts of money on the first line that holds the caption.
    static std::vector<std::string> amounts(const std::string& text, const std::string& caption) {
        const std::size_t at = text.find(caption);
        if (at == std::string::npos) {
            return {};
        }
        const std::string line = text.substr(at, text.find('\n', at) - at);
        static const std::regex money(R"(-?\d{1,3}(?: \d{3})*,\d\d)");
        std::vector<std::string> found;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), money);
             it != std::sregex_iterator(); ++it) {
            found.push_back(it->str());
        }
        return found;
    }
    // A Python decimal ("-2623.92") as the pages print it ("-2 623,92").
    static std::string printed(std::string plain) {
        std::string sign;
        if (plain.starts_with("-")) {
            sign = "-";
            plain.erase(0, 1);
        }
        const std::size_t point = plain.find('.');
        std::string whole = plain.substr(0, point);
        for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) {
            whole.insert(static_cast<std::size_t>(i), " ");
        }
        return sign + whole + "," + plain.substr(point + 1);
    }

    static inline std::string document_;
    static inline int runs_ = 0;
};

TEST_F(StocktakingHost, InventoryReportsPrintTheDocument) {
    ASSERT_FALSE(document_.empty());
    const std::string before = pages("121");
    EXPECT_TRUE(contains(before, "Wydruk inwentaryzacyjny:INW 1/12/2026")) << before;
    EXPECT_TRUE(contains(before, "Inwentaryzację sporządziła komisja w składzie:"));
    EXPECT_TRUE(contains(before, "Wydrukowano z programu Tovarix dla Windows (wersja "));

    // 122's totals before and after are the sums recomputed from the rows.
    const std::string after = pages("122");
    EXPECT_TRUE(contains(after, "Raport inwentaryzacyjny:INW 1/12/2026")) << after;
    const Result python =
        runProgram({"python3", QV_SOURCE_DIR "/tests/stock/check_stocktaking_totals.py",
                    database().string(), document_},
                   work_);
    ASSERT_EQ(python.exitCode, 0) << python.out << python.err;
    std::istringstream lines(python.out);
    std::string label, rows, przed, po;
    lines >> label >> rows >> label >> przed >> label >> po;
    EXPECT_EQ(amounts(after, "Razem:"), (std::vector<std::string>{printed(przed), printed(po)}))
        << after;
    EXPECT_TRUE(contains(after, "Niedobory:"));
    EXPECT_TRUE(contains(after, "Nadwyżki:"));
}

// In text mode the preview shows the text printout (CP1250), not the pages: the stocktaking
// printouts end as every report on the Outlook route does.
TEST_F(StocktakingHost, TextModePreviewShowsTheText) {
    namespace fs = std::filesystem;
    ASSERT_FALSE(document_.empty());
    const fs::path db = work_ / "text-mode.db";  // the print window keeps the mode
    fs::copy_file(database(), db, fs::copy_options::overwrite_existing);
    const fs::path out = work_ / "text-121";
    const Result run = host({"report", "121", "--db", db.string(), "--document", document_,
                             "--mode", "preview", "--out", out.string(), "--text-mode"});
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    EXPECT_FALSE(fs::exists(out / "podglad-0001.pdf"));
    const Result utf8 = runProgram(
        {"iconv", "-f", "CP1250", "-t", "UTF-8", (out / "podglad-0001.txt").string()}, work_);
    ASSERT_EQ(utf8.exitCode, 0) << utf8.err;
    EXPECT_TRUE(contains(utf8.out, "Wydruk inwentaryzacyjny:INW 1/12/2026")) << utf8.out;
}

// 123 prints the priced sheet, and the counting sheet for a variant saved "bez cen"; a
// variant of 121 saved by its window prints gross prices.
TEST_F(StocktakingHost, VariantsSavedByTheWindowChooseWhatPrints) {
    saveVariant("123", "Z cenami", "");
    const std::string priced = pages("123", "Z cenami");
    EXPECT_TRUE(contains(priced, "Spis z natury: INW 1/12/2026")) << priced;
    EXPECT_TRUE(contains(priced, "Słownie:"));
    EXPECT_TRUE(contains(priced, "Cena netto"));

    const std::string bare = saveVariant("123", "Bez cen", "press ?Ceny:Radio2\n");
    EXPECT_EQ(sqliteRows("select KLUCZ || '=' || WARTOSC from WARIANT_PARAMETR where "
                         "ID_WARIANTU = " +
                         bare + " order by rowid"),
              "Ceny=bezcen;Identyfikator=brak;ZakupuSprzedazy=zakupu;StanyPo0=0;StanyPoRozne=0;"
              "ZerujStanPrzed=0;StanPrzedPo=0");
    const std::string sheet = pages("123", "Bez cen");
    EXPECT_TRUE(contains(sheet, "Arkusz spisowy: INW 1/12/2026")) << sheet;
    EXPECT_TRUE(contains(sheet, "Arkusz spisowy z pozycjami zgrupowanymi."));
    EXPECT_FALSE(contains(sheet, "Cena netto"));

    const std::string gross = saveVariant("121", "Brutto", "press ?Ceny:Radio1\n");
    EXPECT_EQ(sqliteRows("select KLUCZ || '=' || WARTOSC from WARIANT_PARAMETR where "
                         "ID_WARIANTU = " +
                         gross + " order by rowid"),
              "Ceny=brutto;Identyfikator=brak;ZakupuSprzedazy=zakupu;StanyPo0=0;StanyPoRozne=0;"
              "ZerujStanPrzed=0");
    const std::string inventory = pages("121", "Brutto");
    EXPECT_TRUE(contains(inventory, "Cena brutto")) << inventory;
}

}  // namespace
}  // namespace qv::stock
