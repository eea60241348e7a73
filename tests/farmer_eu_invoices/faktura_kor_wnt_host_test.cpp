// The WNT correction run from the host on the demo database, as a person runs it: previewed as
// a PDF, printed (one print whatever the caption globals), e-mailed (the unsent message, and
// through the Outlook route to the payer; read by Python's e-mail parser), started from its
// warehouse correction under "QD_WZk", its variant edited in the correcting invoice's window,
// and locked after a print when "BlokDokHanPoDruk" is "Tak".

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/farmer_eu_invoices/recomputed_printouts.h"
#include "tests/host/run_program.h"

namespace {

namespace fs = std::filesystem;

using qv::testing::contains;

class WntCorrectionHost : public qv::testing::RecomputedPrintoutsFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_farmer_kor_wnt_host"); }
    // The demo's first correction of a euro WNT invoice, past the invoice itself.
    static std::string correction() {
        return sqlite(
            "select min(d.ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY d join "
            "DOKUMENT_HANDLOWY o on o.ID_DOKUMENTU_HANDLOWEGO = d.ID_DOK_ORYGINALNEGO join "
            "TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = o.ID_TYPU where t.SYGNATURA = 'FZUE' and "
            "o.DOK_WAL = 1 and d.DOK_WAL = 1 and d.ID_DOKUMENTU_HANDLOWEGO <> "
            "o.ID_DOKUMENTU_HANDLOWEGO");
    }
    static std::string number(const std::string& id) {
        return sqlite("select NUMER from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + id);
    }
};

TEST_F(WntCorrectionHost, PreviewPrintAndWarehouseCorrection) {
    const std::string id = correction();
    ASSERT_FALSE(id.empty()) << "the demo has no correction of a euro WNT invoice";
    const auto result = report("49", id, "preview", "preview");
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    const std::string text = pdfText(work_ / "preview" / "podglad-0001.pdf");
    EXPECT_TRUE(contains(text, "Faktura Korygująca Wewnętrzna WNT nr " + number(id))) << text;
    EXPECT_TRUE(contains(text, "(z tytułu wewnątrzwspólnotowego nabycia towarów")) << text;
    EXPECT_TRUE(contains(text, "Nabywca/płatnik")) << text;
    EXPECT_TRUE(contains(text, "RAZEM WARTOŚĆ PO KOREKCIE (PLN)")) << text;
    EXPECT_TRUE(contains(text, "Wg kursu EUR")) << text;
    // The remarks print only when the variant asks for them.
    const std::string remarks =
        sqlite("select UWAGI from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + id);
    EXPECT_FALSE(!remarks.empty() && contains(text, remarks)) << text;

    expectOnePrint("49", id);
    expectPrintedFromWarehouseDocument("49", id, "QD_WZk", number(id));
}

// A correction of a correction of a euro WNT invoice keeps the acquisition form: the title and
// the EU tax numbers go by the chain's invoice, not by the correction it corrects.
TEST_F(WntCorrectionHost, SecondCorrectionKeepsTheAcquisitionForm) {
    const std::string id = sqlite(
        "select min(d.ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY d join DOKUMENT_HANDLOWY o "
        "on o.ID_DOKUMENTU_HANDLOWEGO = d.ID_DOK_ORYGINALNEGO join TYP_DOKUMENTU_HANDLOWEGO t on "
        "t.ID_TYPU = o.ID_TYPU where t.SYGNATURA = 'FZUE' and d.DOK_WAL = 1 and d.MP = 0 and "
        "d.ID_DOK_KORYGOWANEGO <> o.ID_DOKUMENTU_HANDLOWEGO");
    ASSERT_FALSE(id.empty()) << "the demo has no second correction of a euro WNT invoice";
    const auto result = report("49", id, "preview", "second");
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    const std::string text = pdfText(work_ / "second" / "podglad-0001.pdf");
    EXPECT_TRUE(contains(text, "Faktura Korygująca Wewnętrzna WNT nr " + number(id))) << text;
    EXPECT_TRUE(contains(text, "VAT UE:")) << text;
}

// The variant of report 49 is edited in the correcting invoice's window and read by the
// printout: the parties swapped, the remarks printed after "Podstawa korekty:".
TEST_F(WntCorrectionHost, OptionsInTheCorrectingInvoiceWindow) {
    const std::string id = correction();
    ASSERT_FALSE(id.empty());
    const fs::path copy = copyOfDatabase("options.db");
    const auto made = host({"options", "49", "--db", copy.string(), "--script",
                            script("kor-wnt.txt",
                                   "window \"Edycja wariantu\"\n"
                                   "type ?NAZWAWARIANTU \"WNT zamiana stron\"\n"
                                   "press ?PAR:ZmianaSprzedawcyOdb\n"
                                   "press ?PAR:DrukujUwagi\n"
                                   "press ?OK\n")
                                .string()});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_TRUE(contains(made.out, "Variant: WNT zamiana stron")) << made.out;
    const auto result = host({"report", "49", "--db", copy.string(), "--document", id, "--mode",
                              "preview", "--out", (work_ / "options").string()});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    const std::string text = pdfText(work_ / "options" / "podglad-0001.pdf");
    const auto seller = text.find("Sprzedawca");
    const auto buyer = text.find("Nabywca/płatnik");
    ASSERT_NE(seller, std::string::npos) << text;
    ASSERT_NE(buyer, std::string::npos) << text;
    EXPECT_LT(seller, buyer) << "the supplier's block on the left";
    EXPECT_EQ(text.find('\n', seller), text.find('\n', buyer)) << "on one line";
    const std::string remarks =
        sqlite("select UWAGI from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + id);
    ASSERT_FALSE(remarks.empty());
    EXPECT_TRUE(contains(text, remarks)) << text;
}

// The unsent message carries the pages as an RTF attachment named after the title; the Outlook
// route shows them inline in a message to the payer.
TEST_F(WntCorrectionHost, EmailMessages) {
    const std::string id = correction();
    ASSERT_FALSE(id.empty());
    const std::string title = "Faktura Korygująca Wewnętrzna WNT nr " + number(id);
    expectUnsentMessage("49", id, "einkauf@lieferant.example.de", title);
    expectOutlookMessageToPayer("49", id, "einkauf@lieferant.example.de", title,
                                previewPages("49", id));
}

TEST_F(WntCorrectionHost, LockedAfterPrint) {
    const std::string id = correction();
    ASSERT_FALSE(id.empty());
    const fs::path copy = copyOfDatabase("lock.db");
    ASSERT_EQ(host({"sql", "--db", copy.string(),
                    "insert into PARAMETR_KONFIGURACJI (ZAKRES, ID_UZYTKOWNIKA, KLUCZ, WARTOSC) "
                    "values ('s', 0, 'BlokDokHanPoDruk', 'Tak')"})
                  .exitCode,
              0);
    const std::string locked =
        "select DOK_ZABLOKOWANY from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + id;
    const auto run = [&](const std::string& mode, const std::string& out) {
        return host({"report", "49", "--db", copy.string(), "--document", id, "--mode", mode,
                     "--out", (work_ / out).string()});
    };
    auto result = run("preview", "lock-preview");
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_EQ(rows(copy, locked), "0\n") << "a preview locks nothing";
    result = run("print", "lock-print");
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_EQ(rows(copy, locked), "1\n");
}

}  // namespace
