// The printed layout of the list of VAT-RR invoices (A4 portrait): the fund heading, the
// title with the print date and the filter notice, the range, company and access note, the
// column captions, one line per invoice (further lines of a long farmer's name below it), the
// block's totals and the page footer with the program's footer and the page of pages.

#include <vector>

#include "farmer_eu_invoices/wykaz_fak_rr.h"
#include "framework/printout/layout_kit.h"

namespace qv::farmer_eu_invoices {
namespace {

using namespace qv::report;
using framework::printout::arial;
using framework::printout::columnCaption;
using framework::printout::columnTotal;
using framework::printout::columnValue;
using framework::printout::kAmountSigned14;
using framework::printout::span;
using framework::printout::TableColumn;

// Describes the list's page once and hands out the same constant layout on each call. Small
// functions build one band each, and wykazFakRRLayout puts them together with the body area and
// the default font. Captions, values and totals are placed through the shared column constants, so
// a column is moved in one place for all of them. The controls carry names and pictures but no
// data; the values are supplied under those names when the list runs.
constexpr std::int32_t kWidth = 7250;

// Each column begins where the one before it ends, and the last closes at 5900 + 1350 = 7250,
// which is kWidth. Widening one column therefore means shifting those after it and taking the
// width from another.
constexpr TableColumn kLp{0, 400};
constexpr TableColumn kNumer{400, 1300};
constexpr TableColumn kData{1700, 750};
constexpr TableColumn kKontrahent{2450, 2500};
constexpr TableColumn kNetto{4950, 950};
constexpr TableColumn kPotracenie{5900, 1350};

// The fund's name above its block; blank above the title.
Band funduszNaglowek() {
    return Band{
        "FUNDUSZNAGLOWEK",
        260,
        {String{"NAZWA_FUNDUSZU", {0, 40, kWidth, 200}, "@s50", Align::Left, arial(9, true)}}};
}

Band naglowekRaportu() {
    // Built ahead of the band because its hidden flag is set separately, before it is copied into
    // the list of controls.
    Caption notice{"STRING_FILTRY",
                   {0, 600, kWidth, 180},
                   "Uwaga! Ustawiono filtry danych w programie.",
                   Align::Left,
                   arial(8, true)};
    // The notice stays out of print until the run shows it. Its row from 600 to 780 is part of the
    // band's height either way.
    notice.hidden = true;
    // The title's two lines end at 5200 and the print date's caption starts at 7250 - 2000 = 5250,
    // so a wider title would run into it.
    return Band{
        "NAGLOWEKRAPORTUP",
        820,
        {
            Caption{"STRING_TYTUL",
                    {0, 0, 5200, 260},
                    "Zestawienie faktur RR z uwzględnieniem potrąceń na fudusze promocji ",
                    Align::Left,
                    arial(10, true)},
            Caption{"STRING_TYTUL2",
                    {0, 270, 5200, 260},
                    "produktów rolno-spożywczych",
                    Align::Left,
                    arial(10, true)},
            Caption{"STRING_WYDRUKOWANO",
                    {kWidth - 2000, 0, 1000, 180},
                    "Wydrukowano dnia:",
                    Align::Right,
                    arial(7)},
            String{"DATAWYDRUKU", {kWidth - 950, 0, 950, 180}, "@d17", Align::Left, arial(7, true)},
            notice,
        }};
}

Band informacjaNaglowkowa() {
    const Font label = arial(8);
    const Font value = arial(8, true);
    return Band{
        "INFORMACJANAGLOWKOWA",
        680,
        {
            Caption{"STRING_ZAKRES", {0, 0, 1100, 180}, "Zakres dat:", Align::Left, label},
            String{"GLO:ZAKRESOPIS", {1150, 0, 6000, 180}, "@s100", Align::Left, value},
            Caption{"STRING_FIRMA", {0, 200, 1100, 180}, "Firma:", Align::Left, label},
            String{"NFIRMY", {1150, 200, 6000, 180}, "@s50", Align::Left, value},
            Text{"UWAGI", {0, 400, kWidth, 180}, "@s200", Align::Left, arial(7, false, true), true},
        }};
}

// Headings stand on two levels, 20 and 210; those with a single line sit between them at 110.
// "Dokument handlowy" spans the number and date columns, from 400 to 2450, above their own
// captions.
Band naglowek() {
    return framework::printout::tableHeadingBand(
        kWidth,
        {
            columnCaption("STRING_LP", kLp, 110, "Lp"),
            columnCaption("STRING_DOKUMENT_HANDL", span(kNumer, kData), 20, "Dokument handlowy"),
            columnCaption("STRING_NUMER", kNumer, 210, "Numer"),
            columnCaption("STRING_DATA", kData, 210, "Data"),
            columnCaption("STRING_KONTRAHENT", kKontrahent, 110, "Kontrahent"),
            columnCaption("STRING_WARTOSC", kNetto, 20, "Wartość (zł)"),
            columnCaption("STRING_NETTO", kNetto, 210, "Netto"),
            columnCaption("STRING_POTRACENIA", kPotracenie, 20, "Naliczona kwota potrąceń"),
        });
}

// The number shows its first 16 characters.
Band pozycja() {
    return Band{"POZYCJA",
                200,
                {
                    columnValue("LP", kLp, "@n6", Align::Right),
                    columnValue("NUMER", kNumer, "@s16"),
                    columnValue("DATA", kData, "@d17"),
                    columnValue("KONTRAHENT", kKontrahent, "@s50"),
                    columnValue("WARTOSC_ODNIESIENIA", kNetto, kAmountSigned14, Align::Right),
                    columnValue("WARTOSC_POTRACENIA", kPotracenie, kAmountSigned14, Align::Right),
                }};
}

// A further line of the name uses the same column and picture as KONTRAHENT, so it lines up under
// the first; the other columns have no control here and stay empty.
Band pozycja1() {
    return Band{"POZYCJA1", 180, {columnValue("KONTRAHENT1", kKontrahent, "@s50")}};
}

// The first three columns and the name, 0 to 4950, are joined into one cell, which leaves the two
// totals exactly under the amounts they add up.
Band podsumowanie() {
    return framework::printout::tableSummaryBand(
        kWidth, span(kLp, kKontrahent),
        {columnTotal("SUMA_ODNIESIENIA", kNetto), columnTotal("SUMA_POTRACENIA", kPotracenie)},
        true);
}

// The footer has its own place on the page, outside the body: the body ends at 500 + 10300 = 10800
// and the footer starts at 10900. A taller body would run into it.
Band stopka() {
    return framework::printout::pageOfPagesFooter("STOPKA", {500, 10900, kWidth, 300},
                                                  kWidth - 1700);
}

}  // namespace

// The layout has no title of its own: the report takes its procedure's name.
const report::Layout& wykazFakRRLayout() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. C++ makes the initialisation of a local static happen once even with concurrent first
    // calls.
    static const Layout layout = [] {
        Layout l;
        l.body = {500, 500, kWidth, 10300};
        l.font = arial(8);
        l.bands = {funduszNaglowek(), naglowekRaportu(), informacjaNaglowkowa(), naglowek(),
                   pozycja(),         pozycja1(),        podsumowanie(),         stopka()};
        return l;
    }();
    return layout;
}

}  // namespace qv::farmer_eu_invoices
