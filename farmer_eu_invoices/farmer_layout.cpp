// The header band the VAT-RR invoice and its correction share.

#include "farmer_eu_invoices/farmer_layout.h"

#include "framework/printout/layout_kit.h"

namespace qv::farmer_eu_invoices {

using namespace qv::report;
using namespace qv::framework::printout;

// Lays out the top of the VAT-RR printouts as descriptions of controls; no data is read here.
// farmerHeaderBand returns a complete band, while farmerStatement returns loose controls for its
// caller to place in a band. Both work from the table width: the company's frame hangs from the
// right edge, and the title, bank and statement rows stretch with the table, while the farmer's
// frame keeps to the left edge. Some control names are fixed here and others come in
// FarmerHeaderNames, so code that looks a control up must use the name its own printout passed.
Band farmerHeaderBand(std::int32_t width, const FarmerHeaderNames& n) {
    constexpr const char* kDate = "@d17";
    // Controls that fill a frame start 50 inside it and are 3500 wide, which leaves 50 on the
    // right. Those numbers are written out below, so a new frame width has to be carried into them
    // by hand.
    constexpr std::int32_t kFrameWidth = 3600;
    const Font label = arial(8);
    const Font bold = arial(8, true);
    const Font name = arial(9, true);
    // Place and dates do not follow the table width: captions run from 4600 to 5950 and values
    // from 6000 to 7400.
    const std::int32_t dx = 4600;
    // The right frame ends flush with the table. At a width of 7250 it starts at 3650, 50 after
    // the farmer's frame; below 7200 the two frames would overlap.
    const std::int32_t bx = width - kFrameWidth;
    const std::int32_t fy = 1560;
    // The narrow form shortens pictures but leaves the controls' sizes alone. It does not touch
    // the place of issue, whose picture comes from placePicture, so a narrow caller has to set
    // both.
    const char* town = n.narrow ? "@s40" : "@s50";
    // Rows down to the payment term are offsets from fy, but bank and account stand at fixed
    // heights. The frames end at 1560 + 1040 = 2600 and the lines under them at 2960, just above
    // the bank at 3020; moving fy down needs those two rows and the band height moved too.
    return Band{
        "DANENAGLOWKOWE",
        3420,
        {
            Caption{"STRING2", {dx, 0, 1350, 180}, "Miejsce wystawienia:", Align::Right, label},
            String{"DOKHRAP:MIEJSCE", {dx + 1400, 0, 1400, 180}, n.placePicture, Align::Left, bold},
            Caption{"STRING3", {dx, 190, 1350, 180}, "Data wystawienia:", Align::Right, label},
            String{
                "DOKHRAP:DATA_WYSTAWIENIA", {dx + 1400, 190, 1400, 180}, kDate, Align::Left, bold},
            Caption{
                n.dateOfPurchaseCaption, {dx, 380, 1350, 180}, "Data zakupu:", Align::Right, label},
            String{"DOKHRAP:DATA_SPRZEDAZY", {dx + 1400, 380, 1400, 180}, kDate, Align::Left, bold},
            Box{"BOX1:3", {1200, 800, width - 2400, 360}, kBlack, kNoColour},
            String{
                "NAGLOWEKDOKUMENTU", {0, 830, width, 300}, "@s50", Align::Center, arial(18, true)},
            String{"D0", {0, 1200, width, 220}, "@s50", Align::Center, arial(10, true, true)},
            // the farmer
            Box{"BOX1", {0, fy, kFrameWidth, 1040}, kBlack, kShade},
            Caption{n.farmerHeading,
                    {50, fy + 20, 3500, 180},
                    "Sprzedawca - rolnik ryczałtowy",
                    Align::Left,
                    bold},
            Text{"KON:NAZWA_PELNA", {50, fy + 200, 3500, 330}, "@s200", Align::Left, name},
            String{n.farmerStreet, {50, fy + 530, 3500, 170}, "@s99"},
            String{"KON:MIEJSCOWOSC", {50, fy + 700, 3500, 170}, town},
            Caption{n.farmerNipCaption, {50, fy + 870, 800, 170}, "NIP/PESEL:"},
            String{n.farmerNip, {850, fy + 870, 2700, 170}, "@s40", Align::Left, bold},
            // the company
            Box{"BOX1:2", {bx, fy, kFrameWidth, 1040}, kBlack, kShade},
            Caption{n.companyHeading, {bx + 50, fy + 20, 3500, 180}, "Nabywca", Align::Left, bold},
            Text{"FIR:NAZWA_PELNA", {bx + 50, fy + 200, 3500, 330}, "@s200", Align::Left, name},
            String{n.companyStreet, {bx + 50, fy + 530, 3500, 170}, "@s99"},
            String{"ADRFIR:MIEJSCOWOSC", {bx + 50, fy + 700, 3500, 170}, town},
            Caption{n.companyNipCaption, {bx + 50, fy + 870, 500, 170}, "NIP: "},
            String{"FIR:NIP",
                   {bx + 550, fy + 870, 1300, 170},
                   n.narrow ? "@s25" : "@s30",
                   Align::Left,
                   bold},
            Caption{"STRING127", {bx + 1900, fy + 870, 600, 170}, "REGON:"},
            String{"FIR:REGON",
                   {bx + 2500, fy + 870, 1050, 170},
                   n.narrow ? "@s20" : "@s30",
                   Align::Left,
                   bold},
            // the farmer's identity document, under his frame
            String{n.identityDocument, {50, fy + 1060, 3500, 170}, "@s60"},
            String{n.identityIssuer, {50, fy + 1230, 3500, 170}, "@s60"},
            // payment and account
            Caption{n.paymentCaption, {bx, fy + 1060, 1300, 170}, "Sposób zapłaty:"},
            String{"DOKHRAP:FORMA_PLATNOSCI",
                   {bx + 1300, fy + 1060, 2300, 170},
                   n.narrow ? "@s20" : "@s30",
                   Align::Left,
                   bold},
            String{"TERMINPLATNOSCI", {bx, fy + 1230, kFrameWidth, 170}, "@s60", Align::Left, bold},
            Caption{n.bankCaption, {0, 3020, 1300, 180}, "Bank:"},
            String{n.bank, {1300, 3020, width - 1300, 180}, "@s100"},
            Caption{n.accountCaption, {0, 3200, 1300, 180}, "Nr konta:"},
            String{"NUMERRACHUNKU", {1300, 3200, width - 1300, 180}, "@s100", Align::Left, bold},
        }};
}

// The three rows end at 1110 + 160 = 1270, so the receiving band must be at least that high and
// keep the space from 760 down free. The quoted sentence is split by hand over two captions that
// touch at 1110; its opening quote is in the first and its closing quote in the second.
std::vector<Control> farmerStatement(std::int32_t width) {
    const Font small = arial(7);
    return {
        Caption{"STRING140",
                {0, 760, width, 180},
                "OŚWIADCZENIE SPRZEDAWCY",
                Align::Left,
                arial(8, true)},
        Caption{"STRING141",
                {0, 950, width, 160},
                "\"Oświadczam, że jestem rolnikiem ryczałtowym zwolnionym z podatku od "
                "towarów i usług na podstawie",
                Align::Left,
                small},
        Caption{"STRING142",
                {0, 1110, width, 160},
                "art. 43 ust. 1 pkt 3 ustawy o podatku od towarów i usług\"",
                Align::Left,
                small},
    };
}

}  // namespace qv::farmer_eu_invoices
