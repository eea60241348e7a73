// Group printing from the host on the demo database: five sales invoices and two receipts of
// one day in one batch, every print job read back with pdftotext, and the printed totals against
// the documents' gross values summed by the sqlite3 shell.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/host_fixture.h"

namespace qv::framework {
namespace {

namespace fs = std::filesystem;
using qv::testing::readWholeFile;
using qv::testing::runProgram;

class GroupPrintHost : public qv::testing::HostFixture {
  protected:
    static void SetUpTestSuite() { makeWork("qv_group_print_host", "20250101"); }

    static std::string pdfText(const fs::path& pdf) {
        return runProgram({"pdftotext", "-layout", pdf.string(), "-"}, work_).out;
    }

    // The amount after a caption on the printout's text, in grosze ("2 060,95" -> 206095).
    static long long amountAfter(const std::string& text, const std::string& caption) {
        const std::size_t at = text.rfind(caption);
        EXPECT_NE(at, std::string::npos) << caption << " missing in:\n" << text;
        if (at == std::string::npos) {
            return 0;
        }
        std::string digits;
        bool seen = false;
        for (std::size_t k = at + caption.size(); k < text.size(); ++k) {
            const char c = text[k];
            if (c >= '0' && c <= '9') {
                digits += c;
                seen = true;
            } else if (c == ',' || (c == ' ' && seen && k + 1 < text.size() && text[k + 1] >= '0' &&
                                    text[k + 1] <= '9')) {
                continue;
            } else if (seen) {
                break;
            }
        }
        return std::atoll(digits.c_str());
    }
};

// A sales invoice in złoty printed with its whole gross value to pay: no advance chain, no
// currency, nothing paid or taken in advance.
const std::string kPlainInvoice =
    "t.SYGNATURA='FV' and isnull(d.TRYBREJESTRACJI,0)=0 and isnull(d.DOK_WAL,0)=0 and "
    "isnull(d.KRAJOWY_W_WALUCIE,0)=0 and isnull(d.ZAPLACONO,0)=0 and isnull(d.ZALICZKI,0)=0";
// The first day of the first company with five such invoices and two receipts.
const std::string kDay =
    "(select top 1 d.DATA_WYSTAWIENIA from DOKUMENT_HANDLOWY d inner join "
    "TYP_DOKUMENTU_HANDLOWEGO t on (t.ID_TYPU=d.ID_TYPU) where d.ID_FIRMY=1 group by "
    "d.DATA_WYSTAWIENIA having sum(case when " +
    kPlainInvoice +
    " then 1 else 0 end)>=5 and sum(case when t.SYGNATURA='PR' then 1 else 0 end)>=2 order by "
    "d.DATA_WYSTAWIENIA)";
// Five of that day's invoices and two of its receipts, in id order.
const std::string kMarks =
    "select id from (select top 5 d.ID_DOKUMENTU_HANDLOWEGO id from DOKUMENT_HANDLOWY d inner "
    "join TYP_DOKUMENTU_HANDLOWEGO t on (t.ID_TYPU=d.ID_TYPU) where d.ID_FIRMY=1 and " +
    kPlainInvoice + " and d.DATA_WYSTAWIENIA=" + kDay +
    " order by d.ID_DOKUMENTU_HANDLOWEGO) f union all select id from (select top 2 "
    "d.ID_DOKUMENTU_HANDLOWEGO id from DOKUMENT_HANDLOWY d inner join TYP_DOKUMENTU_HANDLOWEGO t "
    "on (t.ID_TYPU=d.ID_TYPU) where t.SYGNATURA='PR' and d.ID_FIRMY=1 and d.DATA_WYSTAWIENIA=" +
    kDay + " order by d.ID_DOKUMENTU_HANDLOWEGO) p";

TEST_F(GroupPrintHost, FiveInvoicesAndTwoReceiptsOfOneDayPrintInOneBatch) {
    const fs::path out = work_ / "batch";
    const Result run = host(
        {"group-print", "4", "--db", database().string(), "--mark", kMarks, "--out", out.string()});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Marked: 7\nWYDRUKGRUPOWY(4): 1\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"Czy chcesz wykonać grupowy wydruk zaznaczonych dokumentów?\""),
              std::string::npos)
        << run.out;
    // The print window never shows.
    EXPECT_EQ(run.out.find("window \""), std::string::npos) << run.out;

    std::istringstream jobs(readWholeFile(out / "drukarka" / "wydruki.txt"));
    std::vector<std::string> files;
    for (std::string line; std::getline(jobs, line);) {
        files.push_back(line.substr(0, line.find('\t')));
    }
    ASSERT_EQ(files.size(), 7u) << readWholeFile(out / "drukarka" / "wydruki.txt");

    long long printed = 0;
    int invoices = 0, receipts = 0;
    for (const std::string& file : files) {
        const std::string text = pdfText(out / "drukarka" / file);
        if (text.find("Paragon") != std::string::npos &&
            text.find("DO ZAPŁATY") == std::string::npos) {
            printed += amountAfter(text, "RAZEM");
            ++receipts;
        } else {
            printed += amountAfter(text, "DO ZAPŁATY:");
            ++invoices;
        }
    }
    EXPECT_EQ(invoices, 5);
    EXPECT_EQ(receipts, 2);

    // The same documents' gross values, by the sqlite3 shell.
    std::string ids;
    std::istringstream marked(rows(database(), kMarks));
    for (std::string id; std::getline(marked, id);) {
        ids += (ids.empty() ? "" : ",") + id;
    }
    const Result sum = runProgram({"sqlite3", database().string(),
                                   "select cast(round(sum(WARTOSC_BRUTTO)*100) as integer) from "
                                   "DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO in (" +
                                       ids + ")"},
                                  work_);
    ASSERT_EQ(sum.exitCode, 0) << sum.err;
    EXPECT_EQ(printed, std::atoll(sum.out.c_str())) << ids;
    EXPECT_GT(printed, 0);
}

TEST_F(GroupPrintHost, DecliningWithAScriptPrintsNothing) {
    const fs::path script = writeFile("no.txt", "answer No\n");
    const fs::path out = work_ / "declined";
    const Result run = host({"group-print", "4", "--db", database().string(), "--mark", kMarks,
                             "--script", script.string(), "--out", out.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("WYDRUKGRUPOWY(4): 0\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("The batch output nothing."), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(out / "drukarka" / "wydruki.txt"));
}

}  // namespace
}  // namespace qv::framework
