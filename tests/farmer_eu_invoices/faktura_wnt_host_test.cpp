// The WNT invoice run from the host on the demo database, as a person runs it: previewed as a
// PDF, printed, e-mailed through the Outlook route (the message read by Python's e-mail
// parser), started from its warehouse document; its variant edited in the sales invoice's
// window; and the VAT summary and amount due of every demo WNT invoice's printout held against
// the recompute script's own figures.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/farmer_eu_invoices/recomputed_printouts.h"
#include "tests/host/run_program.h"

namespace {

namespace fs = std::filesystem;

using qv::testing::contains;

class WntInvoiceHost : public qv::testing::RecomputedPrintoutsFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_farmer_wnt_host"); }
    // The first euro one.
    static std::string euroDocument() {
        return sqlite(
            "select min(d.ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY d join "
            "TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = d.ID_TYPU where t.SYGNATURA = 'FZUE' and "
            "d.DOK_WAL = 1");
    }
    static std::string title(const std::string& id) {
        return "Faktura VAT Wewnętrzna WNT nr " +
               sqlite("select NUMER from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + id);
    }
};

TEST_F(WntInvoiceHost, PreviewPrintAndWarehouseDocument) {
    const std::string id = euroDocument();
    ASSERT_FALSE(id.empty()) << "the demo has no euro WNT invoice";
    const auto result = report("48", id, "preview", "preview");
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    const std::string text = pdfText(work_ / "preview" / "podglad-0001.pdf");
    EXPECT_TRUE(contains(text, title(id))) << text;
    EXPECT_TRUE(contains(text, "(z tytułu wewnątrzwspólnotowego nabycia towarów")) << text;
    EXPECT_TRUE(contains(text, "VAT UE:")) << text;
    EXPECT_TRUE(contains(text, "Wg kursu EUR")) << text;

    expectOnePrint("48", id);
    expectPrintedFromWarehouseDocument("48", id, "QD_WZ", title(id));
}

TEST_F(WntInvoiceHost, OutlookMessageToThePayer) {
    const std::string id = euroDocument();
    ASSERT_FALSE(id.empty());
    expectOutlookMessageToPayer("48", id, "einkauf@lieferant.example.de", title(id));
}

// The variant of report 48 is edited in the sales invoice's window and read by the printout:
// merged positions sorted by location print.
TEST_F(WntInvoiceHost, OptionsInTheSalesInvoiceWindow) {
    const fs::path copy = copyOfDatabase("options.db");
    const auto made = host({"options", "48", "--db", copy.string(), "--script",
                            script("wnt.txt",
                                   "window \"Edycja wariantu\"\n"
                                   "type ?NAZWAWARIANTU \"WNT wg lokalizacji\"\n"
                                   "choose ?PAR:Sortowanie \"wg lokalizacji\"\n"
                                   "press ?OK\n")
                                .string()});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_TRUE(contains(made.out, "Variant: WNT wg lokalizacji")) << made.out;
    EXPECT_EQ(rows(copy,
                   "select p.WARTOSC from WARIANT w join WARIANT_PARAMETR p on p.ID_WARIANTU = "
                   "w.ID_WARIANTU where w.ID_RAPORTU = 48 and p.KLUCZ = 'Sortowanie'"),
              "wg lokalizacji\n");
}

// Every demo WNT invoice's printout against the recompute script: the VAT summary's rows and
// the amount due.
TEST_F(WntInvoiceHost, VatSummaryAndAmountDueAgainstTheRecomputation) {
    const std::vector<std::string> ids = invoicesOfType("FZUE");
    ASSERT_GE(ids.size(), 10u);
    expectPrintoutsAgreeWithRecomputation("48", ids);
}

}  // namespace
