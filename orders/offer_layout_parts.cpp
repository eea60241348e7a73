/*
 * Assembles a complete offer layout from a table description and a few header texts. offerLayout
 * sets the page body and the default font and lists the bands; those specific to offers are built
 * here, the rest come from the shared parts. The caption, position, index and bar code bands all
 * take their columns from the same OfferTable and their vertical rules from the same helper, so
 * the table lines up from band to band. Control names matter beyond this code, because their
 * prefixes decide what is hidden when prices or gross values are switched off.
 */
#include "orders/offer_layout_parts.h"

#include <utility>

#include "framework/printout/layout_kit.h"

namespace qv::orders::offer {

using namespace qv::report;
using framework::printout::arial;
using framework::printout::courier;
using framework::printout::kShade;
using parts::amount;
using parts::cell;
using parts::Column;
using parts::heading;
using parts::kWidth;
using parts::netGross;
using parts::with;

namespace {

// The price columns follow one another from the narrow table's edge: 4103 + 850 = 4953, + 450 =
// 5403, + 850 = 6253, and the value column takes what is left of the width. The starts are written
// out, so a changed width means changing the x of the columns after it.
constexpr Column kLp{0, 250};
constexpr Column kCena{kNarrowTable, 850};
constexpr Column kRabat{4953, 450};
constexpr Column kCenaJedn{5403, 850};
constexpr Column kWartosc{6253, kWidth - 6253};

// The name starts where the number column ends, at 250; a nameWidth of 2450 takes it to 2700,
// where the first plain column has to begin.
Column nameColumn(const OfferTable& table) {
    return Column{kLp.right(), table.nameWidth};
}

// The rules of a table band: between the plain columns (LINE_<band>n) and between the priced
// ones, up to the right edge (CENA_LINE_<band>n).
std::vector<Control> rules(const OfferTable& table, const std::string& band, std::int32_t height) {
    // For the named offer the plain rules stand at 250, 2700, 3500 and 4103. The last one is the
    // left edge of the first price column, yet it belongs to the plain rules, so the table keeps
    // its right side when the CENA_ controls are hidden.
    std::vector<std::int32_t> plain = {nameColumn(table).x};
    for (const PlainColumn& c : table.columns) {
        plain.push_back(c.at.x);
    }
    plain.push_back(kNarrowTable);
    return with(parts::columnRules("LINE_" + band, plain, height),
                parts::columnRules("CENA_LINE_" + band, {kRabat.x, kCenaJedn.x, kWartosc.x, kWidth},
                                   height));
}

Band naglowekDokumentu(const HeaderTexts& texts) {
    const Font bold = arial(8, true);
    constexpr std::int32_t vx = 1500;  // the values right of their captions
    std::vector<Control> controls = {
        Caption{"STRING_DNIA", {4800, 0, 700, 180}, texts.dnia, Align::Right},
        String{"ZAMV:DATA", {5550, 0, 1700, 180}, "@d17", Align::Left, bold},
        String{"NAGZAMOWIENIA", {0, 250, kWidth, 320}, "@s60", Align::Center, arial(14, true)},
        Caption{"STRING_KONTRAHENT", {0, 700, 1400, 180}, texts.customer, Align::Left, bold},
        Text{"KON:NAZWA_PELNA", {vx, 700, kWidth - vx, 180}, "@s200", Align::Left, bold, true},
        Caption{"STRING_ADRES", {0, 900, 1400, 180}, "Adres"},
        String{"SADRES", {vx, 900, kWidth - vx, 180}, "@s100"},
        Caption{"STRING_NIP", {0, 1100, 1400, 180}, "NIP"},
        String{"KON:NIP", {vx, 1100, 2500, 180}, "@s20"},
    };
    // y is the top of the next free line. Without the client's order number the due date stands at
    // 1300, the currency line at 1550 and the band is 1800 high; with it they move down by 200, to
    // 1500, 1750 and 2000.
    std::int32_t y = 1300;
    if (texts.clientOrderNumber) {
        controls.push_back(
            Caption{"STRING_NRZAMKLIENTA", {0, y, 2200, 180}, "Numer zamówienia klienta"});
        controls.push_back(
            String{"ZAMV:NR_ZAMOWIENIA_KLIENTA", {2300, y, 3000, 180}, "@s30", Align::Left, bold});
        y += 200;
    }
    controls.push_back(Caption{"STRING_TERMIN", {0, y, 2200, 180}, "Termin realizacji (dostawy):"});
    controls.push_back(
        String{"ZAMV:DATA_REALIZACJI", {2300, y, 1500, 180}, "@d17", Align::Left, bold});
    controls.push_back(
        String{"STRING42", {0, y + 250, kWidth, 180}, "@s30", Align::Left, arial(8, false, true)});
    // The currency line ends at y + 430, so 70 units stay free under it.
    return Band{"NAGLOWEK_DOKUMENTU", y + 500, std::move(controls)};
}

Band captions(const OfferTable& table) {
    constexpr std::int32_t height = 400;
    const Column nazwa = nameColumn(table);
    std::vector<Control> controls = {
        Box{"BOX3", {0, 0, kWidth, height}, kBlack, kShade},
        heading("STRING_LP", kLp, 110, "L.p."),
        heading("STRING_NAZWA", nazwa, 20, "Nazwa towaru lub usługi"),
        String{"SINDEKS", cell(nazwa, 210, 170), "@s40", Align::Center, arial(7)},
    };
    // These captions have one line and stand at 110, between the two lines at 20 and 210 of the
    // price captions.
    for (const PlainColumn& c : table.columns) {
        controls.push_back(heading(c.captionUse, c.at, 110, c.caption));
    }
    return Band{"POZYCJE_ZAMOWIENIA_HEADER", height,
                with(with(std::move(controls),
                          {heading("CENA_STRING_CENA", kCena, 20, "Cena bez rabatu"),
                           netGross("CENA_NETTO_BRUTTO1", kCena),
                           heading("CENA_STRING_RABAT", kRabat, 20, "Rabat"),
                           heading("CENA_STRING_PROC", kRabat, 210, "(%)"),
                           heading("CENA_STRING_CENAJEDN", kCenaJedn, 20, "Cena jedn."),
                           netGross("CENA_NETTO_BRUTTO2", kCenaJedn),
                           heading("CENA_STRING_WARTOSC", kWartosc, 20, "Wartość"),
                           netGross("CENA_NETTO_BRUTTO3", kWartosc)}),
                     rules(table, "H", height))};
}

// The discount with its sign and two places, without grouping.
Band pozycja(const OfferTable& table) {
    // The price controls carry a CENA_ name for hiding and bind the view's field separately; the
    // plain columns use the field's name as the control's name. The discount overrides the default
    // money picture.
    constexpr std::int32_t height = 200;
    std::vector<Control> controls = {
        String{"LP", cell(kLp, 10, 170), "@n4", Align::Right, arial(8)},
        String{"POZZV:NAZWA", cell(nameColumn(table), 10, 170), "@s50", Align::Left, courier(8)},
    };
    for (const PlainColumn& c : table.columns) {
        controls.push_back(String{c.field, cell(c.at, 10, 170), c.picture, c.align, arial(8)});
    }
    return Band{"POZYCJE_ZAMOWIENIA", height,
                with(with(std::move(controls),
                          {amount("CENA_NETTO", kCena, "POZZV:CENA_NETTO", 10),
                           amount("CENA_NARZUT", kRabat, "POZZV:NARZUT", 10, "@n-_8`2"),
                           amount("CENA_Z_RABATEM", kCenaJedn, "POZZV:CENA_Z_RABATEM", 10),
                           amount("CENA_WARTOSC_NETTO", kWartosc, "POZZV:WARTOSC_NETTO", 10),
                           Line{"LINEPOZYCJI", {0, height, kWidth, 0}}}),
                     rules(table, "P", height))};
}

// The second line of a position: the index under the name and the gross amounts under the net ones
// of the line above. Their names start with BRUTTO_, so they follow the gross option. The letter
// passed to rules, here "I", keeps the rule names apart from those of the other table bands.
Band indeks(const OfferTable& table) {
    constexpr std::int32_t height = 180;
    return Band{
        "POZYCJE_INDEKS", height,
        with({String{"CSINDEKS", cell(nameColumn(table), 0, 170), "@s40", Align::Left, courier(8)},
              amount("BRUTTO_CENA", kCena, "POZZV:CENA_BRUTTO", 0),
              amount("BRUTTO_CENA_JEDN", kCenaJedn, "CENA_JEDN_BRUTTO", 0),
              amount("BRUTTO_WARTOSC", kWartosc, "POZZV:WARTOSC_BRUTTO", 0)},
             rules(table, "I", height))};
}

// Carries the bar code text under the name and repeats the vertical rules, so the columns are not
// interrupted where this line is printed.
Band kodKreskowy(const OfferTable& table) {
    constexpr std::int32_t height = 180;
    return Band{"KOD_KRESKOWY", height,
                with({String{"KOD_KRESKOWY_NAPIS", cell(nameColumn(table), 0, 170), "@s50",
                             Align::Left, courier(8)}},
                     rules(table, "K", height))};
}

// The net row in BOX2 with "RAZEM" beside it, the gross row in BOX4 under it: without the
// gross row "RAZEM" and the net row keep their place and size.
Band podsumowanieRaportu() {
    // The label runs from 4103 to 5403 and the value from there to the right edge, under the value
    // column and the unit price. The gross row repeats the net row 208 lower, which is why its
    // texts stand at 228 = 208 + 20. "RAZEM" ends at 4003, 100 left of the box.
    const Font bold = arial(8, true);
    constexpr Column label{kNarrowTable, kCenaJedn.x - kNarrowTable};
    constexpr Column value{kCenaJedn.x, kWidth - kCenaJedn.x};
    constexpr std::int32_t w = kWidth - kNarrowTable;
    return Band{
        "PODSUMOWANIE_RAPORTU",
        460,
        {
            Box{"BOX2", {kNarrowTable, 0, w, 208}, kBlack, kShade},
            Caption{
                "STRING_RAZEM", {kNarrowTable - 1100, 20, 1000, 180}, "RAZEM", Align::Right, bold},
            Caption{"STRING_WARTOSCNETTO", cell(label, 20, 170), "Wartość netto", Align::Right},
            amount("SUMA_NETTO", value, "SUMA_NETTO", 20),
            Box{"BOX4", {kNarrowTable, 208, w, 208}, kBlack, kShade},
            Line{"BRUTTO_LINE_SUMY", {kNarrowTable, 208, w, 0}},
            Caption{"BRUTTO_STRING_WARTOSC", cell(label, 228, 170), "Wartość brutto", Align::Right},
            amount("BRUTTO_SUMA", value, "SUMA_BRUTTO", 228),
        }};
}

// Works on its own copy of the shared band, so other layouts keep their font. The font is set on
// all controls of the band, and a control added to the shared band would get it too.
Band zamowienia(const Font& font) {
    Band band = parts::zamowienia();
    for (Control& control : band.controls) {
        control.font = font;
    }
    return band;
}

}  // namespace

Layout offerLayout(const OfferTable& table, const HeaderTexts& header, const Font& serialCaption) {
    Layout layout;
    // The same body constants place the page band in parts::pageHeader, which keeps the footer
    // below the body.
    layout.body = {parts::kLeft, parts::kTop, kWidth, parts::kBodyHeight};
    layout.font = arial(8);
    layout.bands = {parts::firma(),
                    naglowekDokumentu(header),
                    captions(table),
                    pozycja(table),
                    indeks(table),
                    kodKreskowy(table),
                    parts::podsumowanieStrony(),
                    podsumowanieRaportu(),
                    parts::liniaKoncowa(),
                    zamowienia(serialCaption),
                    parts::kodyEgzemplarzowe(),
                    parts::bardzoDuzyTekst(),
                    parts::podpisy(),
                    parts::pageHeader("STRING7")};
    return layout;
}

}  // namespace qv::orders::offer
