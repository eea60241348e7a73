// The VAT-RR correction run from the host on the demo database, as a person runs it: previewed
// as a PDF, printed, e-mailed (the unsent message, and through the Outlook route to the payer),
// and locked after a print when "BlokDokHanPoDruk" is "Tak", so that the next run offers the
// duplicate only.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/farmer_eu_invoices/recomputed_printouts.h"
#include "tests/host/run_program.h"

namespace {

namespace fs = std::filesystem;

using qv::testing::contains;
using qv::testing::runProgram;

class FarmerCorrectionHost : public qv::testing::RecomputedPrintoutsFixture {
  protected:
    static void SetUpTestSuite() { openWork("qv_farmer_rr_korekta_host"); }
    // The last demo correction of a VAT-RR invoice: a second correction where the demo has one.
    static std::string document() {
        return sqlite(
            "select max(d.ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY d join DOKUMENT_HANDLOWY "
            "o on o.ID_DOKUMENTU_HANDLOWEGO = d.ID_DOK_ORYGINALNEGO join TYP_DOKUMENTU_HANDLOWEGO "
            "t on t.ID_TYPU = o.ID_TYPU where t.SYGNATURA = 'FR' and d.DOK_KOREKTY = 1");
    }
    static std::string number(const std::string& id) {
        return sqlite("select NUMER from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + id);
    }
    static std::string title(const std::string& id) {
        return "Faktura VAT RR korygująca nr " + number(id);
    }
};

TEST_F(FarmerCorrectionHost, PreviewAndPrint) {
    const std::string id = document();
    ASSERT_FALSE(id.empty()) << "the demo has no VAT-RR correction";
    auto result = report("46", id, "preview", "preview");
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    const std::string text = pdfText(work_ / "preview" / "podglad-0001.pdf");
    for (const char* expected :
         {"Sprzedawca - rolnik ryczałtowy", "Dotyczy faktury:", "Przed korektą", "Po korekcie",
          "RAZEM WARTOŚĆ PIERWOTNA FAKTURY", "RAZEM WARTOŚĆ PO UWZGLĘDNIENIU KOREKT",
          "Wartość korekty", "DO ZAPŁATY:", "OŚWIADCZENIE SPRZEDAWCY"}) {
        EXPECT_TRUE(contains(text, expected)) << expected << "\n" << text;
    }
    EXPECT_TRUE(contains(text, title(id))) << text;

    result = report("46", id, "print", "print");
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_TRUE(contains(result.out, "Response: 1")) << result.out;
    EXPECT_TRUE(fs::exists(work_ / "print" / "drukarka" / "wydruki.txt"));
}

// Text mode: texprin.log holds every band with its width, height and the flags of its kind.
TEST_F(FarmerCorrectionHost, TextModeLog) {
    const std::string id = document();
    ASSERT_FALSE(id.empty());
    const auto result = report("46", id, "preview", "text", {"--text-mode"});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    const std::map<std::string, std::string> flags = {
        {"NAGLOWEKFIRMY", "140, *, 0, 1, 0, 0"},
        {"DANENAGLOWKOWE", "140, *, 0, 1, 0, 0"},
        {"ZAMOWIENIA", "100, 190, 1, 1, 0, 0"},
        {"TYTULKOREKTY", "100, *, 1, 1, 0, 0"},
        {"NAGLOWEKKOREKTY", "100, *, 0, 1, 0, 0"},
        {"NAGLOWEKPOZYCJI", "100, *, 1, 0, 1, 0"},
        {"POZYCJE", "100, *, 0, 0, 1, 0"},
        {"SEKCJAIKAT", "100, *, 0, 0, 1, 0"},
        {"PODSUMOWANIEPOZYCJI", "100, *, 0, 0, 1, 0"},
        {"NAGLOWEKVAT", "100, *, 1, 0, 1, 0"},
        {"SEKCJAVAT", "100, *, 0, 0, 1, 0"},
        {"PODSUMOWANIEVAT", "100, *, 0, 0, 1, 0"},
        {"POTRACENIANAFUNDUSZE", "100, *, 0, 0, 0, 0"},
        {"OSWIADNABYWCY", "100, *, 1, 1, 0, 0"},
        {"DOZAPLATY", "100, *, 2, 1, 0, 0"},
        {"PODPISY", "140, *, 2, 1, 0, 0"}};
    std::ifstream log(work_ / "text" / "texprin.log");
    int bands = 0;
    for (std::string line; std::getline(log, line);) {
        if (line.rfind("ANALIZUJRAPORTTXT(\"", 0) != 0) {
            continue;
        }
        ++bands;
        const auto quote = line.find('"', 19);
        const std::string band = line.substr(19, quote - 19);
        ASSERT_TRUE(flags.count(band)) << line;
        // The height (the band's own) is not compared where the table gives "*".
        std::string rest = line.substr(quote + 3, line.size() - quote - 4);
        std::string expected = flags.at(band);
        if (const auto star = expected.find('*'); star != std::string::npos) {
            const auto height = rest.find(',', rest.find(',') + 1);
            rest = rest.substr(0, rest.find(',') + 2) + "*" + rest.substr(height);
        }
        EXPECT_EQ(rest, expected) << line;
    }
    EXPECT_GT(bands, 10);
}

// The unsent message carries the pages as an RTF attachment named after the title; the Outlook
// route shows them inline in a message to the payer.
TEST_F(FarmerCorrectionHost, EmailMessages) {
    const std::string id = document();
    ASSERT_FALSE(id.empty());
    expectUnsentMessage("46", id, "skup@rolnik.example.pl", title(id));
    // The Outlook route: one picture per page of the printout.
    expectOutlookMessageToPayer("46", id, "skup@rolnik.example.pl", title(id),
                                previewPages("46", id));
}

TEST_F(FarmerCorrectionHost, LockedAfterPrintThenDuplicateOnly) {
    const std::string id = document();
    ASSERT_FALSE(id.empty());
    expectLockedAfterPrintThenDuplicateOnly("46", id);
}

}  // namespace
