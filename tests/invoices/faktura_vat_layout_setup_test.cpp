// The VAT invoice layout and what opening it does: the layout's frames and columns, the bill
// form, the hidden columns and the name width, the fast restyle, the top margin, the footer,
// the buyer's shift, the background, the logo and the seller's tax number, read from the
// report's controls and from printed pages.

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/output_state.h"
#include "framework/printout/invoice_layout_setup.h"
#include "invoices/faktura_vat_layout.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/runtime/report/page_log.h"
#include "platform/runtime/report/report.h"
#include "platform/temba/record_buffers.h"
#include "platform/vorrun/settings.h"

namespace qv::invoices {
namespace {

using namespace framework::printout;
using report::ControlKind;
using report::Report;

// Splits the page log at its newlines. The text after the last newline is left out: "a\nb\n" gives
// "a" and "b", while an unfinished last line would be lost.
std::vector<std::string> logLines(const report::PageQueue& pages) {
    std::vector<std::string> lines;
    std::string log = report::pageLog(pages);
    std::size_t start = 0;
    for (std::size_t end; (end = log.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(log.substr(start, end - start));
    }
    return lines;
}

// The printed lines of one control ("band|control|...").
std::vector<std::string> printed(const std::vector<std::string>& log, const std::string& control) {
    std::vector<std::string> found;
    for (const std::string& line : log) {
        const auto bar = line.find('|');
        // The closing bar is part of the comparison, so "LINE3" does not match a line of
        // "LINE3:7". In a line without a bar, npos + 1 wraps to 0 and the comparison starts at the
        // line's beginning.
        if (line.compare(bar + 1, control.size() + 1, control + "|") == 0) {
            found.push_back(line);
        }
    }
    return found;
}

// Opens the layout afresh for every test; the company record is reset.
class FakturaVatUkladTest : public ::testing::Test {
  protected:
    // The company record and the output state are global and outlive a test, so both are put back
    // here. The tax number is the one the seller's tests expect to read; the graphics switch
    // starts off because the footer depends on it.
    void SetUp() override {
        temba::firma() = temba::FIRMA{};
        temba::firma().NIP = "5260250274";
        app::outputState().GrafikaWWydrukuSzybkim = 0;
    }
    // Built with the fixture, before SetUp runs. It is the plain layout, and nothing from the
    // company record is in it until a test calls openInvoiceLayout.
    Report r{fakturaVatLayout()};
};

// The printout code finds bands and controls by these names, so renaming one in the layout breaks
// the printout without a compile error. This test names the missing one.
TEST_F(FakturaVatUkladTest, LayoutHoldsItsBandsAndTheControlsThePrintoutNames) {
    for (const char* band : {"NAGLOWEKSTRONY",
                             "NAGLOWEKFIRMY",
                             "DANENAGLOWKOWE",
                             "POLADODATKOWE",
                             "NAGLOWEKDOKMAG",
                             "DOKMAG",
                             "NAGLOWEKPOZYCJI",
                             "POZYCJE",
                             "SEKCJAIKAT",
                             "PODSUMOWANIE",
                             "SEKCJAVAT",
                             "PODSUMOWANIEVAT",
                             "FZAL_NAG_NALEZNOSCI",
                             "FZAL_POZ_NALEZNOSCI",
                             "FZAL_RAZEM_NALEZNOSCI",
                             "NAGLOWEKOPAKOWANPRE",
                             "NAGLOWEKOPAKOWAN",
                             "POZYCJAOPAKOWANIA",
                             "PODSUMOWANIEOPAKOWAN",
                             "DOZAPLATY",
                             "ZALICZKI",
                             "UWAGI",
                             "SPECWAGANAGLOWEK",
                             "SPECWAGAPOZYCJE",
                             "SPECWAGAPODSUMOWANIE",
                             "KODY_EGZEMPLARZOWE",
                             "BARDZODUZYTEKST",
                             "PODPISY",
                             "ZAMOWIENIA",
                             "SPECILOSCNAGLOWEK",
                             "SPECILOSCPOZYCJE",
                             "SPECILOSCPODSUMOWANIE",
                             "NAGLOWEKNALEZNOSCI",
                             "POZYCJANALEZNOSCI",
                             "PODSUMOWANIENALEZNOSCI",
                             "STOPKA"}) {
        EXPECT_TRUE(r.hasBand(band)) << band;
    }
    for (const char* control : {"NAGLOWEKDOKUMENTU",
                                "OPISTYPU",
                                "D0",
                                "LINIADEMO",
                                "STRINGWGKURSU",
                                "STRING7",
                                "STRINGNABYWCA",
                                "STRINGODBIORCA",
                                "STRING125",
                                "STRING126",
                                "BOX1",
                                "BOX1:2",
                                "BOX1:4",
                                "BOX1:5",
                                "BOX10",
                                "STRING136",
                                "LINE3:12",
                                "STRING86",
                                "LINE53",
                                "LINEPOZYCJI",
                                "LP",
                                "TOWAR",
                                "ILOSC",
                                "JEDN",
                                "CENANETTOBR",
                                "NARZUT",
                                "CENANETTO",
                                "NETTO",
                                "VATSTAWKA",
                                "VATKWOTA",
                                "BRUTTO",
                                "SYMBOLPKWIU",
                                "DOSTAWA_DATA",
                                "DOSTAWA_ILOSC",
                                "LINIAOPISU",
                                "CENANB",
                                "OPISCENANB",
                                "OPISLINII",
                                "PUSTE_LOPIS",
                                "VAT_STAWKA",
                                "VAT_NETTO",
                                "VAT_VAT",
                                "VAT_BRUTTO",
                                "SUMA_NETTO",
                                "SUMA_BRUTTO",
                                "LINE25",
                                "WALUTA_VAT",
                                "WALUTA_NAW",
                                "DANEPRACOWNIKA",
                                "DOKMAG",
                                "TRESC_FZAL",
                                "NRDOKFIN_FZAL",
                                "KWOTA_FZAL",
                                "RAZEM_FZAL",
                                "STRING_FZAL_TRESC",
                                "STRING_FZAL_NRDOKFIN",
                                "STRING_FZAL_KWOTA0",
                                "SUMATOWAROW",
                                "SUMATOWAROWSLOWNIE",
                                "DOZAPLATYSTR",
                                "DOZAPLATYSLOWNIE",
                                "WPLATA_BIEZACA",
                                "ZALICZKI:2",
                                "POZOSTALO",
                                "POZOSTALO_SLOWNIE",
                                "OPISWAGI",
                                "WQ:LP_W",
                                "WQ:NUMER_W",
                                "WQ:NAZWA_W",
                                "WQ:WAGA",
                                "WQ:JED_W",
                                "KOL:INDEKS",
                                "KOL:NAZWART",
                                "LINIAOPISU:2",
                                "IMAGE1",
                                "NAGLOWEKFIRMOWY",
                                "GLO:WYDRUKOWANOZPROGRAMU",
                                "STRING164",
                                "REPORTPAGENUMBER",
                                "CPCSPGOFPGSTR",
                                "STRING82",
                                "PP?",
                                "LINE1",
                                "LINE38",
                                "LINE39",
                                "DOKHRAP:ODEBRAL",
                                "DOKHRAP:MIEJSCE",
                                "DOKHRAP:DATA_WYSTAWIENIA",
                                "DOKHRAP:DATA_SPRZEDAZY",
                                "DOKHRAP:FORMA_PLATNOSCI",
                                "DOKHRAP:NUMER",
                                "DOKHRAP:UWAGI",
                                "FIR:NAZWA_PELNA",
                                "FIR:NIP",
                                "ADRESSPRZEDAWCY",
                                "ADRFIR:MIEJSCOWOSC",
                                "KON:NAZWA_PELNA",
                                "ADRESNABYWCY",
                                "KON:MIEJSCOWOSC",
                                "KON:NIP",
                                "PLATNIK_NAZWA",
                                "PLATNIK_ADRES",
                                "PLATNIK_MIASTO",
                                "PLATNIK_NIP",
                                "STRINGPLATNIKNIP",
                                "STRINGDATASPRZEDAZY",
                                "TERMINPLATNOSCI",
                                "BAN:NAZWA",
                                "STRINGSWIFT",
                                "BAN:SWIFT",
                                "NUMERRACHUNKU",
                                "SUMA_VAT_NETTO",
                                "SUMA_VAT_VAT",
                                "SUMA_VAT_BRUTTO",
                                "OPAK_NAZWA",
                                "OPAK_INDEKS",
                                "OPAK_PRZYJETO",
                                "OPAK_WYDANO",
                                "OPAK_CENA",
                                "OPAK_WARTOSC",
                                "OPAK_SUMA_PRZYJETO",
                                "OPAK_SUMA_WYDANO",
                                "OPAK_SUMA_WARTOSC",
                                "SPECILOSC_JEDNOSTKA",
                                "SPECILOSC_ILOSC",
                                "SPECILOSC_SUMA",
                                "NAL_NUMER",
                                "NAL_DATA",
                                "NAL_WARTOSC",
                                "NAL_POZOSTALO",
                                "NAL_TERMIN",
                                "NAL_SUMA",
                                "DUZYTEKST",
                                "WALUTA_NAW:4",
                                "WALUTA_CENA",
                                "WALUTA_WARTOSC",
                                "BOX5",
                                "BOX6",
                                "BOX6:4",
                                "BOX6:5",
                                "BOX6:6",
                                "BOX11:6:1",
                                "LINE28",
                                "LINE28:2",
                                "LINE3:5"}) {
        EXPECT_TRUE(r.hasControl(control)) << control;
    }
    // Hidden until the printout shows them.
    for (const char* control : {"IMAGE1", "BOX10", "STRING136", "STRINGWGKURSU", "STRINGSWIFT",
                                "BAN:SWIFT", "SUMA_BRUTTO", "CENANB", "LINE28:2"}) {
        // These start hidden, and the tests below rely on it: SUMA_BRUTTO and LINE28:2 have to
        // appear in the bill form, the SWIFT pair with kontoSwift, and IMAGE1 with a readable
        // logo.
        EXPECT_TRUE(r.control(control).hidden()) << control;
    }
    // The text is already in the layout although the control is hidden, so showing it is enough.
    EXPECT_EQ(r.control("STRING136").text(), "Zapłacono gotówką");
    EXPECT_EQ(r.title(), "Faktura VAT");
}

// The long texts print whole: the documents' list, the remarks and the serial codes.
TEST_F(FakturaVatUkladTest, LongTextsPrintWhole) {
    std::string text;
    // Numbered entries make each piece of the text different. size() counts bytes, and the Polish
    // letters take two each in UTF-8, so the text is a little shorter in characters than 4900.
    for (int i = 1; text.size() < 4900; ++i) {
        text += "WZ/" + std::to_string(i) + "/12/2025 z dnia 23.12.2025, Magazyn główny; ";
    }
    for (const char* control : {"DOKMAG", "DOKHRAP:UWAGI", "DUZYTEKST", "NAGLOWEKFIRMOWY"}) {
        // A fresh report for each control, so that the log holds the output of one long text
        // alone.
        Report report(fakturaVatLayout());
        report.set(control, text);
        report.print(report.control(control).band());
        // Letters printed, not counting the blanks and the log's "\n" between wrapped lines.
        std::size_t printedLetters = 0;
        // One control may leave several log lines, for instance when its text runs over to another
        // page, so the letters are summed over the lines found.
        for (const std::string& line : printed(logLines(report.finish()), control)) {
            // A line reads band|control|text|position. The text starts after the second bar and
            // ends at the last one; looking for the end from the right keeps the position out of
            // the count.
            const auto first = line.find('|', line.find('|') + 1) + 1;
            const std::string_view part(line.data() + first, line.rfind('|') - first);
            for (std::size_t i = 0; i < part.size(); ++i) {
                // The log writes a line break as two characters, a backslash and an n. The extra
                // step skips the n, so "ab\ncd" in the log counts as four letters. The source text
                // has no backslash of its own.
                if (part.compare(i, 2, "\\n") == 0) {
                    ++i;
                } else if (part[i] != ' ') {
                    ++printedLetters;
                }
            }
        }
        // Counts bytes, as the loop above does, so a two-byte letter weighs the same on both
        // sides. Leaving out blanks makes the result independent of where the lines were broken.
        const auto letters =
            std::count_if(text.begin(), text.end(), [](char c) { return c != ' '; });
        EXPECT_EQ(printedLetters, static_cast<std::size_t>(letters)) << control;
    }
}

// The height 3188 is a clean dividing line in the band: the payer's controls start at or below it
// and the others end at or above it. A control moved or added across the line would belong to both
// parts, and this test reports it by name.
TEST_F(FakturaVatUkladTest, PayerBlockIsThePartOfTheDocumentBandBelow3188) {
    const std::vector<std::string> payer = {"STRINGODBIORCA",  "BOX1:5",         "PLATNIK_NAZWA",
                                            "PLATNIK_ADRES",   "PLATNIK_MIASTO", "PLATNIK_NIP",
                                            "STRINGPLATNIKNIP"};
    const auto band = r.band("DANENAGLOWKOWE");
    // Without this, a band no higher than the line would leave no room for the payer block and the
    // comparisons below would have no meaning.
    ASSERT_GT(band.height(), 3188);
    for (const report::ControlRef& c : band.controls()) {
        const bool isPayer = std::find(payer.begin(), payer.end(), c.use()) != payer.end();
        if (isPayer) {
            EXPECT_GE(c.y(), 3188) << c.use();
            EXPECT_LE(c.y() + c.height(), band.height()) << c.use();
        } else {
            EXPECT_LE(c.y() + c.height(), 3188) << c.use();
        }
    }
}

// Every control of the detail bands lies inside the body's width, so nothing prints past the
// right edge of the table.
TEST_F(FakturaVatUkladTest, DetailControlsStayInsideTheBody) {
    // Positions count from the body's left edge, so a control's right end is compared with the
    // body's width and not with a place on the paper. The loop takes the controls of the whole
    // report without choosing bands.
    const std::int32_t width = r.body().width;
    for (const report::ControlRef& c : r.controls()) {
        EXPECT_GE(c.x(), 0) << c.use();
        EXPECT_LE(c.x() + c.width(), width) << c.use();
    }
    EXPECT_LE(r.body().height, r.band("STOPKA").y()) << "the footer lies below the body";
}

// The bill form is checked in two ways: by what reaches the page, since a control can be missing
// there for several reasons, and by the geometry and texts left in the report.
TEST_F(FakturaVatUkladTest, BillFormPrintsNoVatColumnAndTheGrossTotalInPlaceOfTheNet) {
    const auto netto = r.control("SUMA_NETTO");
    // Copied as a number before opening. A control reference reads the report as it is at the
    // moment, so asking netto afterwards would give the position after the change.
    const std::int32_t nettoX = netto.x();
    // The rule where the VAT columns begin in the plain layout. It is itself among the controls
    // that must not print, so its place is remembered here for the frame checks.
    const std::int32_t vatEdge = r.control("LINE3:5").x();
    openInvoiceLayout(r, InvoiceLayoutOptions{.trybRachunku = 1});

    const std::vector<std::string> vat = {
        "STRING39",     "STRING41",  "WALUTA_VAT",   "PUSTE_PKWIU:7", "PUSTE_PKWIU:3", "LINE3:7",
        "STRING40",     "STRING198", "PUSTE_ST:2",   "PUSTE_ST:4",    "PUSTE_ST:3",    "LINE3:2",
        "STRING42",     "STRING43",  "WALUTA_NAW:4", "VATSTAWKA",     "VATKWOTA",      "BRUTTO",
        "PUSTE_WAL:12", "LINEK3:3",  "LINEK3",       "LINEK3:11",     "LINE3:3",       "LINE3",
        "LINE3:11",     "LINE3:5",   "SUMA_NETTO",   "LINE39",        "STRING52",      "STRING53"};
    // The net total and the gross column get values although they must not print: an empty result
    // below then comes from the hiding and not from an empty field.
    r.set("SUMA_NETTO", *Decimal::parse("100.00"));
    r.set("SUMA_BRUTTO", *Decimal::parse("123.00"));
    r.set("BRUTTO", *Decimal::parse("123.00"));
    for (const char* band :
         {"NAGLOWEKPOZYCJI", "POZYCJE", "SEKCJAIKAT", "PODSUMOWANIE", "PODPISY"}) {
        r.print(band);
    }
    const auto log = logLines(r.finish());
    for (const std::string& control : vat) {
        EXPECT_TRUE(printed(log, control).empty()) << control;
    }
    EXPECT_EQ(printed(log, "SUMA_BRUTTO").size(), 1u);
    // The gross total takes over the exact place of the net total, which leaves the page.
    EXPECT_EQ(r.control("SUMA_BRUTTO").x(), nettoX);
    EXPECT_EQ(r.control("SUMA_BRUTTO").y(), netto.y());
    // LINE28:2 is hidden in the plain layout, so a printed line here shows that the bill form
    // turned it on.
    EXPECT_FALSE(printed(log, "LINE28:2").empty());
    // The heading frame and the table's bottom rule end where the VAT columns began.
    EXPECT_EQ(r.control("BOX1:4").x() + r.control("BOX1:4").width(), vatEdge);
    EXPECT_EQ(r.control("LINE25").width(), r.control("BOX1:4").width());
    // With the VAT columns gone the price and value headings have to say which amount they hold,
    // hence "brutto" in both. The signature captions change with the form too.
    EXPECT_EQ(r.control("STRING36").text(), "brutto");
    EXPECT_EQ(r.control("STRING38").text(), "brutto");
    EXPECT_EQ(r.control("STRING31").text(), "Cena jedn.");
    EXPECT_EQ(r.control("STRING51").text(), "podpis osoby wpłacającej");
    EXPECT_EQ(r.control("STRING50").text(), "      podpis i pieczęć wystawcy");
}

// In text mode one empty symbol cell stands in for the other: PUSTE_PKWIU:4 goes and PUSTE_PKWIU:5
// comes. Both are checked, since showing the two together would also pass a test of one.
TEST_F(FakturaVatUkladTest, BillFormInTextModeSwapsTheEmptySymbolCells) {
    openInvoiceLayout(r, InvoiceLayoutOptions{.trybRachunku = 1, .drukujTekstowo = 2});
    EXPECT_TRUE(r.control("PUSTE_PKWIU:4").hidden());
    EXPECT_FALSE(r.control("PUSTE_PKWIU:5").hidden());
}

// A copy of a control's place and state by value. A control reference follows later changes of the
// report, so a before-and-after comparison needs numbers taken beforehand.
struct Geometry {
    std::int32_t x, width;
    bool hidden;
};
Geometry geometry(Report& r, const std::string& name) {
    auto c = r.control(name);
    return {c.x(), c.width(), c.hidden()};
}

// Hiding a column must leave no gap: what it frees goes to the name column, whose controls keep
// their left edge and grow to the right.
TEST_F(FakturaVatUkladTest, HidingTheSymbolColumnGivesItsWidthToTheName) {
    const std::vector<std::string> hidden = {"STRING27",    "STRING28",     "PUSTE_PKWIU",
                                             "SYMBOLPKWIU", "DOSTAWA_DATA", "LINE3:19",
                                             "LINE2:3",     "LINEK2:3"};
    const std::vector<std::string> widened = {"STRING26", "OPISLINII", "PUSTE_LOPIS", "TOWAR",
                                              "LINIAOPISU"};
    std::map<std::string, Geometry> before;
    for (const auto& n : widened)
        before[n] = geometry(r, n);
    // The width handed on is twice that of the symbol heading. It is worked out before the call
    // and has to equal both the return value and the growth of each name control.
    const std::int32_t freed = 2 * r.control("STRING27").width();
    const std::int32_t quantityRule = r.control("LINE3:18").x();

    EXPECT_EQ(hideReportColumn(r, InvoiceColumn::Symbol), freed);
    for (const auto& n : hidden)
        EXPECT_TRUE(r.control(n).hidden()) << n;
    for (const auto& n : widened) {
        EXPECT_EQ(r.control(n).width(), before[n].width + freed) << n;
        EXPECT_EQ(r.control(n).x(), before[n].x) << n;
    }
    // The name now reaches the quantity column's rule (less the cell's padding).
    const auto towar = r.control("TOWAR");
    // The rule itself has not moved; the name has grown up to it. The cell's left padding, the
    // distance from LINE2:4 to TOWAR, is added on the right as well, so the text keeps the same
    // gap on both sides.
    EXPECT_EQ(r.control("LINE3:18").x(), quantityRule);
    EXPECT_EQ(towar.x() + towar.width() + (towar.x() - r.control("LINE2:4").x()), quantityRule);
}

// The price and discount columns lie to the right of the unit, quantity and symbol columns. These
// three therefore slide right as they are, by the freed width, and the name at the far left grows
// by the same amount.
TEST_F(FakturaVatUkladTest, HidingPriceAndDiscountMovesTheColumnsBetweenRightAndWidensTheName) {
    const std::vector<std::string> hidden = {"STRING33",    "STRING34", "STRING44",   "NARZUT",
                                             "OPISCENANB",  "LINE3:14", "LINE3:15",   "LINEK3:15",
                                             "STRING31",    "STRING32", "WALUTA_NAW", "CENANETTOBR",
                                             "PUSTE_WAL:7", "LINE3:16", "LINE3:17",   "LINEK3:17"};
    const std::vector<std::string> moved = {
        "STRING30",      "PUSTE_WAL:3", "PUSTE_WAL:4",  "JEDN",        "PUSTE_WAL:6", "LINE3:20",
        "LINE3:10",      "LINEK2:6",    "STRING29",     "PUSTE_WAL:2", "PUSTE_WAL",   "ILOSC",
        "DOSTAWA_ILOSC", "LINE3:18",    "LINE2:2",      "LINEK2:2",    "STRING27",    "STRING28",
        "PUSTE_PKWIU",   "SYMBOLPKWIU", "DOSTAWA_DATA", "LINE3:19",    "LINE2:3",     "LINEK2:3"};
    const std::vector<std::string> widened = {"STRING26", "OPISLINII", "PUSTE_LOPIS", "TOWAR",
                                              "LINIAOPISU"};
    std::map<std::string, Geometry> before;
    for (const auto& n : moved)
        before[n] = geometry(r, n);
    for (const auto& n : widened)
        before[n] = geometry(r, n);
    const std::int32_t freed = r.control("STRING33").width() + r.control("STRING31").width();
    // The unit column's width is taken from the rules on its two sides before the call, because
    // LINE3:16 is one of the controls that get hidden.
    const std::int32_t unitWidth = r.control("LINE3:16").x() - r.control("LINE3:20").x();
    const std::int32_t unitPriceRule = r.control("LINE3:12").x();

    EXPECT_EQ(hideReportColumn(r, InvoiceColumn::PriceAndDiscount), freed);
    for (const auto& n : hidden)
        EXPECT_TRUE(r.control(n).hidden()) << n;
    // The moved columns must keep their width and stay visible; a change of x alone is allowed.
    for (const auto& n : moved) {
        EXPECT_EQ(r.control(n).x(), before[n].x + freed) << n;
        EXPECT_EQ(r.control(n).width(), before[n].width) << n;
        EXPECT_FALSE(r.control(n).hidden()) << n;
    }
    for (const auto& n : widened)
        EXPECT_EQ(r.control(n).width(), before[n].width + freed) << n;
    // The unit column now ends at the unit price's rule: nothing is left of the hidden columns.
    EXPECT_EQ(r.control("LINE3:20").x() + unitWidth, unitPriceRule);
    EXPECT_EQ(r.control("LINE3:12").x(), unitPriceRule);
}

// Hides one column after the other on the same report, so the second call has to work with the
// positions the first one left. The name then ends at LINE2:2, less the cell's padding, with
// nothing between them.
TEST_F(FakturaVatUkladTest, BothColumnsHiddenLeaveTheSymbolRightOfTheWidenedName) {
    hideReportColumn(r, InvoiceColumn::PriceAndDiscount);
    hideReportColumn(r, InvoiceColumn::Symbol);
    const auto towar = r.control("TOWAR");
    const std::int32_t padding = towar.x() - r.control("LINE2:4").x();
    EXPECT_EQ(towar.x() + towar.width() + padding, r.control("LINE2:2").x());
}

// One row of the table below: the print mode, the two options that hide columns, the name length
// asked for, and the name width in characters that openInvoiceLayout must return.
struct NameWidthCase {
    std::uint8_t tryb;
    std::uint8_t ukryjRabat;
    std::uint8_t pkw;
    std::int32_t dlugosc;
    std::int32_t width;
};

TEST_F(FakturaVatUkladTest, NameWidthFollowsModeAndHiddenColumns) {
    // In modes 0 and 1 the width is 26, plus 14 without the discount and 12 without the symbol, so
    // both give 52. Mode 2 starts from the length asked for, or 26 when it is 0, and adds 6 and
    // 16: 30 + 6 + 16 = 52. The asked length has no effect in mode 0, and symbol setting 2 adds
    // nothing.
    const NameWidthCase cases[] = {
        {0, 0, 0, 0, 26}, {0, 1, 0, 0, 40},  {0, 0, 3, 0, 38},  {0, 1, 3, 0, 52},
        {1, 1, 3, 0, 52}, {0, 1, 3, 30, 52}, {2, 0, 0, 0, 26},  {2, 0, 0, 30, 30},
        {2, 1, 0, 0, 32}, {2, 0, 3, 30, 46}, {2, 1, 3, 30, 52}, {0, 0, 2, 0, 26},
    };
    for (const NameWidthCase& c : cases) {
        // Opening changes the layout for good, so each case needs a report of its own; otherwise
        // the hidden columns of one case would carry over into the next.
        Report report(fakturaVatLayout());
        const std::int32_t width =
            openInvoiceLayout(report, InvoiceLayoutOptions{.drukujTekstowo = c.tryb,
                                                           .ukryjRabat = c.ukryjRabat,
                                                           .drukujPKW_SWW = c.pkw,
                                                           .dlugoscNazwyTxt = c.dlugosc});
        EXPECT_EQ(width, c.width) << int(c.tryb) << " " << int(c.ukryjRabat) << " " << int(c.pkw)
                                  << " " << c.dlugosc;
        // Value 3 is the setting that hides the symbol column. The case with 2 keeps it visible,
        // so a test for any non-zero value would fail here.
        EXPECT_EQ(report.control("SYMBOLPKWIU").hidden(), c.pkw == 3);
        EXPECT_EQ(report.control("NARZUT").hidden(), c.ukryjRabat == 1);
    }
}

// The padding counts characters, not bytes: 30 - 23 leaves seven blanks. The heading takes 24
// bytes in UTF-8 because of the "ł", and a byte count would give six.
TEST_F(FakturaVatUkladTest, TextModeNameHeadingIsPaddedToTheNameWidth) {
    openInvoiceLayout(r, InvoiceLayoutOptions{.drukujTekstowo = 2, .dlugoscNazwyTxt = 30});
    // "Nazwa towaru lub usługi" has 23 characters.
    EXPECT_EQ(r.control("STRING26").text(), std::string(7, ' ') + "Nazwa towaru lub usługi");
    // A separate step after opening: openInvoiceLayout pads the name heading, and this call pads
    // the headings of the other columns with blanks in front.
    textColumnHeadings(r);
    EXPECT_EQ(r.control("STRING27").text(), "        Symbol");
    EXPECT_EQ(r.control("STRING29").text(), "    Ilość");
    EXPECT_EQ(r.control("STRING37").text(), "    Wartość");
    EXPECT_EQ(r.control("STRING39").text(), "     Kwota");
    EXPECT_EQ(r.control("STRING42").text(), "    Wartość");
}

// Frames become thin horizontal lines in the fast printout. The test first looks at the lines
// created in the report, then at the printed pages, where no box and no upright line may be left.
TEST_F(FakturaVatUkladTest, FastRestyleTurnsFramesIntoRulesAtTheirTopEdges) {
    const auto box = r.control("BOX1");
    // Both frames are copied as plain rectangles before the restyle, so the new lines are compared
    // with the geometry the layout started from.
    const report::Rect frame{box.x(), box.y(), box.width(), box.height()};
    const auto heading = r.control("BOX1:4");
    const report::Rect headingFrame{heading.x(), heading.y(), heading.width(), heading.height()};
    restyleFastPrintout(r, InvoiceLayoutOptions{.drukujTekstowo = 1});

    // New lines numbered from 90001: one per visible frame but BOX1:3 and BOX10, two for BOX1:4.
    std::vector<report::ControlRef> created;
    for (const auto& c : r.controls(ControlKind::Line)) {
        // The id is what tells a created line from the layout's own lines, which are in the same
        // list.
        if (c.id() >= 90001)
            created.push_back(c);
    }
    // Stops the test here if nothing was created, as front() on an empty vector is undefined.
    ASSERT_FALSE(created.empty());
    EXPECT_EQ(created.front().id(), 90001);
    EXPECT_EQ(created.front().band(), "DANENAGLOWKOWE");
    EXPECT_EQ(created.front().x(), frame.x);
    EXPECT_EQ(created.front().y(), frame.y);
    EXPECT_EQ(created.front().width(), frame.width);
    EXPECT_EQ(created.front().height(), 1);
    // The heading frame needs a rule above and one below, while the other frames get just their
    // top edge. The count of two together with the two allowed heights pins this down.
    int headingLines = 0;
    for (const auto& c : created) {
        if (c.band() == "NAGLOWEKPOZYCJI") {
            ++headingLines;
            EXPECT_TRUE(c.y() == headingFrame.y || c.y() == headingFrame.y + headingFrame.height);
        }
    }
    EXPECT_EQ(headingLines, 2);

    // The four bands hold frames and column rules, so their output shows what is left of both
    // after the restyle.
    r.print("DANENAGLOWKOWE");
    r.print("NAGLOWEKPOZYCJI");
    r.print("POZYCJE");
    r.print("PODSUMOWANIE");
    const auto log = logLines(r.finish());
    for (const std::string& line : log) {
        EXPECT_EQ(line.find("[box]"), std::string::npos) << line;
        if (line.find("[line]") != std::string::npos) {
            // x1,y1,x2,y2: only horizontal rules remain (a created one drops by 1).
            int x1, y1, x2, y2;
            // The offset 7 is the length of "[line]|". All four numbers must be read before they
            // are compared, as the variables have no starting value; hence the ASSERT.
            ASSERT_EQ(std::sscanf(line.substr(line.find("[line]|") + 7).c_str(), "%d,%d,%d,%d", &x1,
                                  &y1, &x2, &y2),
                      4);
            EXPECT_NE(x1, x2) << line;
            EXPECT_LE(std::abs(y2 - y1), 1) << line;
        }
    }
    // Two column rules disappear, while LINE25, the table's bottom rule, stays. Without the last
    // check a restyle that dropped every line would pass.
    EXPECT_TRUE(printed(log, "LINE28").empty());
    EXPECT_TRUE(printed(log, "LINE3:7").empty());
    EXPECT_FALSE(printed(log, "LINE25").empty());

    // The restyle sets one typeface but not one size: the title has 14 points, the amount to pay
    // 12, the seller's name 8 and the program's note 6. Bold is taken off the title and the
    // seller's name.
    const auto title = r.control("NAGLOWEKDOKUMENTU").font();
    EXPECT_EQ(title.face, "Courier new");
    EXPECT_EQ(title.points, 14);
    EXPECT_FALSE(title.bold);
    EXPECT_EQ(r.control("GLO:WYDRUKOWANOZPROGRAMU").font().points, 6);
    EXPECT_EQ(r.control("FIR:NAZWA_PELNA").font().points, 8);
    EXPECT_FALSE(r.control("FIR:NAZWA_PELNA").font().bold);
    EXPECT_EQ(r.control("DOZAPLATYSTR").font().face, "Courier new");
    EXPECT_EQ(r.control("DOZAPLATYSTR").font().points, 12);
}

TEST_F(FakturaVatUkladTest, FastRestyleMovesTheSymbolCellUnlessItShowsSwwKu) {
    const auto symbol = r.control("SYMBOLPKWIU");
    // Symbol is a live reference, so the starting place is kept as a copy to measure the move
    // from.
    const report::Rect at{symbol.x(), symbol.y(), symbol.width(), symbol.height()};
    restyleFastPrintout(r, InvoiceLayoutOptions{.drukujTekstowo = 1, .drukujPKW_SWW = 0});
    // The cell starts 50 further left and is 120 wider, so its right end moves out by 70; it also
    // rises by 10.
    EXPECT_EQ(symbol.x(), at.x - 50);
    EXPECT_EQ(symbol.y(), at.y - 10);
    EXPECT_EQ(symbol.width(), at.width + 120);

    // With setting 1 the cell stays where the layout has it. The restyle therefore depends on the
    // symbol option and not on the print mode alone.
    Report sww(fakturaVatLayout());
    restyleFastPrintout(sww, InvoiceLayoutOptions{.drukujTekstowo = 1, .drukujPKW_SWW = 1});
    EXPECT_EQ(sww.control("SYMBOLPKWIU").x(), at.x);

    // LINE39 goes in the bill form even when the restyle is called by itself, without
    // openInvoiceLayout; the ordinary invoice keeps it.
    Report bill(fakturaVatLayout());
    restyleFastPrintout(bill, InvoiceLayoutOptions{.trybRachunku = 1, .drukujTekstowo = 1});
    EXPECT_TRUE(bill.control("LINE39").hidden());
    EXPECT_FALSE(r.control("LINE39").hidden());
}

// Where the first band of the body prints for a top margin as the variant holds it.
std::int32_t firstBandTop(const InvoiceLayoutOptions& uklad) {
    Report report(fakturaVatLayout());
    // Opening comes before the text and the printing, since the margin has to be in place when the
    // first band is laid on the page.
    openInvoiceLayout(report, uklad);
    report.set("NAGLOWEKDOKUMENTU", "Faktura VAT nr 1");
    report.print("DANENAGLOWKOWE");
    const auto log = logLines(report.finish());
    const auto title = printed(log, "NAGLOWEKDOKUMENTU");
    const auto titleY = report.control("NAGLOWEKDOKUMENTU").y();
    int x = 0, y = 0;
    // The last field of the line starts with the x and y on the page. Taking off the title's own
    // height inside its band leaves the top of the band: a title printed at 900 that sits 100 down
    // gives 800. If the title did not print, at(0) throws and the test fails.
    std::sscanf(title.at(0).substr(title.at(0).rfind('|') + 1).c_str(), "%d,%d", &x, &y);
    return y - titleY;
}

// A margin of "0" and a blank margin are different settings: zero is a margin and moves the body
// up, a blank one leaves the layout's own top. A text of spaces counts as blank.
TEST_F(FakturaVatUkladTest, TopMarginSavedAsZeroStartsUnderTheCaptionAndBlankKeepsTheLayoutTop) {
    const std::int32_t layoutTop = fakturaVatLayout().body.y;
    // The copy caption of every page takes the paper's top edge; the body starts under it.
    const std::int32_t caption = r.band("NAGLOWEKSTRONY").height();
    EXPECT_EQ(firstBandTop(InvoiceLayoutOptions{.marginesGorny = "0"}), caption);
    EXPECT_EQ(firstBandTop(InvoiceLayoutOptions{.marginesGorny = ""}), layoutTop);
    EXPECT_EQ(firstBandTop(InvoiceLayoutOptions{.marginesGorny = "   "}), layoutTop);
    // Positions are in thousandths of an inch: 20 / 25.4 x 1000 = 787.4, cut to 787.
    EXPECT_EQ(firstBandTop(InvoiceLayoutOptions{.marginesGorny = "20"}), 787);  // 20 mm
    // The fast printout drops the layout's top first; a blank margin then keeps the paper's
    // edge, under the caption.
    EXPECT_EQ(firstBandTop(InvoiceLayoutOptions{.drukujTekstowo = 1}), caption);

    Report report(fakturaVatLayout());
    const std::int32_t height = report.body().height;
    openInvoiceLayout(report, InvoiceLayoutOptions{.marginesGorny = "20"});
    // A margin that is filled in also places the body and the footer 10 mm from the left: 393.7,
    // rounded to 394. The width does not change, so the body moves sideways whole.
    EXPECT_EQ(report.body().x, 394);  // 10 mm
    EXPECT_EQ(report.band("STOPKA").x(), 394);
    EXPECT_EQ(report.body().width, fakturaVatLayout().body.width);
    // What the top margin takes is given back by the body's height, so the body's end stays off
    // the footer. The tolerance of 20 is about half a millimetre.
    EXPECT_NEAR(report.body().height, height - 787, 20);
}

TEST_F(FakturaVatUkladTest, FastPrintoutMovesTheFooterUpByTwiceTheTop) {
    // The three numbers are taken before opening, since all of them change in the fast printout.
    const std::int32_t top = r.body().y;
    const std::int32_t footer = r.band("STOPKA").y();
    const std::int32_t height = r.body().height;
    openInvoiceLayout(r, InvoiceLayoutOptions{.drukujTekstowo = 1});
    EXPECT_EQ(r.band("STOPKA").y(), footer - 2 * top);
    // The body starts at the paper's top, under the copy caption, and ends where the fast
    // geometry puts its end (give or take the millimetre of the margin's arithmetic).
    EXPECT_EQ(r.body().y, r.band("NAGLOWEKSTRONY").height());
    EXPECT_NEAR(r.body().y + r.body().height, height - 2 * top, 20);
}

// The copy caption of every page: in the margin just above the body at the body's left edge,
// wherever the margin and the fast printout put the body; on each page of a long printout it
// prints above the page's first row.
TEST_F(FakturaVatUkladTest, TheCopyCaptionPrintsAboveTheBodyOnEveryPage) {
    // The cases run from no margin through one of zero and a small one to a large one, then the
    // fast mode alone and with a margin, so both ways of placing the body are covered.
    const InvoiceLayoutOptions cases[] = {{},
                                          {.marginesGorny = "0"},
                                          {.marginesGorny = "3"},
                                          {.marginesGorny = "40"},
                                          {.drukujTekstowo = 1},
                                          {.drukujTekstowo = 1, .marginesGorny = "25"}};
    for (const InvoiceLayoutOptions& uklad : cases) {
        SCOPED_TRACE("margin \"" + uklad.marginesGorny + "\", mode " +
                     std::to_string(uklad.drukujTekstowo));
        Report report(fakturaVatLayout());
        openInvoiceLayout(report, uklad);
        const report::BandRef caption = report.band("NAGLOWEKSTRONY");
        const report::Rect body = report.body();
        // The caption must not leave the paper. Together with the next check this means that the
        // body can never start higher than the caption's own height, however small the margin is.
        EXPECT_GE(caption.y(), 0);
        EXPECT_EQ(caption.y() + caption.height(), body.y);
        EXPECT_EQ(caption.x(), body.x);

        report.print("DANENAGLOWKOWE");
        // Enough rows to fill several pages. The caption on the first page proves little; the
        // pages that the report starts by itself are the ones in question.
        for (int row = 0; row < 120; ++row) {
            report.set("LP", row + 1);
            report.print("POZYCJE");
        }
        const report::PageQueue& pages = report.finish();
        // If the rows became lower and fitted on fewer pages, the test would lose its point, so it
        // stops here.
        ASSERT_GE(pages.size(), 3u);
        for (std::size_t n = 0; n < pages.size(); ++n) {
            const report::Page page = pages.at(n);
            std::optional<report::Rect> d0;
            // Starts at the page's height, so a page without any row text still passes the
            // comparison below.
            std::int32_t firstDetail = page.height;
            for (const report::PageItem& item : page.items) {
                // Lines, boxes and pictures are passed over: the order on the page is judged by
                // texts alone.
                const auto* text = std::get_if<report::TextItem>(&item);
                if (text == nullptr) {
                    continue;
                }
                if (text->control == "D0") {
                    // The footer and the rest of the caption's band are left out of the search,
                    // since neither is a row of the body.
                    d0 = text->at;
                } else if (text->band != "NAGLOWEKSTRONY" && text->band != "STOPKA") {
                    firstDetail = std::min(firstDetail, text->at.y);
                }
            }
            // The optional is read right after this, so a page without a caption has to end the
            // test.
            ASSERT_TRUE(d0) << "page " << n + 1 << " has no caption";
            EXPECT_LE(d0->y + d0->height, firstDetail) << "page " << n + 1;
            // The band starts at the body's left edge, while the caption's text box ends at the
            // body's right edge.
            EXPECT_EQ(d0->x + d0->width, body.x + body.width) << "page " << n + 1;
        }
    }
}

// One row of the table below: print mode, the graphics switch, the paper source, and whether the
// footer is hidden.
struct FooterCase {
    std::uint8_t tryb;
    std::uint8_t grafika;
    int paperSource;
    bool hidden;
};

TEST_F(FakturaVatUkladTest, FooterIsHiddenOnTheTractorFeedAndInAFastPrintoutWithoutGraphics) {
    // Source 8 hides the footer in whatever mode is tried, with or without graphics. Otherwise it
    // goes just in mode 1 with graphics off: the same mode with graphics on keeps it, and so does
    // mode 2 with graphics off.
    const FooterCase cases[] = {
        {0, 0, 0, false}, {0, 0, 8, true}, {0, 0, 7, false}, {1, 0, 0, true},
        {1, 1, 0, false}, {1, 1, 8, true}, {2, 0, 0, false},
    };
    for (const FooterCase& c : cases) {
        app::outputState().GrafikaWWydrukuSzybkim = c.grafika;
        Report report(fakturaVatLayout());
        // Zero stands for a printer setting that was not made, so the key is left out of the
        // printer's map. The setting must be there before openInvoiceLayout, which decides about
        // the footer.
        if (c.paperSource != 0) {
            report.printer().other[0x7B06] = c.paperSource;
        }
        openInvoiceLayout(report, InvoiceLayoutOptions{.drukujTekstowo = c.tryb});
        // The footer's fields get values, so that an absent line in the log means a hidden control
        // and not an empty one.
        report.set("DOKHRAP:NUMER", "FV/1/2026");
        report.set("GLO:WYDRUKOWANOZPROGRAMU", "Wydrukowano z programu");
        report.set("CPCSPGOFPGSTR", "1");
        report.print("PODPISY");
        const auto log = logLines(report.finish());
        const std::string which = std::to_string(c.tryb) + " " + std::to_string(c.grafika) + " " +
                                  std::to_string(c.paperSource);
        for (const char* control : {"LINE1", "GLO:WYDRUKOWANOZPROGRAMU", "DOKHRAP:NUMER",
                                    "STRING164", "REPORTPAGENUMBER", "STRING82"}) {
            EXPECT_EQ(printed(log, control).empty(), c.hidden) << which << " " << control;
        }
        // The page count text is not part of what is hidden: it prints once in each case.
        EXPECT_EQ(printed(log, "CPCSPGOFPGSTR").size(), 1u) << which;
    }
}

// The gap is made on the buyer's side. Controls with room to spare move as they are; those that
// reach the table's right edge move and lose the same amount of width, so that nothing goes past
// the edge.
TEST_F(FakturaVatUkladTest, BuyerMovesRightByTheGapUnlessSellerAndBuyerChangePlaces) {
    const std::vector<std::string> moved = {"STRINGNABYWCA", "STRING126", "KON:NIP"};
    const std::vector<std::string> narrowed = {"BOX1:2", "KON:NAZWA_PELNA", "ADRESNABYWCY",
                                               "KON:MIEJSCOWOSC"};
    std::map<std::string, Geometry> before;
    for (const auto& n : moved)
        before[n] = geometry(r, n);
    for (const auto& n : narrowed)
        before[n] = geometry(r, n);
    openInvoiceLayout(r, InvoiceLayoutOptions{.odstepSprzNab = 10});
    // 10 / 25.4 x 1000 = 393.7, rounded to 394.
    const std::int32_t shift = 394;  // 10 mm
    for (const auto& n : moved) {
        EXPECT_EQ(r.control(n).x(), before[n].x + shift) << n;
        EXPECT_EQ(r.control(n).width(), before[n].width) << n;
    }
    for (const auto& n : narrowed) {
        EXPECT_EQ(r.control(n).x(), before[n].x + shift) << n;
        EXPECT_EQ(r.control(n).width(), before[n].width - shift) << n;
    }
    // The frame still ends at the table's right edge.
    EXPECT_EQ(r.control("BOX1:2").x() + r.control("BOX1:2").width(),
              before["BOX1:2"].x + before["BOX1:2"].width);
    // The report must still count in thousandths of an inch afterwards, because the positions
    // compared above and the printing that follows depend on the unit.
    EXPECT_EQ(r.units(), report::Unit::Thousandths);

    // With the places of seller and buyer exchanged the gap is not applied to the buyer's
    // controls, although the option is still 10.
    Report swapped(fakturaVatLayout());
    openInvoiceLayout(swapped, InvoiceLayoutOptions{.odstepSprzNab = 10, .zmianaSprzedawcyOdb = 1});
    EXPECT_EQ(swapped.control("KON:NIP").x(), before["KON:NIP"].x);
}

TEST_F(FakturaVatUkladTest, DocumentKindTexts) {
    // Kind 3 speaks of an advance, and zaliczkaZadatek turns the same kind into a deposit. A
    // continuous sale changes just the picture of the date and leaves the caption about the
    // advance in place.
    Report advance(fakturaVatLayout());
    openInvoiceLayout(advance,
                      InvoiceLayoutOptions{.trybRejestracji = 3, .dataSprzedazyCiagla = 1});
    EXPECT_EQ(advance.control("STRINGDATASPRZEDAZY").text(), "Data przyjęcia zaliczki");
    EXPECT_EQ(advance.control("DOKHRAP:DATA_SPRZEDAZY").picture(), "@d17");

    Report deposit(fakturaVatLayout());
    openInvoiceLayout(deposit, InvoiceLayoutOptions{.trybRejestracji = 3, .zaliczkaZadatek = 1});
    EXPECT_EQ(deposit.control("STRINGDATASPRZEDAZY").text(), "Data przyjęcia zadatku");

    Report receipts(fakturaVatLayout());
    openInvoiceLayout(receipts, InvoiceLayoutOptions{.trybRejestracji = 2, .kontoSwift = 1});
    EXPECT_EQ(receipts.control("STRING86").text(), "Faktura nieobrotowa wystawiona do paragonów");
    // Both SWIFT controls start hidden in the layout, so kontoSwift has to show the caption and
    // the code together.
    EXPECT_FALSE(receipts.control("STRINGSWIFT").hidden());
    EXPECT_FALSE(receipts.control("BAN:SWIFT").hidden());

    // A continuous sale prints the month and year of its sale date.
    openInvoiceLayout(r, InvoiceLayoutOptions{.dataSprzedazyCiagla = 1});
    r.set("DOKHRAP:DATA_SPRZEDAZY", std::int64_t{82175});  // 23 December 2025
    r.print("DANENAGLOWKOWE");
    const auto log = logLines(r.finish());
    const auto date = printed(log, "DOKHRAP:DATA_SPRZEDAZY");
    // The line is indexed right below, so its presence is checked with an ASSERT.
    ASSERT_EQ(date.size(), 1u);
    // The bars on both sides make this the whole printed text; a full date such as 23-12-2025
    // would not match.
    EXPECT_NE(date[0].find("|12-2025|"), std::string::npos) << date[0];
}

TEST_F(FakturaVatUkladTest, SellerNipInTheEuFormOrTheRegon) {
    // The signature "FUE" selects the EU form: the caption changes and the country prefix is put
    // before the number from the company record.
    openInvoiceLayout(r, InvoiceLayoutOptions{.sygnatura = "FUE"});
    EXPECT_EQ(r.control("STRING125").text(), "VAT UE:");
    EXPECT_EQ(std::get<std::string>(r.value("FIR:NIP")), "PL5260250274");

    // An empty tax number makes the REGON take its place, caption included. The record is changed
    // before the report is opened, as opening is what reads it.
    temba::firma().NIP = "";
    temba::firma().REGON = "012345678";
    Report regon(fakturaVatLayout());
    openInvoiceLayout(regon, InvoiceLayoutOptions{.sygnatura = "FV"});
    EXPECT_EQ(regon.control("STRING125").text(), "Regon:");
    EXPECT_EQ(std::get<std::string>(regon.value("FIR:NIP")), "012345678");

    // The REGON is still filled in here, so this also shows that a tax number goes first when both
    // are present. The dashes are printed as they were entered.
    temba::firma().NIP = "526-025-02-74";
    Report domestic(fakturaVatLayout());
    openInvoiceLayout(domestic, InvoiceLayoutOptions{.sygnatura = "FV"});
    EXPECT_EQ(domestic.control("STRING125").text(), "NIP:");
    EXPECT_EQ(std::get<std::string>(domestic.value("FIR:NIP")), "526-025-02-74");
}

// Adds a folder for picture files to the base fixture, whose SetUp runs first so that the company
// record is reset before a test puts a logo path in it.
class FakturaVatLogoTest : public FakturaVatUkladTest {
  protected:
    void SetUp() override {
        FakturaVatUkladTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("qv_faktura_logo_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(FakturaVatLogoTest, LogoIsScaledFromItsOwnSizeAndAnUnreadableFileLeavesItOut) {
    const std::string png = (dir_ / "logo.png").string();
    // A known size in pixels, so the expected measurements can be worked out; the content does not
    // matter.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 120);
    ASSERT_EQ(cairo_surface_write_to_png(surface, png.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
    temba::firma().PLIK_LOGO = png;
    const auto header = r.control("NAGLOWEKFIRMOWY");
    // Kept as a number: header is a live reference, and opening moves its left edge.
    const std::int32_t headerRight = header.x() + header.width();
    openInvoiceLayout(r, InvoiceLayoutOptions{});
    const auto image = r.control("IMAGE1");
    EXPECT_FALSE(image.hidden());
    EXPECT_EQ(image.width(), 2441);  // 300 px at 96 per inch = 3125, x 5208/6667
    // Both sides take the same factor, so the picture keeps its proportions: 1250 x 5208/6667 =
    // 976.4, cut to 976.
    EXPECT_EQ(image.height(), 976);  // 120 px: 1250
    // The company heading makes room for the picture by giving up width on the left while its
    // right end stays. The band grows if the picture is higher, or the picture would stick out of
    // it.
    EXPECT_GE(header.x(), image.x() + image.width());
    EXPECT_EQ(header.x() + header.width(), headerRight);
    EXPECT_GE(r.band("NAGLOWEKFIRMY").height(), image.y() + image.height());
    r.print("NAGLOWEKFIRMY");
    const auto log = logLines(r.finish());
    ASSERT_EQ(printed(log, "IMAGE1").size(), 1u);
    // The log names the file the picture came from, so this shows that the chosen logo was printed
    // and not just some picture.
    EXPECT_NE(printed(log, "IMAGE1")[0].find("[image " + png + "]"), std::string::npos);

    const std::string damaged = (dir_ / "damaged.png").string();
    // The file starts with a real PNG signature and then breaks off into text, so it looks like a
    // picture by its first bytes and fails when it is decoded.
    std::ofstream(damaged) << "\x89PNG\r\n\x1a\nnot a picture";
    temba::firma().PLIK_LOGO = damaged;
    Report broken(fakturaVatLayout());
    const std::int32_t headerX = broken.control("NAGLOWEKFIRMOWY").x();
    openInvoiceLayout(broken, InvoiceLayoutOptions{});
    EXPECT_TRUE(broken.control("IMAGE1").hidden());
    // A logo that cannot be read must leave no empty space: the heading stays where the plain
    // layout has it.
    EXPECT_EQ(broken.control("NAGLOWEKFIRMOWY").x(), headerX);
}

// The background setting lives in the database: the user's "DrukujTlo".
class FakturaVatTloTest : public FakturaVatUkladTest {
  protected:
    void SetUp() override {
        FakturaVatUkladTest::SetUp();
        connection_ = std::shared_ptr<db::SqliteConnection>(db::SqliteConnection::open(":memory:"));
        db::applySchema(*connection_);
        // The schema is applied before the connection becomes the current one, so the settings
        // code finds its tables from the first call.
        db::setCurrentConnection(connection_);
    }
    void TearDown() override {
        // The current connection is cleared before the fixture lets go of its own reference.
        db::setCurrentConnection(nullptr);
        connection_.reset();
    }
    std::shared_ptr<db::SqliteConnection> connection_;
};

TEST_F(FakturaVatTloTest, FramesLoseTheirFillUnlessDrukujTloIsTak) {
    const std::vector<std::string> shaded = {"BOX1",   "BOX1:2", "BOX1:5", "BOX1:4",
                                             "BOX5",   "BOX6",   "BOX6:1", "BOX6:2",
                                             "BOX6:4", "BOX6:5", "BOX6:6", "BOX11:6:1"};
    // The empty string stands for a setting that was never saved and has to come first, as the
    // database is shared by the whole loop. The lower-case "tak" counts as no, so the comparison
    // is exact.
    for (const std::string& value : {std::string(), std::string("Nie"), std::string("tak")}) {
        if (!value.empty()) {
            ASSERT_TRUE(vorrun::USTAWPARAMKONF("u", "DrukujTlo", value));
        }
        Report report(fakturaVatLayout());
        openInvoiceLayout(report, InvoiceLayoutOptions{});
        for (const auto& n : shaded) {
            EXPECT_EQ(report.control(n).fill(), report::kNoColour) << value << " " << n;
        }
    }
    // Writes over the "tak" left by the loop. A report opened after this keeps the fills; the
    // checks above would also pass on a layout without any fill, and this half rules that out.
    ASSERT_TRUE(vorrun::USTAWPARAMKONF("u", "DrukujTlo", "Tak"));
    Report report(fakturaVatLayout());
    openInvoiceLayout(report, InvoiceLayoutOptions{});
    for (const auto& n : shaded) {
        EXPECT_NE(report.control(n).fill(), report::kNoColour) << n;
    }
}

}  // namespace
}  // namespace qv::invoices
