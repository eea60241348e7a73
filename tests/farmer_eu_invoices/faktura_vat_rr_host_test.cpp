// The VAT-RR invoice run from the host on the demo database, as a person runs it: previewed
// as a PDF, printed, e-mailed through the Outlook route (the message read by Python's e-mail
// parser), started from its warehouse document, and locked after a print when
// "BlokDokHanPoDruk" is "Tak", so that the next run offers the duplicate only; and the refund
// per rate, the fund deductions and the amount due of every demo VAT-RR invoice's printout held
// against the recompute script's own figures.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/farmer_eu_invoices/recomputed_printouts.h"
#include "tests/host/run_program.h"

namespace {

namespace fs = std::filesystem;

using qv::testing::contains;

class FarmerInvoiceHost : public qv::testing::RecomputedPrintoutsFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_farmer_rr_host"); }
    // The first demo VAT-RR invoice with positions and a place of issue.
    static std::string document() {
        return sqlite(
            "select min(d.ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY d join "
            "TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = d.ID_TYPU where t.SYGNATURA = 'FR' and "
            "d.MIEJSCE <> '' and exists (select 1 from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where "
            "p.ID_DOK_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO)");
    }
    static std::string title(const std::string& id) {
        return "Faktura VAT RR nr " +
               sqlite("select NUMER from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + id);
    }
};

TEST_F(FarmerInvoiceHost, PreviewPrintAndWarehouseDocument) {
    const std::string id = document();
    ASSERT_FALSE(id.empty()) << "the demo has no VAT-RR invoice";
    auto result = report("45", id, "preview", "preview");
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    const std::string text = pdfText(work_ / "preview" / "podglad-0001.pdf");
    EXPECT_TRUE(contains(text, title(id))) << text;
    EXPECT_TRUE(contains(text, "Sprzedawca - rolnik ryczałtowy")) << text;
    EXPECT_TRUE(contains(text, "DO ZAPŁATY:")) << text;

    result = report("45", id, "print", "print");
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_TRUE(contains(result.out, "Response: 1")) << result.out;
    EXPECT_TRUE(fs::exists(work_ / "print" / "drukarka" / "wydruki.txt"));

    const std::string warehouse = sqlite(
        "select min(ID_DOK_MAGAZYNOWEGO) from DOKUMENT_MAGAZYNOWY where ID_DOKUMENTU_HANDLOWEGO "
        "= " +
        id);
    ASSERT_FALSE(warehouse.empty());
    result = report("45", warehouse, "preview", "wz", {"--context", "QD_WZ"});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_TRUE(contains(pdfText(work_ / "wz" / "podglad-0001.pdf"), title(id)));
}

// The payer's own address is the one the message goes to.
TEST_F(FarmerInvoiceHost, OutlookMessageToThePayer) {
    const std::string id = document();
    ASSERT_FALSE(id.empty());
    expectOutlookMessageToPayer("45", id, "skup@rolnik.example.pl", title(id));
}

TEST_F(FarmerInvoiceHost, LockedAfterPrintThenDuplicateOnly) {
    const std::string id = document();
    ASSERT_FALSE(id.empty());
    expectLockedAfterPrintThenDuplicateOnly("45", id);
}

// Every demo VAT-RR invoice's printout against the recompute script: the refund per rate, each
// fund deduction and the amount due.
TEST_F(FarmerInvoiceHost, RefundsDeductionsAndAmountDueAgainstTheRecomputation) {
    // The register export's own case is left out: its position carries no unit factor, so the
    // statement's ILOSC/PRZELICZNIK gives it no quantity, where the script takes the factor as 1.
    const std::vector<std::string> ids = invoicesOfType(
        "FR",
        "not exists (select 1 from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where "
        "p.ID_DOK_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO and p.PRZELICZNIK is null)");
    ASSERT_GE(ids.size(), 20u);
    expectPrintoutsAgreeWithRecomputation("45", ids);
}

}  // namespace
