/*
 * Builds the bands and controls that invoice printouts are put together from: company header,
 * totals, remarks, signatures, quantity, VAT and receivables tables, and the footer. Each function
 * returns a fresh description with fixed control names and no data, so a printout can adjust its
 * copy and then fill the fields by name. Tables take their positions from column constants or from
 * the caller's columns, and cell() insets the text, which keeps headings, rows and sums aligned.
 */
#include "framework/printout/invoice_bands.h"

#include <string>

#include "framework/printout/layout_kit.h"

namespace qv::framework::printout {

using namespace qv::report;

namespace {

// The quantity specification's columns: the unit, then the quantity.
struct Column {
    std::int32_t x;
    std::int32_t width;
    // The right edge, which the quantity table uses as the width of its shaded boxes: 1200 + 1600
    // = 2800.
    constexpr std::int32_t right() const { return x + width; }
};
constexpr Column kUnit{0, 1200};
constexpr Column kQuantity{1200, 1600};
// Free space on both sides of a cell's text, so that it does not touch the column's edges.
constexpr std::int32_t kPad = 30;

// The receivables' columns: number, date, value, remaining, due date.
constexpr Column kNalNumer{0, 2200};
// Each column starts where the one before it ends, here at 0 + 2200, and the last ends at 6200 +
// 1200 = 7400. Widening one means shifting those to its right. The boxes behind the table use the
// caller's width instead, so that width should match 7400.
constexpr Column kNalData{2200, 1200};
constexpr Column kNalWartosc{3400, 1400};
constexpr Column kNalPozostalo{4800, 1400};
constexpr Column kNalTermin{6200, 1200};

// Takes the padding off both sides: kQuantity at y 5 with height 180 gives x 1230 and width 1540.
// A column has to be wider than 60 to leave room for text.
Rect cell(Column c, std::int32_t y, std::int32_t height) {
    return Rect{c.x + kPad, y, c.width - 2 * kPad, height};
}

Rect cell(TableColumn c, std::int32_t y, std::int32_t height) {
    return cell(Column{c.x, c.width}, y, height);
}

// A vertical line: the rectangle has a height and no width.
Line rule(const char* use, std::int32_t x, std::int32_t height) {
    return Line{use, {x, 0, 0, height}};
}

}  // namespace

// The image starts hidden and shares its top left corner with the header text, so a printout that
// wants the picture has to show it.
Band companyHeaderBand() {
    return Band{"NAGLOWEKFIRMY",
                720,
                {
                    Image{.use = "IMAGE1", .at = {0, 0, 1500, 680}, .hidden = true},
                    Text{"NAGLOWEKFIRMOWY", {0, 0, 4600, 680}, "", Align::Left, arial(8), true},
                }};
}

// Comes without controls; the printout adds those for the fields it prints.
Band classifierFieldsBand() {
    return Band{"POLADODATKOWE", 180, {}};
}

// The sum and its currency stand on the first row, at 700 to 2200 and from 2260, and the amount in
// words takes the full width below them, from 240.
Band goodsTotalBand(std::int32_t width) {
    const Font bold = arial(9, true);
    return Band{"NAGLOWEKOPAKOWANPRE",
                440,
                {
                    Caption{"STRING60", {0, 30, 700, 200}, "SUMA:", Align::Left, bold},
                    String{"SUMATOWAROW", {700, 30, 1500, 200}, "@n-15_`2", Align::Right, bold},
                    String{"WALUTA_SUMA", {2260, 30, 500, 200}, "@s3", Align::Left, bold},
                    Text{"SUMATOWAROWSLOWNIE", {0, 240, width, 180}, "", Align::Left, {}, true},
                }};
}

// The text takes what the caption leaves, from 700 to the right edge, so the width has to be
// greater than 700.
Band remarksBand(std::int32_t width) {
    return Band{"UWAGI",
                220,
                {
                    Caption{"STRING76", {0, 20, 700, 180}, "Uwagi:", Align::Left, arial(8, true)},
                    Text{"DOKHRAP:UWAGI", {700, 20, width - 700, 180}, "", Align::Left, {}, true},
                }};
}

Band listLineBand(std::int32_t width) {
    return Band{"ZAMOWIENIA", 190, {String{"LINIAOPISU:2", {0, 5, width, 180}, "@s255"}}};
}

// Both captions are 1300 wide, so the two texts start at the same x. The second text uses the
// field DOKHRAP:UWAGI, as remarksBand() does: what prints as remarks there prints as the reason
// for the correction here.
Band correctionTitleBand(std::int32_t width) {
    const Font bold = arial(8, true);
    return Band{
        "TYTULKOREKTY",
        420,
        {
            Caption{"STRINGDOTYCZY", {0, 20, 1300, 180}, "Dotyczy faktury:", Align::Left, bold},
            Text{"DOTYCZYTXT", {1300, 20, width - 1300, 180}, "", Align::Left, {}, true},
            Caption{"STRINGPODSTAWA", {0, 220, 1300, 180}, "Podstawa korekty:", Align::Left, bold},
            Text{"DOKHRAP:UWAGI", {1300, 220, width - 1300, 180}, "", Align::Left, {}, true},
        }};
}

Band longTextBand(std::int32_t width) {
    return Band{
        "BARDZODUZYTEKST", 180, {Text{"DUZYTEKST", {0, 0, width, 180}, "", Align::Left, {}, true}}};
}

// Three signature blocks with gaps of 350: 0 to 2600, 2950 to 4350 and 4700 to 7400. The lines lie
// at 600, with the names above them from 380 and the captions below from 620. The positions are
// fixed and do not follow a width.
Band signaturesBand() {
    const Font small = arial(7);
    return Band{
        "PODPISY",
        900,
        {
            String{"DANEPRACOWNIKA", {0, 380, 2600, 180}, "@s100", Align::Center},
            Line{"LINE37", {0, 600, 2600, 0}},
            Caption{"STRING50", {0, 620, 2600, 160}, "fakturę wystawił", Align::Center, small},
            Line{"LINE39", {2950, 600, 1400, 0}},
            Caption{"STRING53", {2950, 620, 1400, 160}, "data odbioru", Align::Center, small},
            String{"DOKHRAP:ODEBRAL", {4700, 380, 2700, 180}, "@s50", Align::Center},
            Line{"LINE38", {4700, 600, 2700, 0}},
            Caption{"STRING51",
                    {4700, 620, 2700, 160},
                    "podpis osoby upoważnionej",
                    Align::Center,
                    small},
            Caption{
                "STRING52", {4700, 760, 2700, 160}, "do odbioru faktury VAT", Align::Center, small},
        }};
}

// The heading, row and sum bands, in that order. Just the title uses the full width; the table
// itself ends at kQuantity.right(). The captions are copied into strings, so the caller's views
// need not outlive the call.
std::array<Band, 3> quantitySpecificationBands(std::int32_t width, std::string_view unitCaption,
                                               std::string_view totalCaption) {
    const Font h = arial(7, true);
    const Font bold = arial(8, true);
    return {
        Band{"SPECILOSCNAGLOWEK",
             440,
             {
                 Caption{"STRING84",
                         {0, 10, width, 180},
                         "Specyfikacja ilościowa",
                         Align::Left,
                         arial(8, true, true, true)},
                 Box{"BOX6:5", {0, 210, kQuantity.right(), 220}, kBlack, kShade},
                 Caption{"STRING85", cell(kUnit, 240, 160), std::string(unitCaption), Align::Left,
                         h},
                 Caption{"STRING87", cell(kQuantity, 240, 160), "Ilość", Align::Right, h},
             }},
        Band{"SPECILOSCPOZYCJE",
             190,
             {
                 String{"SPECILOSC_JEDNOSTKA", cell(kUnit, 5, 180), "@s10"},
                 String{"SPECILOSC_ILOSC", cell(kQuantity, 5, 180), "@s20", Align::Right},
             }},
        Band{"SPECILOSCPODSUMOWANIE",
             240,
             {
                 Box{"BOX6:6", {0, 10, kQuantity.right(), 220}, kBlack, kShade},
                 Caption{"STRING88", cell(kUnit, 30, 180), std::string(totalCaption), Align::Left,
                         bold},
                 String{"SPECILOSC_SUMA", cell(kQuantity, 30, 180), "@s20", Align::Right, bold},
             }},
    };
}

std::array<Band, 2> vatSummaryBands(std::int32_t width, const VatSummaryColumns& columns) {
    // The names are bound by the order of the members of VatSummaryColumns, not by their names;
    // reordering the struct would move the amounts into other columns without an error.
    const auto& [price, net, rate, vat, gross] = columns;
    const std::int32_t h = 190;
    const Font bold = arial(8, true);
    return {
        Band{"SEKCJAVAT",
             h,
             {
                 String{"VAT_NETTO", cell(net, 5, 180), kAmountSigned14, Align::Right},
                 String{"VAT_STAWKA", cell(rate, 5, 180), "@s2", Align::Center},
                 String{"VAT_VAT", cell(vat, 5, 180), kAmountSigned14, Align::Right},
                 String{"VAT_BRUTTO", cell(gross, 5, 180), kAmountSigned14, Align::Right},
                 rule("LINE29", net.x, h),
                 rule("LINE29:2", rate.x, h),
                 rule("LINE29:3", vat.x, h),
                 rule("LINE29:4", gross.x, h),
                 rule("LINE29:5", width, h),
                 Line{"LINE29:6", {net.x, h, width - net.x, 0}},
             }},
        Band{"PODSUMOWANIEVAT",
             240,
             {
                 Box{"BOX5", {net.x, 0, width - net.x, 220}, kBlack, kShade},
                 Caption{"STRING47", cell(price, 20, 180), "OGÓŁEM", Align::Right, bold},
                 String{"SUMA_VAT_NETTO", cell(net, 20, 180), kAmountSigned14, Align::Right, bold},
                 String{"SUMA_VAT_VAT", cell(vat, 20, 180), kAmountSigned14, Align::Right, bold},
                 String{"SUMA_VAT_BRUTTO", cell(gross, 20, 180), kAmountSigned14, Align::Right,
                        bold},
             }},
    };
}

std::array<Band, 3> receivablesBands(std::int32_t width, const ReceivablesCaptions& captions) {
    const Font h = arial(7, true);
    const Font bold = arial(8, true);
    // Sets the heading row's y, height and font in one place. The lambda refers to the local font
    // h, so it must not be kept beyond this function.
    const auto caption = [&h](const char* use, Column c, std::string_view text, Align align) {
        return Caption{use, cell(c, 240, 160), std::string(text), align, h};
    };
    // The caller chooses the wording and the fill of the heading, while the sum's box keeps
    // kShade. In the sum band the caption stands in the value column, so the amount falls under
    // the remaining amounts that it adds up.
    return {
        Band{"NAGLOWEKNALEZNOSCI",
             440,
             {
                 Caption{"STRING89",
                         {0, 10, width, 180},
                         "Lista pozostałych należności",
                         Align::Left,
                         arial(8, true, true, true)},
                 Box{"BOX6:3", {0, 210, width, 220}, kBlack, captions.headingFill},
                 caption("STRING90", kNalNumer, captions.number, Align::Left),
                 caption("STRING91", kNalData, captions.date, Align::Center),
                 caption("STRING92", kNalWartosc, captions.value, Align::Right),
                 caption("STRING93", kNalPozostalo, "Pozostało", Align::Right),
                 caption("STRING94", kNalTermin, captions.dueDate, Align::Center),
             }},
        Band{
            "POZYCJANALEZNOSCI",
            190,
            {
                String{"NAL_NUMER", cell(kNalNumer, 5, 180), "@s30"},
                String{"NAL_DATA", cell(kNalData, 5, 180), "@d17", Align::Center},
                String{"NAL_WARTOSC", cell(kNalWartosc, 5, 180), kAmountSigned14, Align::Right},
                String{"NAL_POZOSTALO", cell(kNalPozostalo, 5, 180), kAmountSigned14, Align::Right},
                String{"NAL_TERMIN", cell(kNalTermin, 5, 180), "@d17", Align::Center},
            }},
        Band{"PODSUMOWANIENALEZNOSCI",
             240,
             {
                 Box{"BOX6:4", {0, 10, width, 220}, kBlack, kShade},
                 Caption{"STRING95", cell(kNalWartosc, 30, 180), std::string(captions.total),
                         Align::Right, bold},
                 String{"NAL_SUMA", cell(kNalPozostalo, 30, 180), kAmountSigned14, Align::Right,
                        bold},
             }},
    };
}

// The caller's width stretches just the band and its top line. The fields keep fixed positions and
// end at 6900 + 500 = 7400, so a narrower footer would need them moved.
Band invoiceFooterBand(std::int32_t width, std::int32_t top) {
    const Font small = arial(6);
    return pageFooter(
        "STOPKA", {394, top, width, 177},
        {
            Line{"LINE1", {0, 0, width, 0}},
            String{"GLO:WYDRUKOWANOZPROGRAMU", {0, 15, 4200, 150}, "@s255", Align::Left, small},
            String{"DOKHRAP:NUMER", {4300, 15, 1500, 150}, "@s30", Align::Left, small},
            Caption{"STRING164", {5850, 15, 500, 150}, "Strona", Align::Right, small},
            String{"REPORTPAGENUMBER",
                   {6380, 15, 350, 150},
                   "@n_5",
                   Align::Right,
                   small,
                   pageNumber()},
            Caption{"STRING82", {6740, 15, 100, 150}, "/", Align::Center, small},
            String{"CPCSPGOFPGSTR", {6900, 15, 500, 150}, "@s10", Align::Left, small},
        });
}

// Returns loose controls for the caller to place in a band of its own, with the frame named by the
// caller. The paid-in-cash box and its caption start hidden and have to be shown together. They
// are placed from the right edge: a width of 7400 puts the box at 5950 and the caption 50 inside
// it. A width under 4300 + 1450 = 5750 would make the two boxes overlap.
std::vector<Control> amountDueFrame(const char* frame, std::int32_t width) {
    return {
        Box{frame, {0, 60, 4300, 360}, kBlack, kNoColour, 20},
        String{"DOZAPLATYSTR", {60, 110, 4180, 260}, "@s80", Align::Left, arial(12, true)},
        Box{.use = "BOX10",
            .at = {width - 1450, 60, 1450, 360},
            .colour = kBlack,
            .lineWidth = 20,
            .hidden = true},
        Caption{.use = "STRING136",
                .at = {width - 1400, 150, 1350, 200},
                .text = "Zapłacono gotówką",
                .font = arial(9, true),
                .hidden = true},
    };
}

}  // namespace qv::framework::printout
