// The printed layouts of the two document registers: the title, the heading information, the
// column captions, one line per document (the trade register's further lines of a long
// contractor name below it), the totals and the page footer with the program's footer and
// the page of pages. The warehouse register is A4 landscape, the trade register A4 portrait.

#include <vector>

#include "analyses/wykaz_dok.h"
#include "framework/printout/layout_kit.h"

namespace qv::analyses {
namespace {

using namespace qv::report;
using framework::printout::arial;
using framework::printout::columnCaption;
using framework::printout::columnTotal;
using framework::printout::columnValue;
using framework::printout::kAmountSigned14;
using framework::printout::span;
using framework::printout::TableColumn;
using framework::printout::tableHeadingBand;
using framework::printout::tableSummaryBand;

// Two layouts are assembled from bands of named controls, each built on the first call and shared
// afterwards. The title, information and footer bands serve both registers and take the page width
// as a parameter; the table bands are separate, and each register's captions, values and totals
// draw their positions from one set of columns. WykazDokRap fills, hides and prints by the control
// and band names given here, so a name has to change on both sides together.
constexpr const char* kMoneyOrBlank = "@n-14_`2B";  // blank when 0

// The print date is placed from the right edge: at width 10800 its label runs from 8250 to 9750
// and the date from 9800 to 10800.
Band naglowekRaportu(const char* title, std::int32_t width) {
    return Band{
        "NAGLOWEKRAPORTUP",
        400,
        {
            Caption{"STRING_TYTUL", {0, 0, 6000, 300}, title, Align::Left, arial(12, true)},
            Caption{"STRING_WYDRUKOWANO",
                    {width - 2550, 0, 1500, 180},
                    "Wydrukowano dnia:",
                    Align::Right,
                    arial(7)},
            String{
                "DATAWYDRUKU", {width - 1000, 0, 1000, 180}, "@d17", Align::Left, arial(7, true)},
        }};
}

// "Magazyn:" first when the register has it, then the range, the filter notice, the company
// and the access note.
Band informacjaNaglowkowa(bool magazyn, std::int32_t width) {
    const Font label = arial(8);
    const Font value = arial(8, true);
    std::vector<Control> controls;
    // y is the top of the next row and grows by 200 per row. The remarks start at 800 with the
    // warehouse row and at 600 without it, which makes the band 1060 or 860 high.
    std::int32_t y = 0;
    // This has to agree with processRecord, which sets MAGAZYN for the warehouse register only.
    if (magazyn) {
        controls.push_back(
            Caption{"STRING_MAGAZYN", {0, y, 1100, 180}, "Magazyn:", Align::Left, label});
        controls.push_back(String{"MAGAZYN", {1150, y, 6000, 180}, "@s50", Align::Left, value});
        y += 200;
    }
    controls.push_back(
        Caption{"STRING_ZAKRES", {0, y, 1100, 180}, "Zakres dat:", Align::Left, label});
    controls.push_back(String{"GLO:ZAKRESOPIS", {1150, y, 6000, 180}, "@s100", Align::Left, value});
    y += 200;
    Caption notice{"STRING_FILTRY",
                   {0, y, width, 180},
                   "Uwaga! Ustawiono filtry danych w programie.",
                   Align::Left,
                   arial(8, true)};
    // customizeReport unhides the notice when the calling list passed a filter. Its row is
    // reserved even while it is hidden, so the company line keeps its place.
    notice.hidden = true;
    controls.push_back(notice);
    y += 200;
    controls.push_back(Caption{"STRING_FIRMA", {0, y, 1100, 180}, "Firma:", Align::Left, label});
    controls.push_back(String{"NFIRMY", {1150, y, 6000, 180}, "@s50", Align::Left, value});
    y += 200;
    // The text stays empty unless the user has an access filter for this class of documents.
    controls.push_back(
        Text{"UWAGI", {0, y, width, 180}, "@s200", Align::Left, arial(7, false, true), true});
    return Band{"INFORMACJANAGLOWKOWA", y + 260, std::move(controls)};
}

// Both callers put the footer 100 below the body's lower edge: 400 + 7050 = 7450 against 7550, and
// 500 + 10300 = 10800 against 10900. A change of the body's height has to move top as well.
Band pageFooter(std::int32_t top, std::int32_t width) {
    return framework::printout::pageOfPagesFooter("STOPKA", {400, top, width, 300}, width - 1700);
}

// The warehouse register (landscape).
namespace mag {

// The columns below are pairs of start and width, each starting where the one before ends, and the
// last closes the table: 9300 + 1500 = 10800. Widening one means shifting all that follow and
// adjusting this total.
constexpr std::int32_t kWidth = 10800;
constexpr TableColumn kLp{0, 400};
constexpr TableColumn kNumer{400, 1500};
constexpr TableColumn kData{1900, 800};
constexpr TableColumn kNumerH{2700, 1500};
constexpr TableColumn kDataH{4200, 800};
constexpr TableColumn kKontrahent{5000, 2400};
constexpr TableColumn kNetto{7400, 950};
constexpr TableColumn kBrutto{8350, 950};
constexpr TableColumn kZakup{9300, 1500};

// Captions at 20 and 210 form two rows, a group above its columns; those at 110 stand between the
// rows for columns without a group. The group over number and date spans 400 to 2700. Both
// purchase captions are hidden by name when the user lacks the right to purchase prices.
Band naglowek() {
    return tableHeadingBand(
        kWidth,
        {
            columnCaption("STRING_LP", kLp, 110, "Lp."),
            columnCaption("STRING_DOKUMENT_MAG", span(kNumer, kData), 20, "Dokument magazynowy"),
            columnCaption("STRING_NUMER", kNumer, 210, "Numer"),
            columnCaption("STRING_DATA", kData, 210, "Data"),
            columnCaption("STRING_DOKUMENT_HANDL", span(kNumerH, kDataH), 20, "Dokument handlowy"),
            columnCaption("STRING_NUMER_HANDL", kNumerH, 210, "Numer"),
            columnCaption("STRING_DATA_HANDL", kDataH, 210, "Data"),
            columnCaption("STRING_KONTRAHENT", kKontrahent, 110, "Kontrahent"),
            columnCaption("STRING_WG_CEN_RZECZ", span(kNetto, kBrutto), 20,
                          "Wartość (zł) - wg cen rzeczywist."),
            columnCaption("STRING_NETTO", kNetto, 210, "Netto"),
            columnCaption("STRING_BRUTTO", kBrutto, 210, "Brutto"),
            columnCaption("STRING_WG_CEN_ZAKUPU", kZakup, 20, "Wartość (zł) - wg cen zakupu"),
            columnCaption("STRING_ZAKUP_NETTO", kZakup, 210, "Netto"),
        });
}

// KONTRAHENT shows the target warehouse when the document has no contractor. ZAKUP uses the
// picture that leaves a zero blank, and is hidden together with its total without the right to
// purchase prices. The line at 195 lies just inside the band's height of 200 and rules off each
// document.
Band pozycja() {
    return Band{"POZYCJA",
                200,
                {
                    columnValue("LP", kLp, "@n6", Align::Right),
                    columnValue("NUMER", kNumer, "@s30"),
                    columnValue("DATA", kData, "@d17"),
                    columnValue("NUMER_HANDLOWEGO", kNumerH, "@s30"),
                    columnValue("DATA_HANDLOWEGO", kDataH, "@d17"),
                    columnValue("KONTRAHENT", kKontrahent, "@s100"),
                    columnValue("NETTO", kNetto, kAmountSigned14, Align::Right),
                    columnValue("BRUTTO", kBrutto, kAmountSigned14, Align::Right),
                    columnValue("ZAKUP", kZakup, kMoneyOrBlank, Align::Right),
                    Line{"LINE_POZYCJA", {0, 195, kWidth, 0}},
                }};
}

// The label's area reaches from the first column to the contractor, 0 to 7400, leaving the value
// columns to the totals. processRecord sets these after the last row and then prints the band.
Band podsumowanie() {
    return tableSummaryBand(kWidth, span(kLp, kKontrahent),
                            {columnTotal("SUMA_NETTO", kNetto), columnTotal("SUMA_BRUTTO", kBrutto),
                             columnTotal("SUMA_ZAKUP", kZakup)},
                            false);
}

}  // namespace mag

// The trade register (portrait).
namespace handl {

// These columns also adjoin without gaps, ending at 6480 + 770 = 7250, so a new width has to be
// balanced within the table.
constexpr std::int32_t kWidth = 7250;
constexpr TableColumn kLp{0, 350};
constexpr TableColumn kNumer{350, 1250};
constexpr TableColumn kData{1600, 750};
constexpr TableColumn kKontrahent{2350, 2600};
constexpr TableColumn kNetto{4950, 770};
constexpr TableColumn kVat{5720, 760};
constexpr TableColumn kBrutto{6480, 770};

// The value group spans from net to gross, 4950 to 7250, and so covers the VAT column lying
// between them.
Band naglowek() {
    return tableHeadingBand(
        kWidth,
        {
            columnCaption("STRING_LP", kLp, 110, "Lp."),
            columnCaption("STRING_DOKUMENT_HANDL", span(kNumer, kData), 20, "Dokument handlowy"),
            columnCaption("STRING_NUMER", kNumer, 210, "Numer"),
            columnCaption("STRING_DATA", kData, 210, "Data"),
            columnCaption("STRING_KONTRAHENT", kKontrahent, 110, "Kontrahent"),
            columnCaption("STRING_WARTOSC", span(kNetto, kBrutto), 20, "Wartość (zł)"),
            columnCaption("STRING_NETTO", kNetto, 210, "Netto"),
            columnCaption("STRING_VAT", kVat, 210, "VAT"),
            columnCaption("STRING_BRUTTO", kBrutto, 210, "Brutto"),
        });
}

// Unlike the warehouse row this one has no ruling line, which would cut a contractor name
// continued in POZYCJA1 below. The @s50 picture matches kNameWidth, the width at which tradeRow
// wraps the name; change both together.
Band pozycja() {
    return Band{"POZYCJA",
                200,
                {
                    columnValue("LP", kLp, "@n6", Align::Right),
                    columnValue("NUMER", kNumer, "@s30"),
                    columnValue("KONTRAHENT", kKontrahent, "@s50"),
                    columnValue("DATA", kData, "@d17"),
                    columnValue("NETTO", kNetto, kAmountSigned14, Align::Right),
                    columnValue("BRUTTO", kBrutto, kAmountSigned14, Align::Right),
                    columnValue("VAT", kVat, kAmountSigned14, Align::Right),
                }};
}

// tradeRow prints this band once for each further line of the name, and not at all when the name
// fits on one line. It uses the contractor column again, so the continuation stands right under
// the first line.
Band pozycja1() {
    return Band{"POZYCJA1", 180, {columnValue("KONTRAHENT1", kKontrahent, "@s50")}};
}

// SUMA_VAT takes the place of the warehouse register's SUMA_ZAKUP; processRecord chooses between
// the two names by the kind of register, so each must exist in its own layout.
Band podsumowanie() {
    return tableSummaryBand(kWidth, span(kLp, kKontrahent),
                            {columnTotal("SUMA_NETTO", kNetto), columnTotal("SUMA_VAT", kVat),
                             columnTotal("SUMA_BRUTTO", kBrutto)},
                            true);
}

}  // namespace handl

}  // namespace

const report::Layout& wykazDokMagLayout() {
    // The lambda runs once, on the first call, and the reference stays valid until the program
    // ends. Changes for a single run, such as hidden columns, are made on the Report and not on
    // this constant object.
    static const Layout layout = [] {
        Layout l;
        l.title = std::string(kWykazDokMag.title);
        l.landscape = true;
        l.body = {400, 400, mag::kWidth, 7050};
        l.font = arial(8);
        // Printing goes by band name: processRecord asks for the title, information and heading
        // bands once, then POZYCJA for each document, then PODSUMOWANIE.
        l.bands = {
            naglowekRaportu("Rejestr dokumentów magazynowych", mag::kWidth),
            informacjaNaglowkowa(true, mag::kWidth),
            mag::naglowek(),
            mag::pozycja(),
            mag::podsumowanie(),
            pageFooter(7550, mag::kWidth),
        };
        return l;
    }();
    return layout;
}

// landscape is left at its default here. The information band is built without the warehouse row,
// and there is one band more than in the other layout, for continued contractor names.
const report::Layout& wykazDokHandlLayout() {
    static const Layout layout = [] {
        Layout l;
        l.title = std::string(kWykazDokHandl.title);
        l.body = {500, 500, handl::kWidth, 10300};
        l.font = arial(8);
        l.bands = {
            naglowekRaportu("Rejestr dokumentów handlowych", handl::kWidth),
            informacjaNaglowkowa(false, handl::kWidth),
            handl::naglowek(),
            handl::pozycja(),
            handl::pozycja1(),
            handl::podsumowanie(),
            pageFooter(10900, handl::kWidth),
        };
        return l;
    }();
    return layout;
}

}  // namespace qv::analyses
