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
using framework::printout::kShade;

constexpr std::int32_t kLine = 170;
constexpr const char* kMoney = "@n-14_`2";
constexpr const char* kMoneyOrBlank = "@n-14_`2B";  // blank when 0

struct Column {
    std::int32_t x;
    std::int32_t width;
};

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

// The column captions, printed once after the heading information.
Band heading(std::vector<Control> controls) {
    return Band{"NAGLOWEK", 420, std::move(controls)};
}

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
    std::int32_t y = 0;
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
    notice.hidden = true;
    controls.push_back(notice);
    y += 200;
    controls.push_back(Caption{"STRING_FIRMA", {0, y, 1100, 180}, "Firma:", Align::Left, label});
    controls.push_back(String{"NFIRMY", {1150, y, 6000, 180}, "@s50", Align::Left, value});
    y += 200;
    controls.push_back(
        Text{"UWAGI", {0, y, width, 180}, "@s200", Align::Left, arial(7, false, true), true});
    return Band{"INFORMACJANAGLOWKOWA", y + 260, std::move(controls)};
}

Band pageFooter(std::int32_t top, std::int32_t width) {
    return report::pageFooter(
        "STOPKA_STRONY", {400, top, width, 300},
        {
            Line{"LINE_STOPKA", {0, 0, width, 0}},
            String{"STOPKA", {0, 40, width - 1700, 160}, "@s100", Align::Left, arial(6)},
            Caption{
                "STRING_STRONA", {width - 1600, 40, 500, 160}, "Strona", Align::Right, arial(7)},
            String{"REPORTPAGENUMBER",
                   {width - 1050, 40, 400, 160},
                   "@n5",
                   Align::Right,
                   arial(7),
                   pageNumber()},
            Caption{"STRING_SLASH", {width - 620, 40, 100, 160}, "/", Align::Center, arial(7)},
            String{"CPCSPGOFPGSTR", {width - 500, 40, 500, 160}, "@s10", Align::Left, arial(7)},
        });
}

// The warehouse register (landscape).
namespace mag {

constexpr std::int32_t kWidth = 10800;
constexpr Column kLp{0, 400};
constexpr Column kNumer{400, 1500};
constexpr Column kData{1900, 800};
constexpr Column kNumerH{2700, 1500};
constexpr Column kDataH{4200, 800};
constexpr Column kKontrahent{5000, 2400};
constexpr Column kNetto{7400, 950};
constexpr Column kBrutto{8350, 950};
constexpr Column kZakup{9300, 1500};

Band naglowek() {
    return heading({
        Box{"BOX_NAGLOWEK", {0, 0, kWidth, 400}, kBlack, kShade},
        caption("STRING_LP", kLp, 110, "Lp."),
        caption("STRING_DOKUMENT_MAG", span(kNumer, kData), 20, "Dokument magazynowy"),
        caption("STRING_NUMER", kNumer, 210, "Numer"),
        caption("STRING_DATA", kData, 210, "Data"),
        caption("STRING_DOKUMENT_HANDL", span(kNumerH, kDataH), 20, "Dokument handlowy"),
        caption("STRING_NUMER_HANDL", kNumerH, 210, "Numer"),
        caption("STRING_DATA_HANDL", kDataH, 210, "Data"),
        caption("STRING_KONTRAHENT", kKontrahent, 110, "Kontrahent"),
        caption("STRING_WG_CEN_RZECZ", span(kNetto, kBrutto), 20,
                "Wartość (zł) - wg cen rzeczywist."),
        caption("STRING_NETTO", kNetto, 210, "Netto"),
        caption("STRING_BRUTTO", kBrutto, 210, "Brutto"),
        caption("STRING_WG_CEN_ZAKUPU", kZakup, 20, "Wartość (zł) - wg cen zakupu"),
        caption("STRING_ZAKUP_NETTO", kZakup, 210, "Netto"),
    });
}

Band pozycja() {
    return Band{"POZYCJA",
                200,
                {
                    text("LP", kLp, "@n6", Align::Right),
                    text("NUMER", kNumer, "@s30"),
                    text("DATA", kData, "@d17"),
                    text("NUMER_HANDLOWEGO", kNumerH, "@s30"),
                    text("DATA_HANDLOWEGO", kDataH, "@d17"),
                    text("KONTRAHENT", kKontrahent, "@s100"),
                    text("NETTO", kNetto, kMoney, Align::Right),
                    text("BRUTTO", kBrutto, kMoney, Align::Right),
                    text("ZAKUP", kZakup, kMoneyOrBlank, Align::Right),
                    Line{"LINE_POZYCJA", {0, 195, kWidth, 0}},
                }};
}

Band podsumowanie() {
    return Band{"PODSUMOWANIE",
                300,
                {
                    Box{"BOX_PODSUMOWANIE", {0, 20, kWidth, 240}, kBlack, kShade},
                    Caption{"STRING_PODSUMOWANIE", cell(span(kLp, kKontrahent), 45), "PODSUMOWANIE",
                            Align::Left, arial(7, true)},
                    total("SUMA_NETTO", kNetto),
                    total("SUMA_BRUTTO", kBrutto),
                    total("SUMA_ZAKUP", kZakup),
                }};
}

}  // namespace mag

// The trade register (portrait).
namespace handl {

constexpr std::int32_t kWidth = 7250;
constexpr Column kLp{0, 350};
constexpr Column kNumer{350, 1250};
constexpr Column kData{1600, 750};
constexpr Column kKontrahent{2350, 2600};
constexpr Column kNetto{4950, 770};
constexpr Column kVat{5720, 760};
constexpr Column kBrutto{6480, 770};

Band naglowek() {
    return heading({
        Box{"BOX_NAGLOWEK", {0, 0, kWidth, 400}, kBlack, kShade},
        caption("STRING_LP", kLp, 110, "Lp."),
        caption("STRING_DOKUMENT_HANDL", span(kNumer, kData), 20, "Dokument handlowy"),
        caption("STRING_NUMER", kNumer, 210, "Numer"),
        caption("STRING_DATA", kData, 210, "Data"),
        caption("STRING_KONTRAHENT", kKontrahent, 110, "Kontrahent"),
        caption("STRING_WARTOSC", span(kNetto, kBrutto), 20, "Wartość (zł)"),
        caption("STRING_NETTO", kNetto, 210, "Netto"),
        caption("STRING_VAT", kVat, 210, "VAT"),
        caption("STRING_BRUTTO", kBrutto, 210, "Brutto"),
    });
}

Band pozycja() {
    return Band{"POZYCJA",
                200,
                {
                    text("LP", kLp, "@n6", Align::Right),
                    text("NUMER", kNumer, "@s30"),
                    text("KONTRAHENT", kKontrahent, "@s50"),
                    text("DATA", kData, "@d17"),
                    text("NETTO", kNetto, kMoney, Align::Right),
                    text("BRUTTO", kBrutto, kMoney, Align::Right),
                    text("VAT", kVat, kMoney, Align::Right),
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
                    total("SUMA_NETTO", kNetto),
                    total("SUMA_VAT", kVat),
                    total("SUMA_BRUTTO", kBrutto),
                }};
}

}  // namespace handl

}  // namespace

const report::Layout& wykazDokMagLayout() {
    static const Layout layout = [] {
        Layout l;
        l.title = std::string(kWykazDokMag.title);
        l.landscape = true;
        l.body = {400, 400, mag::kWidth, 7050};
        l.font = arial(8);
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
