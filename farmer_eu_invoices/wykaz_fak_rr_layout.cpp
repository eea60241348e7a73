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
using framework::printout::kShade;

constexpr std::int32_t kWidth = 7250;
constexpr std::int32_t kLine = 170;
constexpr const char* kMoney = "@n-14_`2";

struct Column {
    std::int32_t x;
    std::int32_t width;
};

constexpr Column kLp{0, 400};
constexpr Column kNumer{400, 1300};
constexpr Column kData{1700, 750};
constexpr Column kKontrahent{2450, 2500};
constexpr Column kNetto{4950, 950};
constexpr Column kPotracenie{5900, 1350};

Column span(Column first, Column last) {
    return {first.x, last.x + last.width - first.x};
}

Rect cell(Column c, std::int32_t y = 15) {
    return {c.x + 30, y, c.width - 60, kLine};
}

Caption caption(const char* use, Column c, std::int32_t y, const char* text) {
    return Caption{use, cell(c, y), text, Align::Center, arial(7, true)};
}

String text(const char* use, Column c, const char* picture, Align align = Align::Left) {
    return String{use, cell(c), picture, align, arial(7)};
}

String total(const char* use, Column c) {
    return String{use, cell(c, 45), kMoney, Align::Right, arial(7, true)};
}

// The fund's name above its block; blank above the title.
Band funduszNaglowek() {
    return Band{
        "FUNDUSZNAGLOWEK",
        260,
        {String{"NAZWA_FUNDUSZU", {0, 40, kWidth, 200}, "@s50", Align::Left, arial(9, true)}}};
}

Band naglowekRaportu() {
    Caption notice{"STRING_FILTRY",
                   {0, 600, kWidth, 180},
                   "Uwaga! Ustawiono filtry danych w programie.",
                   Align::Left,
                   arial(8, true)};
    notice.hidden = true;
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

Band naglowek() {
    return Band{"NAGLOWEK",
                420,
                {
                    Box{"BOX_NAGLOWEK", {0, 0, kWidth, 400}, kBlack, kShade},
                    caption("STRING_LP", kLp, 110, "Lp"),
                    caption("STRING_DOKUMENT_HANDL", span(kNumer, kData), 20, "Dokument handlowy"),
                    caption("STRING_NUMER", kNumer, 210, "Numer"),
                    caption("STRING_DATA", kData, 210, "Data"),
                    caption("STRING_KONTRAHENT", kKontrahent, 110, "Kontrahent"),
                    caption("STRING_WARTOSC", kNetto, 20, "Wartość (zł)"),
                    caption("STRING_NETTO", kNetto, 210, "Netto"),
                    caption("STRING_POTRACENIA", kPotracenie, 20, "Naliczona kwota potrąceń"),
                }};
}

// The number shows its first 16 characters.
Band pozycja() {
    return Band{"POZYCJA",
                200,
                {
                    text("LP", kLp, "@n6", Align::Right),
                    text("NUMER", kNumer, "@s16"),
                    text("DATA", kData, "@d17"),
                    text("KONTRAHENT", kKontrahent, "@s50"),
                    text("WARTOSC_ODNIESIENIA", kNetto, kMoney, Align::Right),
                    text("WARTOSC_POTRACENIA", kPotracenie, kMoney, Align::Right),
                }};
}

Band pozycja1() {
    return Band{"POZYCJA1", 180, {text("KONTRAHENT1", kKontrahent, "@s50")}};
}

Band podsumowanie() {
    return Band{"PODSUMOWANIE",
                300,
                {
                    Line{"LINE_PODSUMOWANIE", {0, 0, kWidth, 0}},
                    Box{"BOX_PODSUMOWANIE", {0, 20, kWidth, 240}, kBlack, kShade},
                    Caption{"STRING_PODSUMOWANIE", cell(span(kLp, kKontrahent), 45), "PODSUMOWANIE",
                            Align::Left, arial(7, true)},
                    total("SUMA_ODNIESIENIA", kNetto),
                    total("SUMA_POTRACENIA", kPotracenie),
                }};
}

Band stopka() {
    return report::pageFooter(
        "STOPKA_STRONY", {500, 10900, kWidth, 300},
        {
            Line{"LINE_STOPKA", {0, 0, kWidth, 0}},
            String{"STOPKA", {0, 40, kWidth - 1700, 160}, "@s100", Align::Left, arial(6)},
            Caption{
                "STRING_STRONA", {kWidth - 1600, 40, 500, 160}, "Strona", Align::Right, arial(7)},
            String{"REPORTPAGENUMBER",
                   {kWidth - 1050, 40, 400, 160},
                   "@n5",
                   Align::Right,
                   arial(7),
                   pageNumber()},
            Caption{"STRING_SLASH", {kWidth - 620, 40, 100, 160}, "/", Align::Center, arial(7)},
            String{"CPCSPGOFPGSTR", {kWidth - 500, 40, 500, 160}, "@s10", Align::Left, arial(7)},
        });
}

}  // namespace

// The layout has no title of its own: the report takes its procedure's name.
const report::Layout& wykazFakRRLayout() {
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
