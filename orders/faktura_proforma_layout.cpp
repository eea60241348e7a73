// The pro-forma invoice's layout: the column table of faktura_proforma_layout.h drawn into the
// caption, item and continuation bands, and the document's own header and closing bands; the
// company header, the serial codes and the page band are the order documents' own
// (order_layout_parts.h).

#include "orders/faktura_proforma_layout.h"

#include <string>
#include <vector>

#include "framework/printout/layout_kit.h"
#include "orders/order_layout_parts.h"

namespace qv::orders {
namespace {

using namespace qv::report;
using framework::printout::arial;
using framework::printout::courier;
using framework::printout::kShade;
using parts::kWidth;
using parts::with;
using proforma::TableColumn;

// Builds the pro-forma invoice's layout once, as a list of named bands whose controls have fixed
// positions and use names. The table bands take their geometry from proforma::kColumns, so
// captions, cells and vertical rules of a column stay in line. The use names are the contract with
// faktura_proforma_rap.cpp: it prints bands by name, sets values by control name, and finds a
// column's controls by tag prefix or field. Renaming a band or control here therefore needs the
// same change there. Small helpers make the repeated controls, one function makes each band, and
// fakturaProFormaLayout() assembles them with the shared order parts.
constexpr const char* kDate = "@d17";
constexpr const char* kPrice = "@n-10_`2";  // unit prices, VAT amounts: 10 positions
constexpr const char* kValue = "@n-11_`2";  // line values and totals: 11 positions
// Inset on both sides of a cell, keeping its text off the vertical rules.
constexpr std::int32_t kPad = 30;

// The tag brings its own underscore, so "NARZUT_" and "CAPTION" give "NARZUT_CAPTION". That
// underscore also keeps prefixes apart: "CENA_" does not match the controls of "CENABR_".
std::string named(const TableColumn& column, const char* what) {
    return std::string(column.tag) + what;
}

// A caption line of a column, across the column's whole width (the widths the printout moves
// the columns by are the captions' widths).
Caption heading(const TableColumn& column, const char* what, std::int32_t y, const char* text) {
    // The width stays unpadded because the printout adds caption widths to shift columns. Hiding
    // the discount columns gives 400 + 600 = 1000, which moves the unit column from 3200 to 4200;
    // with its width of 400 it then ends at 4600, exactly where the net price column starts. A
    // padded caption would leave a gap there.
    return Caption{
        named(column, what), {column.x, y, column.width, 170}, text, Align::Center, arial(7, true)};
}

// The cell under a price or value caption that shows the order's currency.
String currencyCell(const TableColumn& column) {
    // Each cell gets its own use name, which starts with the column's tag so that it hides with
    // the column, while all of them bind to the one value WalutaZamowienia. That value is empty
    // when the amounts print in the base currency, and the cells then stay blank.
    return String{.use = named(column, "WALUTA"),
                  .at = {column.x, 370, column.width, 170},
                  .picture = "@s4",
                  .align = Align::Center,
                  .font = arial(7, true),
                  .value = bind("WalutaZamowienia")};
}

// Each column's rule at its left edge down the band, and the table's right edge.
std::vector<Control> rules(const char* suffix, std::int32_t height, bool outerEdges) {
    // The suffix differs for each band, giving names such as "LP_LINE_H" and "LP_LINE_P". As they
    // begin with the column's tag, the rules hide and move together with the column's text.
    std::vector<Control> out;
    for (const TableColumn& column : proforma::kColumns) {
        // Only the Lp column starts at 0, so without outer edges its rule is left out and 11 of
        // the 12 columns get one. With them the result is 12 rules plus the closing one.
        if (column.x > 0 || outerEdges) {
            out.push_back(Line{named(column, suffix), {column.x, 0, 0, height}});
        }
    }
    if (outerEdges) {
        // No column tag begins with "END_", so this right edge stays in place when columns are
        // hidden or moved.
        out.push_back(Line{std::string("END_") + suffix, {kWidth, 0, 0, height}});
    }
    return out;
}

// Insets the column on the left and right only. For the Lp column, x 0 and width 250 become x 30
// and width 190.
Rect cellOf(const TableColumn& column, std::int32_t y, std::int32_t height) {
    return Rect{column.x + kPad, y, column.width - 2 * kPad, height};
}

// The control is named after the column's field, which serves twice: the printout sets the amount
// under that name, and its column search matches the field as well as the tag prefix.
String amountIn(const TableColumn& column, const char* picture) {
    return String{std::string(column.field), cellOf(column, 10, 170), picture, Align::Right,
                  arial(7)};
}

Band naglowekFirmy() {
    const Font bold = arial(8, true);
    // Seller and buyer share the width: the left box ends at 3584 and the right one starts at
    // 3684, a gap of 100. The SWIFT and delivery date values start hidden; the printout shows the
    // first when its option is set and the second on an order confirmation.
    constexpr std::int32_t half = 3584;
    constexpr std::int32_t right = half + 100;
    return Band{
        "NAGLOWEKFIRMY",
        2700,
        {
            Caption{"STRING_DATA", {4300, 0, 1500, 180}, "Data wystawienia:", Align::Right},
            String{"ZAMV:DATA", {5850, 0, 1400, 180}, kDate, Align::Left, bold},
            String{"NAGFAKTURY", {0, 250, kWidth, 300}, "@s100", Align::Center, arial(14, true)},
            Caption{"STRING_KOPIA",
                    {0, 570, kWidth, 180},
                    "oryginał | kopia | duplikat",
                    Align::Center,
                    arial(7)},
            Box{"BOX_SPRZEDAWCA", {0, 800, half, 210}, kBlack, kShade},
            Box{"BOX_NABYWCA", {right, 800, kWidth - right, 210}, kBlack, kShade},
            Caption{
                "STRING_SPRZEDAWCA", {50, 815, half - 100, 180}, "Sprzedawca", Align::Left, bold},
            Caption{"STRING_NABYWCA",
                    {right + 50, 815, kWidth - right - 100, 180},
                    "Nabywca",
                    Align::Left,
                    bold},
            String{"FIR:NAZWA_PELNA", {50, 1050, half - 100, 180}, "@s200", Align::Left, bold},
            String{"KON:NAZWA_PELNA",
                   {right + 50, 1050, kWidth - right - 100, 180},
                   "@s200",
                   Align::Left,
                   bold},
            String{"ADRESSPRZEDAWCY", {50, 1250, half - 100, 180}, "@s100"},
            String{"ADRESNABYWCY", {right + 50, 1250, kWidth - right - 100, 180}, "@s100"},
            String{"ADRFIR:KOD_POCZTOWY", {50, 1450, 700, 180}, "@s10"},
            String{"ADRFIR:MIEJSCOWOSC", {800, 1450, half - 850, 180}, "@s50"},
            String{"KON:KOD_POCZTOWY", {right + 50, 1450, 700, 180}, "@s10"},
            String{"KON:MIEJSCOWOSC", {right + 800, 1450, kWidth - right - 850, 180}, "@s50"},
            Caption{"STRING_NIP_FIRMY", {50, 1650, 400, 180}, "NIP"},
            String{"FIR:NIP", {500, 1650, 2000, 180}, "@s20"},
            Caption{"STRING_NIP_NABYWCY", {right + 50, 1650, 400, 180}, "NIP"},
            String{"KON:NIP", {right + 500, 1650, 2000, 180}, "@s20"},
            Caption{"STRING_BANK", {50, 1880, 700, 180}, "Bank"},
            String{"BAN:NAZWA", {800, 1880, 6400, 180}, "@s100", Align::Left, bold},
            Caption{"STRING_KONTO", {50, 2080, 700, 180}, "Nr konta"},
            String{"LOC:RACHUNEK_FIRMY", {800, 2080, 6400, 180}, "@s100", Align::Left, bold},
            Caption{"STRING_SWIFT", {50, 2280, 700, 180}, "SWIFT", Align::Left, arial(8), true},
            String{.use = "BAN:SWIFT",
                   .at = {800, 2280, 3000, 180},
                   .picture = "@s20",
                   .font = bold,
                   .hidden = true},
            Caption{"STRING_TERMIN",
                    {50, 2480, 2200, 180},
                    "Termin realizacji (dostawy):",
                    Align::Left,
                    arial(8),
                    true},
            String{.use = "ZAMV:DATA_REALIZACJI",
                   .at = {2300, 2480, 1500, 180},
                   .picture = kDate,
                   .font = bold,
                   .hidden = true},
        }};
}

Band naglowekPozycji() {
    using namespace proforma;
    // Captions stand on up to three lines, at 20, 190 and 370, and the last ends at 540, inside
    // the height of 560. One-line captions sit near the middle at 200. The rules leave out the
    // outer edges because BOX_POZYCJE already frames the band. The printout looks up several
    // captions by name, for instance to replace "PKWiU" in SYMBOL_CAPTION2 with "SWW/KU".
    return Band{"NAGLOWEKPOZYCJI", 560,
                with(
                    {
                        Box{"BOX_POZYCJE", {0, 0, kWidth, 560}, kBlack, kShade},
                        heading(kLp, "CAPTION", 200, "Lp"),
                        heading(kNazwa, "CAPTION", 200, "Nazwa towaru lub usługi"),
                        heading(kSymbol, "CAPTION", 110, "Symbol"),
                        heading(kSymbol, "CAPTION2", 290, "PKWiU"),
                        heading(kIlosc, "CAPTION", 200, "Ilość"),
                        heading(kJedn, "CAPTION", 200, "Jedn.m."),
                        heading(kCenaBezRabatu, "CAPTION", 20, "Cena netto"),
                        heading(kCenaBezRabatu, "CAPTION2", 190, "bez rabatu"),
                        currencyCell(kCenaBezRabatu),
                        heading(kNarzut, "CAPTION", 20, "Narzut"),
                        heading(kNarzut, "CAPTION2", 190, "Rabat"),
                        heading(kNarzut, "CAPTION3", 370, "( % )"),
                        heading(kCenaNetto, "CAPTION", 20, "Cena jedn."),
                        heading(kCenaNetto, "CAPTION2", 190, "netto"),
                        currencyCell(kCenaNetto),
                        heading(kNetto, "CAPTION", 20, "Wartość"),
                        heading(kNetto, "CAPTION2", 190, "netto"),
                        currencyCell(kNetto),
                        heading(kStawka, "CAPTION", 200, "St"),
                        heading(kKwota, "CAPTION", 20, "Kwota"),
                        heading(kKwota, "CAPTION2", 190, "podatku"),
                        heading(kBrutto, "CAPTION", 20, "Wartość"),
                        heading(kBrutto, "CAPTION2", 190, "brutto"),
                        currencyCell(kBrutto),
                    },
                    rules("LINE_H", 560, false))};
}

Band pozycje() {
    using namespace proforma;
    // Cells start at 10 and are 170 high, which leaves 20 below them. The printout lowers the
    // quantity by 15 when it switches to the smaller font for texts of eight characters or more,
    // and it still fits.
    constexpr std::int32_t height = 200;
    // ILOSC has a text picture because the printout delivers the quantity as text, cut to 12
    // characters and with a decimal comma. TOWAR holds only the first line of the wrapped name;
    // the remaining lines go to SEKCJAIKAT. No box surrounds this band, so the rules include both
    // outer edges.
    return Band{
        "POZYCJE", height,
        with(
            {
                String{"LP", cellOf(kLp, 10, 170), "@n3", Align::Right, arial(8)},
                String{"TOWAR",
                       {kNazwa.x + kPad, 10, kNazwa.width - 2 * kPad, 170},
                       "@s100",
                       Align::Left,
                       courier(8)},
                String{"SYMBOLPKWIU", cellOf(kSymbol, 10, 170), "@s15", Align::Center, arial(7)},
                String{"ILOSC", cellOf(kIlosc, 10, 170), "@s12", Align::Right, arial(8)},
                String{"JEDN", cellOf(kJedn, 10, 170), "@s6", Align::Center, arial(8)},
                amountIn(kCenaBezRabatu, kPrice),
                amountIn(kNarzut, "@n-7`2"),
                amountIn(kCenaNetto, kPrice),
                amountIn(kNetto, kValue),
                String{"VATSTAWKA", cellOf(kStawka, 10, 170), "@s2", Align::Center, arial(7)},
                amountIn(kKwota, kPrice),
                amountIn(kBrutto, kValue),
            },
            rules("LINE_P", height, true))};
}

Band sekcjaIKat() {
    constexpr std::int32_t height = 180;
    // The continuation text repeats the position, width and font of TOWAR, so wrapped names run on
    // in line. Its control carries neither the column's tag nor its field, so the printout widens
    // it by its explicit name together with TOWAR.
    const TableColumn& nazwa = proforma::kNazwa;
    // One such band prints for each further line of a name, for the index and for the description.
    // Repeating the rules over the full band height keeps the table's vertical lines unbroken
    // between items.
    return Band{"SEKCJAIKAT", height,
                with({String{"INDEKSKATALOGOWY",
                             {nazwa.x + kPad, 0, nazwa.width - 2 * kPad, 170},
                             "@s100",
                             Align::Left,
                             courier(8)}},
                     rules("LINE_S", height, true))};
}

// The rule closing the table, and "RAZEM" before the total under the column of the values it
// sums.
Band razem(const char* band, const char* caption, const char* control, const char* value,
           const TableColumn& column) {
    // The caption ends 50 before the column: for the net column at 5200 it spans 4200 to 5150. The
    // control name and the bound value are separate parameters because the gross total shows
    // SUMA_VATBRUTTO, a name already used by a control in the VAT band.
    return Band{
        band,
        240,
        {
            Line{std::string("LINE_") + band, {0, 0, kWidth, 0}},
            Box{std::string("BOX_") + band, {column.x, 0, column.width, 220}},
            Caption{
                caption, {column.x - 1000, 20, 950, 180}, "RAZEM", Align::Right, arial(8, true)},
            String{.use = control,
                   .at = cellOf(column, 20, 180),
                   .picture = kValue,
                   .align = Align::Right,
                   .font = arial(7, true),
                   .value = bind(value)},
        }};
}

Band podsumowanieVat() {
    using namespace proforma;
    // The box starts at the net price column. That column and those to its right are never shifted
    // when others are hidden, so the sums stay under their columns without any adjustment.
    const std::int32_t left = kCenaNetto.x;
    // The three sums come from the order's stored totals, not from adding up the printed items.
    // The VAT figure is gross minus net, so the row is consistent in itself.
    return Band{
        "PODSUMOWANIEVAT",
        300,
        {
            Box{"BOX_VAT", {left, 40, kWidth - left, 220}, kBlack, kShade},
            Caption{"STRING_OGOLEM", cellOf(kCenaNetto, 60, 180), "OGÓŁEM", Align::Left,
                    arial(8, true)},
            String{"SUMA_VATNETTO", cellOf(kNetto, 60, 180), kValue, Align::Right, arial(7, true)},
            String{"SUMA_VAT_VAT", cellOf(kKwota, 60, 180), kPrice, Align::Right, arial(7, true)},
            String{"SUMA_VATBRUTTO", cellOf(kBrutto, 60, 180), kValue, Align::Right,
                   arial(7, true)},
        }};
}

Band doZaplaty() {
    // The printout composes both texts and cuts them to 50 and 200 characters, matching the
    // pictures here. Widening a picture alone would not show more text.
    return Band{
        "DOZAPLATY",
        560,
        {
            String{"DOZAPLATYSTR", {0, 60, kWidth, 260}, "@s50", Align::Left, arial(12, true)},
            String{"BRUTTOSLOWNIE", {0, 340, kWidth, 180}, "@s200", Align::Left, arial(8)},
        }};
}

Band uwagi() {
    // Printed only for an order whose remarks are not blank; the UWAGI option then decides whether
    // the text itself is visible.
    return Band{"UWAGI",
                300,
                {Text{"ZAMV:UWAGI", {0, 60, kWidth, 180}, "@s255", Align::Left, arial(8), true}}};
}

Band podpisy() {
    // The signature line is the anchor for the block: a height of 0 makes it horizontal, and the
    // texts take their x and width from it. Their y values are set separately, so moving the line
    // down also means changing them.
    constexpr Rect line{4300, 700, 2900, 0};
    return Band{
        "PODPISY",
        1200,
        {
            String{"SPORZADZIL", {line.x, 480, line.width, 180}, "@s100", Align::Center, arial(8)},
            Line{"LINE_PODPIS", line},
            Caption{"STRING_PODPIS",
                    {line.x, 720, line.width, 160},
                    "podpis i pieczęć osoby upoważnionej",
                    Align::Center,
                    arial(7)},
            Caption{"STRING_DO_FAKTURY",
                    {line.x, 880, line.width, 160},
                    "do wystawienia faktury",
                    Align::Center,
                    arial(7)},
        }};
}

}  // namespace

const report::Layout& fakturaProFormaLayout() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The layout is const and shared by every run; choices that depend on the order or its
    // options are made on the report's controls instead.
    static const Layout layout = [] {
        Layout l;
        l.body = {parts::kLeft, parts::kTop, kWidth, parts::kBodyHeight};
        l.font = arial(8);
        // Both total bands are needed although an order prints only one of them: PODSUMOWANIE for
        // an order entered net, PODSUMOWANIEBRUTTO otherwise. The order number in the page band
        // ends at 5700 + 1568 = 7268, level with the right edge of the gross column, 6650 + 618.
        l.bands = {
            parts::firma(),
            naglowekFirmy(),
            naglowekPozycji(),
            pozycje(),
            sekcjaIKat(),
            razem("PODSUMOWANIE", "STRING_RAZEM", "SUMA_NETTO", "SUMA_NETTO", proforma::kNetto),
            razem("PODSUMOWANIEBRUTTO", "STRING_RAZEM_BRUTTO", "SUMA_RAZEM_BRUTTO",
                  "SUMA_VATBRUTTO", proforma::kBrutto),
            podsumowanieVat(),
            doZaplaty(),
            parts::zamowienia(),
            parts::kodyEgzemplarzowe(),
            parts::bardzoDuzyTekst(),
            uwagi(),
            podpisy(),
            parts::pageHeader(
                "TekstStopkiWydruku",
                {String{"ZAMV:NUMER", {5700, 210, 1568, 160}, "@s30", Align::Right, arial(6)}}),
        };
        return l;
    }();
    return layout;
}

}  // namespace qv::orders
