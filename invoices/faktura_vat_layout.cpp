// The printed layout of the VAT invoice: an A4 invoice in the Polish form. The copy caption at
// the top right of every page; the company header with its logo; place and dates at the top
// right, the title centred in bold with its subtitle; the seller and buyer frames side by side
// with the payer's frame below them (the part of the document band under 3188); payment, bank
// and account; the position table; the VAT summary by rate; the advance tables; the goods
// total, packaging, the amount to pay with its words and the payments; the lists, signatures
// and the page footer.

#include "invoices/faktura_vat_layout.h"

#include <cstdint>
#include <string>

#include "framework/printout/invoice_bands.h"
#include "framework/printout/invoice_table.h"
#include "framework/printout/layout_kit.h"

namespace qv::invoices {
namespace {

using namespace qv::report;
using namespace qv::framework::printout;
using namespace qv::framework::printout::invoice_table;

constexpr const char* kAmount = kAmountSigned14;
constexpr const char* kDate = "@d17";

// The seller and buyer frames side by side (invoice_table.h); the payer's frame below the
// buyer's.
constexpr std::int32_t kFramesY = 1480;
// The account row ends at 3000 + 180 = 3180 and the payer's frame starts at 3240, so the limit
// 3188 falls in the gap and cuts no control in two. Moving either past it would put a control on
// the wrong side of the split.
constexpr std::int32_t kPayerY = 3240;

// The part above 3188 is the document's own; the payer's block lies below it.
Band daneNaglowkowe() {
    const Font label = arial(8);
    const Font bold = arial(8, true);
    const Font name = arial(9, true);
    // Captions start at 4600 and are 1350 wide, values start at 4600 + 1400 = 6000, which leaves
    // 50 between them. The sale date caption starts 400 further left and is 400 wider, so its
    // right edge stays at 5950.
    const std::int32_t dx = 4600;  // the place and dates at the top right
    // The buyer's and payer's controls are placed relative to this edge with the same insets as
    // the seller's, 50 for text and 700 for the tax number, so moving the frame takes its contents
    // along.
    const std::int32_t bx = kBuyerX;
    // Rows of both upper frames count from the same top, so seller and buyer lines stand level.
    // The frames end at 1480 + 1110 = 2590, above the payment row at 2660; a taller frame needs
    // that row and the ones below it moved by hand.
    const std::int32_t fy = kFramesY;
    // The band ends at 4320, just under the payer's frame at 3240 + 1050 = 4290. The SWIFT caption
    // and value start hidden, so code that fills the band has to clear that flag before they can
    // print.
    return Band{
        "DANENAGLOWKOWE",
        4320,
        {
            Caption{"STRING2", {dx, 0, 1350, 180}, "Miejsce wystawienia:", Align::Right, label},
            String{"DOKHRAP:MIEJSCE", {dx + 1400, 0, 1400, 180}, "@s50", Align::Left, bold},
            Caption{"STRING3", {dx, 190, 1350, 180}, "Data wystawienia:", Align::Right, label},
            String{
                "DOKHRAP:DATA_WYSTAWIENIA", {dx + 1400, 190, 1400, 180}, kDate, Align::Left, bold},
            Caption{"STRINGDATASPRZEDAZY",
                    {dx - 400, 380, 1750, 180},
                    "Data sprzedaży:",
                    Align::Right,
                    label},
            String{"DOKHRAP:DATA_SPRZEDAZY", {dx + 1400, 380, 1400, 180}, kDate, Align::Left, bold},
            String{
                "NAGLOWEKDOKUMENTU", {0, 830, kTable, 300}, "@s50", Align::Center, arial(18, true)},
            String{"OPISTYPU", {0, 1130, kTable, 200}, "@s100", Align::Center, arial(9)},
            String{
                "LINIADEMO", {0, 1300, kTable, 170}, "@s100", Align::Center, arial(8, false, true)},
            // seller
            Box{"BOX1", {0, fy, kFrameWidth, 1110}, kBlack, kShade},
            Caption{"STRING7", {50, fy + 20, 3400, 180}, "Sprzedawca", Align::Left, bold},
            Text{"FIR:NAZWA_PELNA", {50, fy + 220, 3450, 400}, "@s200", Align::Left, name},
            String{"ADRESSPRZEDAWCY", {50, fy + 630, 3450, 180}, "@s100"},
            String{"ADRFIR:MIEJSCOWOSC", {50, fy + 810, 3450, 180}, "@s50"},
            Caption{"STRING125", {50, fy + 990, 650, 180}, "NIP:"},
            String{"FIR:NIP", {700, fy + 990, 2800, 180}, "@s30", Align::Left, bold},
            // buyer
            Box{"BOX1:2", {bx, fy, kFrameWidth, 1110}, kBlack, kShade},
            Caption{"STRINGNABYWCA",
                    {bx + 50, fy + 20, 3400, 180},
                    "Nabywca/płatnik",
                    Align::Left,
                    bold},
            Text{"KON:NAZWA_PELNA", {bx + 50, fy + 220, 3450, 400}, "@s200", Align::Left, name},
            String{"ADRESNABYWCY", {bx + 50, fy + 630, 3450, 180}, "@s100"},
            String{"KON:MIEJSCOWOSC", {bx + 50, fy + 810, 3450, 180}, "@s50"},
            Caption{"STRING126", {bx + 50, fy + 990, 650, 180}, "NIP:"},
            String{"KON:NIP", {bx + 700, fy + 990, 2800, 180}, "@s30", Align::Left, bold},
            // payment and account
            Caption{"STRING4", {0, 2660, 1300, 180}, "Sposób zapłaty:"},
            String{"DOKHRAP:FORMA_PLATNOSCI", {1300, 2660, 2250, 180}, "@s30", Align::Left, bold},
            String{"TERMINPLATNOSCI", {bx, 2660, kFrameWidth, 180}, "@s100", Align::Left, bold},
            Caption{"STRING5", {0, 2840, 1300, 180}, "Bank:"},
            String{"BAN:NAZWA", {1300, 2840, 2250, 180}, "@s100"},
            Caption{
                .use = "STRINGSWIFT", .at = {bx, 2840, 650, 180}, .text = "SWIFT", .hidden = true},
            String{.use = "BAN:SWIFT",
                   .at = {bx + 700, 2840, 2850, 180},
                   .picture = "@s20",
                   .font = bold,
                   .hidden = true},
            Caption{"STRING6", {0, 3000, 1300, 180}, "Nr rachunku:"},
            String{"NUMERRACHUNKU", {1300, 3000, 6100, 180}, "@s100", Align::Left, bold},
            // payer
            Box{"BOX1:5", {bx, kPayerY, kFrameWidth, 1050}, kBlack, kShade},
            Caption{
                "STRINGODBIORCA", {bx + 50, kPayerY + 15, 3400, 170}, "Płatnik", Align::Left, bold},
            Text{"PLATNIK_NAZWA", {bx + 50, kPayerY + 185, 3450, 330}, "@s200", Align::Left, name},
            String{"PLATNIK_ADRES", {bx + 50, kPayerY + 515, 3450, 170}, "@s100"},
            String{"PLATNIK_MIASTO", {bx + 50, kPayerY + 685, 3450, 170}, "@s50"},
            Caption{"STRINGPLATNIKNIP", {bx + 50, kPayerY + 855, 650, 170}, "NIP:"},
            String{"PLATNIK_NIP", {bx + 700, kPayerY + 855, 2800, 170}, "@s20", Align::Left, bold},
        }};
}

Band naglowekDokMag() {
    return Band{"NAGLOWEKDOKMAG",
                240,
                {
                    String{"STRING86", {0, 20, kTable, 180}, "", Align::Left, arial(8, true)},
                    Line{"LINE53", {0, 220, kTable, 0}},
                }};
}

// Band and control share the name DOKMAG, so take care which of the two a rename is meant for. The
// text fills the band's 180 exactly, and repeated lines follow one another without a gap.
Band dokMag() {
    return Band{"DOKMAG", 180, {Text{"DOKMAG", {0, 0, kTable, 180}, "", Align::Left, {}, true}}};
}

Band naglowekPozycji() {
    const Font h = arial(7, true);
    // Three text rows, 130 apart and 130 high, end at 285 + 130 = 415 inside the frame of 430.
    // Changing one of these numbers means checking the others.
    const std::int32_t r1 = 25, r2 = 155, r3 = 285, lh = 130, height = 430;
    // Takes the whole width of a column, while the captions over the name column use cell(). The
    // height repeats the value of lh as a plain number, so the two must change together.
    const auto line = [](Column c, std::int32_t y) { return Rect{c.x, y, c.width, 130}; };
    // The two symbol captions take the middle half of their column: a width of 600 would give a
    // start 150 in and 300 across. Their rows are shifted by 65 to 90 and 220, so the pair spans
    // 90 to 350 and sits near the middle of 430. The WALUTA controls are strings with a picture,
    // because their text is supplied at print time.
    std::vector<Control> controls{
        Box{"BOX1:4", {0, 0, kTable, height}, kBlack, kShade},
        Caption{"STRING24", line(kLp, r2), "Lp.", Align::Center, h},
        Caption{"STRING26", cell(kNazwa, r2, lh), "Nazwa towaru lub usługi", Align::Center, h},
        Caption{"STRINGINDEKS", cell(kNazwa, r3, lh), "", Align::Center, arial(6, false, true)},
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
        Caption{"STRING30", line(kJm, r2), "J.m.", Align::Center, h},
        Caption{"STRING31", line(kCenaBr, r1), "Cena", Align::Center, h},
        Caption{"STRING32", line(kCenaBr, r2), "bez rabatu", Align::Center, h},
        String{"WALUTA_NAW", line(kCenaBr, r3), "@s10", Align::Center, h},
        Caption{"STRING33", line(kRabat, r1), "Narzut", Align::Center, h},
        Caption{"STRING34", line(kRabat, r2), "Rabat", Align::Center, h},
        Caption{"STRING44", line(kRabat, r3), "( % )", Align::Center, h},
        Caption{"STRING35", line(kCena, r1), "Cena jedn.", Align::Center, h},
        Caption{"STRING36", line(kCena, r2), "netto", Align::Center, h},
        String{"WALUTA_CENA", line(kCena, r3), "@s10", Align::Center, h},
        Caption{"STRING37", line(kNetto, r1), "Wartość", Align::Center, h},
        Caption{"STRING38", line(kNetto, r2), "netto", Align::Center, h},
        String{"WALUTA_WARTOSC", line(kNetto, r3), "@s10", Align::Center, h},
        Caption{"STRING40", line(kStawka, r1), "VAT", Align::Center, h},
        Caption{"STRING198", line(kStawka, r2), "%", Align::Center, h},
        Caption{"STRING39", line(kKwota, r1), "Kwota", Align::Center, h},
        Caption{"STRING41", line(kKwota, r2), "VAT", Align::Center, h},
        String{"WALUTA_VAT", line(kKwota, r3), "@s10", Align::Center, h},
        Caption{"STRING42", line(kBrutto, r1), "Wartość", Align::Center, h},
        Caption{"STRING43", line(kBrutto, r2), "brutto", Align::Center, h},
        String{"WALUTA_NAW:4", line(kBrutto, r3), "@s10", Align::Center, h},
    };
    appendHeadingRules(controls, height);
    return Band{"NAGLOWEKPOZYCJI", height, std::move(controls)};
}

Band pozycje() {
    const std::int32_t h = 200;
    std::vector<Control> controls = positionCells({kAmount, "VATKWOTA", "BRUTTO"});
    // The separating line lies at the top of a position. Continuation bands printed after it
    // therefore stay joined to their position, and the last position is closed by LINE25 of the
    // totals band.
    controls.push_back(Line{"LINEPOZYCJI", {0, 0, kTable, 0}});
    appendPositionRules(controls, h);
    return Band{"POZYCJE", h, std::move(controls)};
}

// A continuation line under a position: the wrapped name, index, description, price info.
Band sekcjaIKat() {
    // Several controls lie on one another: LINIAOPISU, OPISLINII and PUSTE_LOPIS share the name
    // cell, and DOSTAWA_ILOSC shares the quantity cell with two empty ones. Text in two of a group
    // at once would print over itself, so filling one means leaving its neighbours blank. CENANB
    // starts hidden, while its label OPISCENANB does not.
    const std::int32_t h = 180;
    std::vector<Control> controls{
        String{"LINIAOPISU", cell(kNazwa, 0, h), "@s255"},
        Caption{"OPISLINII", cell(kNazwa, 0, h), ""},
        empty("PUSTE_LOPIS", kNazwa, h),
        String{"DOSTAWA_DATA", cell(kSymbol, 0, h), "@s20", Align::Center},
        empty("PUSTE_PKWIU", kSymbol, h),
        Caption{.use = "PUSTE_PKWIU:5", .at = cell(kSymbol, 0, h), .hidden = true},
        empty("PUSTE_PKWIU:4", kSymbol, h),
        String{"DOSTAWA_ILOSC", cell(kIlosc, 0, h), "@s20", Align::Right},
        empty("PUSTE_WAL", kIlosc, h),
        empty("PUSTE_WAL:2", kIlosc, h),
        empty("PUSTE_WAL:3", kJm, h),
        empty("PUSTE_WAL:4", kJm, h),
        empty("PUSTE_WAL:6", kJm, h),
        empty("PUSTE_WAL:7", kCenaBr, h),
        String{"OPISCENANB", cell(kRabat, 0, h), "@s10", Align::Right, arial(7, false, true)},
        String{.use = "CENANB",
               .at = cell(kCena, 0, h),
               .picture = kAmount,
               .align = Align::Right,
               .font = arial(7, false, true),
               .hidden = true},
        empty("PUSTE_ST:2", kStawka, h),
        empty("PUSTE_PKWIU:7", kStawka, h),
        empty("PUSTE_ST:3", kKwota, h),
        empty("PUSTE_PKWIU:3", kKwota, h),
        empty("PUSTE_ST:4", kBrutto, h),
        empty("PUSTE_WAL:12", kBrutto, h),
    };
    // These carry the column lines on through the continuation, so a position and its extra lines
    // look like one row.
    appendContinuationRules(controls, h);
    return Band{"SEKCJAIKAT", h, std::move(controls)};
}

Band podsumowanie() {
    const Font bold = arial(8, true);
    // LINE25 closes the position table at the top. The sums end at 40 + 180 = 220 and the
    // underline lies at 240, where the vertical LINE26 also ends, so the two lines meet in a
    // corner around the net total. SUMA_BRUTTO has its place under the gross column but starts
    // hidden.
    return Band{"PODSUMOWANIE",
                280,
                {
                    Line{"LINE25", {0, 0, kTable, 0}},
                    Caption{"STRING45", cell(kCena, 40, 180), "RAZEM", Align::Right, bold},
                    String{"SUMA_NETTO", cell(kNetto, 40, 180), kAmount, Align::Right, bold},
                    String{.use = "SUMA_BRUTTO",
                           .at = cell(kBrutto, 40, 180),
                           .picture = kAmount,
                           .align = Align::Right,
                           .font = bold,
                           .hidden = true},
                    rule("LINE26", kNetto.x, 240),
                    Line{"LINE28", {kNetto.x, 240, kNetto.width, 0}},
                    // closes the total on the right when the VAT columns are hidden (bill mode)
                    Line{.use = "LINE28:2", .at = {kNetto.right(), 0, 0, 240}, .hidden = true},
                }};
}

// The advance tables: the chain's documents or the payments, with what was received.
constexpr Column kFzalTresc{0, 3300};
// Columns touch: 0 + 3300 gives this start and 3300 + 2500 gives the next, 5800. A new width has
// to be carried into the starts after it.
constexpr Column kFzalDokFin{3300, 2500};
constexpr Column kFzalKwota{5800, 1600};

Band fzalNagNaleznosci() {
    const Font h = arial(7, true);
    // The headings are strings rather than captions, so that their text can be supplied at print
    // time for whichever content the table holds.
    return Band{
        "FZAL_NAG_NALEZNOSCI",
        240,
        {
            Box{"BOX7", {0, 0, kTable, 220}},
            String{"STRING_FZAL_TRESC", cell(kFzalTresc, 30, 160), "@s60", Align::Left, h},
            String{"STRING_FZAL_NRDOKFIN", cell(kFzalDokFin, 30, 160), "@s60", Align::Left, h},
            String{"STRING_FZAL_KWOTA0", cell(kFzalKwota, 30, 160), "@s60", Align::Right, h},
            rule("LINE30", kFzalDokFin.x, 220),
            rule("LINE30:2", kFzalKwota.x, 220),
        }};
}

Band fzalPozNaleznosci() {
    // A row draws its own sides and bottom line instead of relying on a frame around the table, so
    // the grid stays complete wherever the rows break across pages.
    return Band{"FZAL_POZ_NALEZNOSCI",
                190,
                {
                    String{"TRESC_FZAL", cell(kFzalTresc, 5, 180), "@s50"},
                    String{"NRDOKFIN_FZAL", cell(kFzalDokFin, 5, 180), "@s40"},
                    String{"KWOTA_FZAL", cell(kFzalKwota, 5, 180), kAmount, Align::Right},
                    rule("LINE31", 0, 190),
                    rule("LINE31:2", kFzalDokFin.x, 190),
                    rule("LINE31:3", kFzalKwota.x, 190),
                    rule("LINE31:4", kTable, 190),
                    Line{"LINE31:5", {0, 190, kTable, 0}},
                }};
}

Band fzalRazemNaleznosci() {
    const Font bold = arial(8, true);
    // The label stands in the middle column against the amount, and the frame encloses the amount
    // column alone. Its width comes from kFzalKwota, so it follows a change of that column.
    return Band{
        "FZAL_RAZEM_NALEZNOSCI",
        220,
        {
            Caption{"STRING_FZAL_RAZEM", cell(kFzalDokFin, 20, 180), "RAZEM", Align::Right, bold},
            String{"RAZEM_FZAL", cell(kFzalKwota, 20, 180), kAmount, Align::Right, bold},
            Box{"BOX7:2", {kFzalKwota.x, 0, kFzalKwota.width, 210}},
        }};
}

// Packaging: the goods total first, then the returnable packaging.
constexpr Column kOpNazwa{0, 2900};
// The starts are running sums of the widths: 2900 + 1300 = 4200, + 800 = 5000, + 800 = 5800, + 750
// = 6550. Widening one column means shifting the later ones and narrowing another to keep the
// right edge at 6550 + 850 = 7400.
constexpr Column kOpIndeks{2900, 1300};
constexpr Column kOpPrzyjeto{4200, 800};
constexpr Column kOpWydano{5000, 800};
constexpr Column kOpCena{5800, 750};
constexpr Column kOpWartosc{6550, 850};

Band naglowekOpakowan() {
    const Font h = arial(7, true);
    // The title ends at 190 and the shaded frame runs from 210 to 430, with its headings at 240 to
    // 400. A heading is aligned like the cells under it: names to the left, quantities and amounts
    // to the right.
    return Band{"NAGLOWEKOPAKOWAN",
                440,
                {
                    Caption{"STRING61",
                            {0, 10, kTable, 180},
                            "Specyfikacja opakowań zwrotnych",
                            Align::Left,
                            arial(8, true, true, true)},
                    Box{"BOX6", {0, 210, kTable, 220}, kBlack, kShade},
                    Caption{"STRING62", cell(kOpNazwa, 240, 160), "Nazwa", Align::Left, h},
                    Caption{"STRING63", cell(kOpIndeks, 240, 160), "Indeks", Align::Left, h},
                    Caption{"STRING64", cell(kOpPrzyjeto, 240, 160), "Przyjęto", Align::Right, h},
                    Caption{"STRING65", cell(kOpWydano, 240, 160), "Wydano", Align::Right, h},
                    Caption{"STRING66", cell(kOpCena, 240, 160), "Cena", Align::Right, h},
                    Caption{"STRING67", cell(kOpWartosc, 240, 160), "Wartość", Align::Right, h},
                }};
}

Band pozycjaOpakowania() {
    return Band{"POZYCJAOPAKOWANIA",
                190,
                {
                    String{"OPAK_NAZWA", cell(kOpNazwa, 5, 180), "@s100"},
                    String{"OPAK_INDEKS", cell(kOpIndeks, 5, 180), "@s30"},
                    String{"OPAK_PRZYJETO", cell(kOpPrzyjeto, 5, 180), "@n-12_`4", Align::Right},
                    String{"OPAK_WYDANO", cell(kOpWydano, 5, 180), "@n-12_`4", Align::Right},
                    String{"OPAK_CENA", cell(kOpCena, 5, 180), kAmount, Align::Right},
                    String{"OPAK_WARTOSC", cell(kOpWartosc, 5, 180), kAmount, Align::Right},
                }};
}

Band podsumowanieOpakowan() {
    const Font bold = arial(8, true);
    // There is no total under the unit price, since a sum of prices says nothing. The label uses
    // the index column, the one just left of the first total.
    return Band{
        "PODSUMOWANIEOPAKOWAN",
        230,
        {
            Line{"LINE32", {0, 0, kTable, 0}},
            Caption{"STRING68", cell(kOpIndeks, 30, 180), "RAZEM", Align::Right, bold},
            String{"OPAK_SUMA_PRZYJETO", cell(kOpPrzyjeto, 30, 180), "@n-12_`4", Align::Right,
                   bold},
            String{"OPAK_SUMA_WYDANO", cell(kOpWydano, 30, 180), "@n-12_`4", Align::Right, bold},
            String{"OPAK_SUMA_WARTOSC", cell(kOpWartosc, 30, 180), kAmount, Align::Right, bold},
        }};
}

// The amount to pay in a frame, its words, the rate line and the paid note.
Band doZaplaty() {
    // The frame's controls come first and the list grows from them. The rate line takes 460 to 640
    // and the words 660 to 840 in a band of 860, so the space above 460 is left to the frame. The
    // rate line starts hidden, but its space is still set aside.
    std::vector<Control> controls = amountDueFrame("BOX1:3", kTable);
    const std::vector<Control> below{
        Text{"DOZAPLATYSLOWNIE", {0, 660, kTable, 180}, "", Align::Left, {}, true},
        String{.use = "STRINGWGKURSU",
               .at = {0, 460, kTable, 180},
               .picture = "@s163",
               .font = arial(8, false, true),
               .hidden = true},
    };
    controls.insert(controls.end(), below.begin(), below.end());
    return Band{"DOZAPLATY", 860, std::move(controls)};
}

Band zaliczki() {
    const Font bold = arial(8, true);
    // One binding serves the three currency strings, so the current payment, the advances and the
    // balance show the same code. The controls keep their own names, STRING73 to STRING75.
    const Binding waluta = bind("WALUTA_ZALICZKI");
    return Band{
        "ZALICZKI",
        800,
        {
            Caption{"STRING70", {0, 20, 2600, 180}, "WPŁATA BIEŻĄCA", Align::Left, bold},
            String{"WPLATA_BIEZACA", {2600, 20, 1500, 180}, kAmount, Align::Right, bold},
            String{"STRING73", {4150, 20, 500, 180}, "@s3", Align::Left, bold, waluta},
            Caption{"STRING71", {0, 210, 2600, 180}, "SUMA POBRANYCH ZALICZEK", Align::Left, bold},
            String{"ZALICZKI:2", {2600, 210, 1500, 180}, kAmount, Align::Right, bold},
            String{"STRING74", {4150, 210, 500, 180}, "@s3", Align::Left, bold, waluta},
            Caption{"STRING72", {0, 400, 2600, 180}, "POZOSTAŁO DO ZAPŁATY", Align::Left, bold},
            String{"POZOSTALO", {2600, 400, 1500, 180}, kAmount, Align::Right, bold},
            String{"STRING75", {4150, 400, 500, 180}, "@s3", Align::Left, bold, waluta},
            Text{"POZOSTALO_SLOWNIE", {0, 600, kTable, 180}, "", Align::Left, {}, true},
        }};
}

// The weight list: one line per position, then the totals by unit.
constexpr Column kWqLp{0, 400};
// The starts add up as in the packaging table: 400 + 1600 = 2000, + 3400 = 5400, + 1300 = 6700,
// and the unit column ends at 6700 + 700 = 7400.
constexpr Column kWqNumer{400, 1600};
constexpr Column kWqNazwa{2000, 3400};
constexpr Column kWqWaga{5400, 1300};
constexpr Column kWqJed{6700, 700};

Band specWagaNaglowek() {
    const Font h = arial(7, true);
    // Uses the same heights as the packaging heading, with the title at 10, the frame at 210 and
    // the headings at 240, so the two lists look alike. Change them together.
    return Band{"SPECWAGANAGLOWEK",
                440,
                {
                    Caption{"STRING77",
                            {0, 10, kTable, 180},
                            "Specyfikacja wagowa",
                            Align::Left,
                            arial(8, true, true, true)},
                    Box{"BOX6:1", {0, 210, kTable, 220}, kBlack, kShade},
                    Caption{"STRING78", cell(kWqLp, 240, 160), "Lp.", Align::Right, h},
                    Caption{"STRING79", cell(kWqNumer, 240, 160), "Indeks", Align::Left, h},
                    Caption{"STRING80", cell(kWqNazwa, 240, 160), "Nazwa", Align::Left, h},
                    Caption{"STRING81", cell(kWqWaga, 240, 160), "Waga", Align::Right, h},
                    Caption{"STRING83", cell(kWqJed, 240, 160), "J.m.", Align::Left, h},
                }};
}

Band specWagaPozycje() {
    // The unit has a column of its own, because a weight can be read and totalled only together
    // with its unit.
    return Band{"SPECWAGAPOZYCJE",
                190,
                {
                    String{"WQ:LP_W", cell(kWqLp, 5, 180), "@n_5", Align::Right},
                    String{"WQ:NUMER_W", cell(kWqNumer, 5, 180), "@s20"},
                    String{"WQ:NAZWA_W", cell(kWqNazwa, 5, 180), "@s40"},
                    String{"WQ:WAGA", cell(kWqWaga, 5, 180), "@n-14_`3", Align::Right},
                    String{"WQ:JED_W", cell(kWqJed, 5, 180), "@s5"},
                }};
}

Band specWagaPodsumowanie() {
    // A single string holds the totals, so code that prints it must put the figures for several
    // units into one line of text. It is inset by 60 on the left and 120 narrower than the frame,
    // which leaves 60 on the right.
    return Band{
        "SPECWAGAPODSUMOWANIE",
        240,
        {
            Box{"BOX6:2", {0, 10, kTable, 220}, kBlack, kShade},
            String{"OPISWAGI", {60, 30, kTable - 120, 180}, "@s100", Align::Left, arial(8, true)},
        }};
}

Band kodyEgzemplarzowe() {
    // The index runs from 60 to 1760 and the name starts at 1800. The width of the name takes off
    // 1860, which is 1800 plus a right inset of 60, so it ends inside the frame for a wider table
    // too.
    return Band{"KODY_EGZEMPLARZOWE",
                230,
                {
                    Box{"BOX11:6:1", {0, 10, kTable, 210}, kBlack, kShade},
                    String{"KOL:INDEKS", {60, 25, 1700, 180}, "@s100", Align::Left, arial(8, true)},
                    String{"KOL:NAZWART",
                           {1800, 25, kTable - 1860, 180},
                           "@s100",
                           Align::Left,
                           arial(8, true)},
                }};
}

// The top of the body, in whole millimetres (13), so that reading it in millimetres when the
// report opens keeps it.
constexpr std::int32_t kBodyY = 512;

// The copy caption at the top right of every page, in the margin just above the body (the
// printout keeps it there when it moves the body).
constexpr std::int32_t kCaptionHeight = 200;

Band naglowekStrony() {
    // The header starts at 512 - 200 = 312 and ends exactly where the body begins. Its left edge
    // 394 must match that of the body, and D0 ends at kTable - 3200 + 3200, the right edge of the
    // table.
    return pageHeader("NAGLOWEKSTRONY", {394, kBodyY - kCaptionHeight, kTable, kCaptionHeight},
                      {String{"D0",
                              {kTable - 3200, 0, 3200, kCaptionHeight},
                              "@s50",
                              Align::Right,
                              arial(10, true, true)}});
}

// The page footer: its controls at its top edge.
constexpr std::int32_t kFooterY = 11300;

// The common footer with the page-of-pages mark PP? before the page count.
Band stopka() {
    Band footer = invoiceFooterBand(kTable, kFooterY);
    // Inserting at end() - 1 places the mark before the last control: a, b, count becomes a, b,
    // PP?, count. This relies on the shared footer having at least one control and ending with the
    // page count.
    footer.controls.insert(footer.controls.end() - 1,
                           String{"PP?", {6850, 15, 50, 150}, "@s1", Align::Left, arial(6)});
    return footer;
}

// The body begins at 512 and its bottom edge is 11250, 50 above the footer at 11300; moving one of
// the two numbers means checking the other. Column positions for the VAT summary are taken from
// the position table's constants, so it follows when a column there moves.
Layout makeLayout() {
    Layout layout;
    layout.title = "Faktura VAT";
    // The bottom edge of the body lies above the page footer.
    layout.body = {394, kBodyY, kTable, 11250};
    layout.font = arial(8);
    // Returned as a group of bands; the list below picks them by index, so a change in their
    // number has to be matched there.
    const auto quantities = quantitySpecificationBands(kTable, "J.m.", "Razem:");
    // The VAT summary lines up with the position table.
    const auto vatSummary = vatSummaryBands(kTable, {.price = {kCena.x, kCena.width},
                                                     .net = {kNetto.x, kNetto.width},
                                                     .rate = {kStawka.x, kStawka.width},
                                                     .vat = {kKwota.x, kKwota.width},
                                                     .gross = {kBrutto.x, kBrutto.width}});
    // The contractor's other open receivables.
    const auto receivables = receivablesBands(kTable, {.number = "Numer dokumentu",
                                                       .date = "Data wystawienia",
                                                       .value = "Wartość brutto",
                                                       .dueDate = "Termin płatności",
                                                       .total = "Razem:",
                                                       .headingFill = kNoColour});
    // Page header first and footer last, with the heading, rows and total of a table next to one
    // another. Give a new band its place here: one that is built but not listed is not part of the
    // layout.
    layout.bands = {
        naglowekStrony(),
        companyHeaderBand(),
        daneNaglowkowe(),
        classifierFieldsBand(),
        naglowekDokMag(),
        dokMag(),
        naglowekPozycji(),
        pozycje(),
        sekcjaIKat(),
        podsumowanie(),
        vatSummary[0],
        vatSummary[1],
        fzalNagNaleznosci(),
        fzalPozNaleznosci(),
        fzalRazemNaleznosci(),
        goodsTotalBand(kTable),
        naglowekOpakowan(),
        pozycjaOpakowania(),
        podsumowanieOpakowan(),
        doZaplaty(),
        zaliczki(),
        remarksBand(kTable),
        specWagaNaglowek(),
        specWagaPozycje(),
        specWagaPodsumowanie(),
        kodyEgzemplarzowe(),
        longTextBand(kTable),
        signaturesBand(),
        listLineBand(kTable),
        quantities[0],
        quantities[1],
        quantities[2],
        receivables[0],
        receivables[1],
        receivables[2],
        stopka(),
    };
    return layout;
}

}  // namespace

const report::Layout& fakturaVatLayout() {
    // Built on the first call and kept until the program ends; if several threads arrive first,
    // the language lets one build it while the others wait. Callers share this one object by const
    // reference, so a printout that moves or hides controls has to do so on a copy.
    static const report::Layout layout = makeLayout();
    return layout;
}

}  // namespace qv::invoices
