// The intra-Community acquisition invoices' position table: headings, position line and
// continuation line.

#include "farmer_eu_invoices/wnt_table_bands.h"

#include <cstdint>
#include <vector>

#include "framework/printout/invoice_layout_setup.h"
#include "framework/printout/invoice_table.h"
#include "framework/printout/layout_kit.h"

namespace qv::farmer_eu_invoices {

using namespace qv::report;
using namespace qv::framework::printout;
using namespace qv::framework::printout::invoice_table;

// Builds the party frames and the position table of the WNT printouts, and adjusts some headings
// on a finished report. The heading, position and continuation bands take their cells from the
// same column constants of invoice_table, which keeps captions, values and vertical rules in line
// from band to band. What differs between the printouts arrives in WntPartyFrame and
// WntTableWording. wntTextHeadings and wntSymbolHeading work later, on the opened report, and find
// captions by control name, so renaming a control here also means changing it there.
std::vector<Control> wntPartyFrame(std::int32_t x, const WntPartyFrame& p) {
    constexpr std::int32_t fy = 1560;
    return {
        Box{p.box, {x, fy, kFrameWidth, 1110}, kBlack, kShade},
        Caption{
            p.heading, {x + 50, fy + 20, 3400, 180}, p.headingText, Align::Left, arial(8, true)},
        Text{p.name, {x + 50, fy + 220, 3450, 400}, "@s200", Align::Left, arial(9, true)},
        String{p.address, {x + 50, fy + 630, 3450, 180}, "@s100"},
        String{p.town, {x + 50, fy + 810, 3450, 180}, "@s50"},
        Caption{p.label, {x + 50, fy + 990, 650, 180}, p.labelText},
        String{p.nip, {x + 700, fy + 990, 2800, 180}, "@s30", Align::Left, arial(8, true)},
    };
}

Band wntColumnHeadingsBand(const WntTableWording& w) {
    const Font h = arial(7, true);
    // Three text lines of 130 start at 25, 155 and 285; the last ends at 415, inside the band's
    // 430.
    const std::int32_t r1 = 25, r2 = 155, r3 = 285, lh = 130, height = 430;
    const auto line = [](Column c, std::int32_t y) { return Rect{c.x, y, c.width, 130}; };
    // One value feeds the three currency strings. Their control names differ from it, so the label
    // is set once under currencyLabel and appears over both prices and the net value.
    const Binding waluta = bind(w.currencyLabel);
    // The first three entries are the box, the number and the name, and the index caption below is
    // inserted by that count. "Symbol" and "PKWiU" are shifted down by 65, half a line, so that
    // the pair (90 to 350) sits in the middle of the three-line heading.
    std::vector<Control> controls{
        Box{"BOX1:4", {0, 0, kTable, height}, kBlack, kShade},
        Caption{"STRING24", line(kLp, r2), w.lp, Align::Center, h},
        Caption{"STRING26", cell(kNazwa, r2, lh), "Nazwa towaru lub usługi", Align::Center, h},
        Caption{"STRING27",
                {kSymbol.x + kSymbol.width / 4, r1 + 65, kSymbol.width / 2, lh},
                "Symbol",
                Align::Center,
                h},
        Caption{"STRING28",
                {kSymbol.x + kSymbol.width / 4, r2 + 65, kSymbol.width / 2, lh},
                "PKWiU",
                Align::Center,
                h},
        Caption{"STRING29", line(kIlosc, r2), "Ilość", Align::Center, h},
        Caption{"STRING30", line(kJm, r2), w.unit, Align::Center, h},
        Caption{"STRING31", line(kCenaBr, r1), "Cena netto", Align::Center, h},
        Caption{"STRING32", line(kCenaBr, r2), "bez rabatu", Align::Center, h},
        String{"WALUTA_NAW", line(kCenaBr, r3), "@s5", Align::Center, h, waluta},
        Caption{"STRING33", line(kRabat, r1), w.markup, Align::Center, h},
        Caption{"STRING34", line(kRabat, r2), "Rabat", Align::Center, h},
        Caption{"STRING44", line(kRabat, r3), "( % )", Align::Center, h},
        Caption{"STRING35", line(kCena, r1), "Cena jedn.", Align::Center, h},
        Caption{"STRING36", line(kCena, r2), "netto", Align::Center, h},
        String{"WALUTA_CENA", line(kCena, r3), "@s5", Align::Center, h, waluta},
        Caption{"STRING37", line(kNetto, r1), "Wartość", Align::Center, h},
        Caption{"STRING38", line(kNetto, r2), "netto", Align::Center, h},
        String{"WALUTA_WARTOSC", line(kNetto, r3), "@s5", Align::Center, h, waluta},
        Caption{"STRING40", line(kStawka, r1), w.rate, Align::Center, h},
        Caption{"STRING198", line(kStawka, r2), "%", Align::Center, h},
        Caption{"STRING39", line(kKwota, r1), "Kwota", Align::Center, h},
        Caption{"STRING41", line(kKwota, r2), w.vat, Align::Center, h},
        Caption{"WALUTA_VAT", line(kKwota, r3), w.pln, Align::Center, h},
        Caption{"STRING42", line(kBrutto, r1), "Wartość", Align::Center, h},
        Caption{"STRING43", line(kBrutto, r2), "brutto", Align::Center, h},
        Caption{"WALUTA_NAW:4", line(kBrutto, r3), w.pln, Align::Center, h},
    };
    appendHeadingRules(controls, height);
    if (w.indexCaption) {
        // Position 3 is right after STRING26, the name's heading, and before STRING27. Adding or
        // removing a control ahead of STRING27 means changing this offset. The caption starts
        // blank.
        controls.insert(controls.begin() + 3, Caption{"STRINGINDEKS", cell(kNazwa, r3, lh), "",
                                                      Align::Center, arial(6, false, true)});
    }
    return Band{"NAGLOWEKPOZYCJI", height, std::move(controls)};
}

// The same height goes to the rules and to the band, so the vertical rules run the full line and
// join those of the next band.
Band wntPositionBand(const WntTableWording& w) {
    const std::int32_t h = 200;
    std::vector<Control> controls = positionCells({w.pricePicture, w.vatValue, w.grossValue});
    appendPositionRules(controls, h);
    return Band{"POZYCJE", h, std::move(controls)};
}

// LINIAOPISU and the initially blank caption OPISLINII occupy the same cell, so text in both at
// once would print one over the other. The price on the other basis uses the discount column for
// its label and the unit price column for its amount.
Band wntContinuationBand() {
    const std::int32_t h = 180;
    std::vector<Control> controls{
        String{"LINIAOPISU", cell(kNazwa, 0, h), "@s255"},
        Caption{"OPISLINII", cell(kNazwa, 0, h), ""},
        empty("PUSTE_LOPIS", kNazwa, h),
        empty("PUSTE_PKWIU", kSymbol, h),
        String{"OPISCENANB", cell(kRabat, 0, h), "@s10", Align::Right, arial(7, false, true)},
        String{"CENANB", cell(kCena, 0, h), "@s20", Align::Right, arial(7, false, true)},
    };
    appendContinuationRules(controls, h);
    return Band{"SEKCJAIKAT", h, std::move(controls)};
}

void wntTextHeadings(report::Report& r) {
    // The common headings go first so that the three texts below have the last word.
    textColumnHeadings(r);
    r.setTextIfPresent("STRING33", "Narzut");
    r.setTextIfPresent("STRING31", " Cena netto");
    r.setTextIfPresent("STRING35", " Cena jedn.");
}

// Any value other than 1 or 2, 0 included, gives "PKWiU", the text the heading band already starts
// with.
void wntSymbolHeading(report::Report& r, std::uint8_t drukujPKW_SWW) {
    r.setTextIfPresent("STRING28", drukujPKW_SWW == 1   ? "SWW/KU"
                                   : drukujPKW_SWW == 2 ? "Kod CN"
                                                        : "PKWiU");
}

// The heading text ends at 200. With the lower rule the band grows from 220 to 240 and the rule
// lies at 230, clear of the text and still inside the band. The text is a bound string, so the
// printout has to supply it.
Band wntCostHeadingBand(bool ruleBelow) {
    const std::int32_t height = ruleBelow ? 240 : 220;
    std::vector<Control> controls{
        Line{"LINE54", {0, 0, kTable, 0}},
        String{
            "STRINGKOSZTY", {60, 20, kTable - 120, 180}, "@s80", Align::Left, arial(8, true, true)},
    };
    if (ruleBelow) {
        controls.push_back(Line{"LINE55", {0, height - 10, kTable, 0}});
    }
    return Band{"NAGLOWEKKOSZTU", height, std::move(controls)};
}

}  // namespace qv::farmer_eu_invoices
