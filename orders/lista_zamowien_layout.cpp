// The printed layout of the order list: A4 portrait, the heading, the column captions in the
// box BOX3, one line per order between vertical rules, the closing rule at a forced page break,
// the totals in the box BOX2 (or the closing rule alone), and the page band with the footer.

#include "framework/printout/layout_kit.h"
#include "orders/lista_zamowien.h"
#include "orders/order_layout_parts.h"
#include "orders/order_report_parts.h"

namespace qv::orders {
namespace {

using namespace qv::report;
using framework::printout::arial;
using framework::printout::kAmountSigned16;
using framework::printout::kShade;
using parts::cell;
using parts::Column;
using parts::heading;
using parts::kWidth;
using parts::with;

// The columns lie edge to edge: a column's x is the x plus width of the one before, as 1200 + 750
// = 1950 for kTermin. Nothing computes this, so widening one column means moving the x of those
// after it.
constexpr Column kNumer{0, 1200};
constexpr Column kData{1200, 750};
constexpr Column kTermin{1950, 750};
constexpr Column kKontrahent{2700, 1750};
constexpr Column kPoz{4450, 450};  // "RAZEM" in bold fits here
constexpr Column kNetto{4900, 789};
constexpr Column kBrutto{5689, 789};
constexpr Column kZaliczki{6478, 790};

// The column edges of the table, its sides included.
std::vector<std::int32_t> edges() {
    // Nine edges for eight columns. columnRules numbers the rules by position, so LINE_D1 is the
    // left side and LINE_D9 the right; an edge put in the middle renames the rules after it.
    return {0, kData.x, kTermin.x, kKontrahent.x, kPoz.x, kNetto.x, kBrutto.x, kZaliczki.x, kWidth};
}

Band masterHeader() {
    // Captions of two lines stand at 20 and 210, and with a cell height of 170 they take 20 to 190
    // and 210 to 380. One-line captions stand at 110, about halfway.
    return reports::masterHeader(
        {heading("STRING_ZAMOWIENIE", kNumer, 110, "Zamówienie"),
         heading("STRING_DATA", kData, 20, "Data"),
         heading("STRING_WYSTAWIENIA", kData, 210, "wystawienia"),
         heading("STRING_TERMIN", kTermin, 20, "Termin"),
         heading("STRING_REALIZACJI", kTermin, 210, "realizacji"),
         heading("STRING_KONTRAHENT", kKontrahent, 110, "Kontrahent"),
         heading("STRING_POZ", kPoz, 110, "Poz"), heading("STRING_WARTOSC1", kNetto, 20, "Wartość"),
         heading("STRING_NETTO", kNetto, 210, "netto"),
         heading("STRING_WARTOSC2", kBrutto, 20, "Wartość"),
         heading("STRING_BRUTTO", kBrutto, 210, "brutto"),
         heading("STRING_SUMA", kZaliczki, 20, "Suma"),
         heading("STRING_ZALICZEK", kZaliczki, 210, "zaliczek")},
        edges());
}

String amount(const char* use, Column column) {
    // No value is bound here, so the control's name doubles as the name under which the report
    // procedure sets the value with r.set.
    return String{use, cell(column, 10, 170), kAmountSigned16, Align::Right, arial(7)};
}

Band masterDetail() {
    constexpr std::int32_t height = 200;
    // The vertical rules are as tall as the band, so the rules of consecutive lines join up, and
    // LINE_POZYCJI closes the line at its lower edge, y = 200.
    return Band{
        "MASTER_DETAIL", height,
        with({String{"ZAMV:NUMER", cell(kNumer, 10, 170), "@s30", Align::Left, arial(7)},
              String{"ZAMV:DATA", cell(kData, 10, 170), "@d17", Align::Center, arial(7)},
              String{"ZAMV:DATA_REALIZACJI", cell(kTermin, 10, 170), "@d17", Align::Center,
                     arial(7)},
              String{"ZAMV:NAZWA", cell(kKontrahent, 10, 170), "@s50", Align::Left, arial(7)},
              String{"ILE_POZ", cell(kPoz, 10, 170), "@n5", Align::Right, arial(7)},
              amount("ZAMV:WARTOSC_NETTO", kNetto), amount("ZAMV:WARTOSC_BRUTTO", kBrutto),
              amount("ZAMV:ZALICZKA", kZaliczki), Line{"LINE_POZYCJI", {0, height, kWidth, 0}}},
             parts::columnRules("LINE_D", edges(), height))};
}

Band podsumowanieRaportu() {
    // Printed only when the SUMA option is 1. The amounts reuse the columns of the order lines, so
    // the totals stand right under the values they add up.
    return Band{
        "PODSUMOWANIE_RAPORTU",
        300,
        {
            Box{"BOX2", {kPoz.x, 0, kWidth - kPoz.x, 220}, kBlack, kShade},
            Caption{"STRING_RAZEM", cell(kPoz, 20, 170), "RAZEM", Align::Left, arial(7, true)},
            amount("SUMA_NETTO", kNetto),
            amount("SUMA_BRUTTO", kBrutto),
            amount("SUMA_ZALICZEK", kZaliczki),
        }};
}

}  // namespace

const report::Layout& listaZamowienLayout() {
    // Built at the first call and kept for the life of the program, so the returned reference
    // stays valid. The report procedure prints most of these bands by name, so renaming one means
    // changing the name there too.
    static const Layout layout = reports::reportLayout({
        reports::naglowekRaportu("NAGZAMOWIENIA"),
        reports::informacjaNaglowkowa(),
        masterHeader(),
        masterDetail(),
        parts::podsumowanieStrony(),
        podsumowanieRaportu(),
        parts::liniaKoncowa(),
    });
    return layout;
}

}  // namespace qv::orders
