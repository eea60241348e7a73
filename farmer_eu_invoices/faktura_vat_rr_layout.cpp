// The printed layout of the VAT-RR invoice: an A4 purchase invoice the company issues to a
// flat-rate farmer. The company header with its logo; place and dates at the top right; the
// title centred with the copy caption under it; the farmer's frame on the left ("Sprzedawca -
// rolnik ryczałtowy") and the company's on the right ("Nabywca"); payment, bank and account;
// the position table (net values only); the refund per rate, the fund deductions, packaging,
// the amount due with its words and the farmer's statement, advances, the buyer's statement,
// the optional lists, signatures and the page footer.

#include "farmer_eu_invoices/faktura_vat_rr_rap.h"

#include <cstdint>
#include <string>

#include "farmer_eu_invoices/farmer_layout.h"
#include "framework/printout/invoice_bands.h"
#include "framework/printout/invoice_table.h"
#include "framework/printout/layout_kit.h"

namespace qv::farmer_eu_invoices {
namespace {

using namespace qv::report;
using namespace qv::framework::printout;

// The money fields built in this file share this one picture, so prices, net values, refunds and
// packaging values keep the same format. The packaging quantities use their own picture with four
// decimals.
constexpr const char* kAmount = kAmountSigned14;

// The sales invoice's table width, column type, cells and rules; the columns are this table's own.
using framework::printout::invoice_table::cell;
using framework::printout::invoice_table::Column;
using framework::printout::invoice_table::kTable;
using framework::printout::invoice_table::rule;

// The position table, left to right.
constexpr Column kLp{0, 300};
// Each column starts where the one before it ends, here 0 + 300 = 300. Changing a width means
// moving the x of every column to its right as well.
constexpr Column kNazwa{300, 3000};
constexpr Column kOpis{3300, 900};
constexpr Column kIlosc{4200, 800};
constexpr Column kJm{5000, 500};
constexpr Column kCena{5500, 900};
// The last column ends at 6400 + 1000 = 7400. The right-hand rule of the rows is drawn at kTable,
// so the widths must go on adding up to the table's width. The summary bands below also put their
// amounts in this column, so moving it moves them too.
constexpr Column kNetto{6400, 1000};

// The shared farmer header takes its control names from here. The farmer is the seller in this
// document, so his street is ADRESSPRZEDAWCY and the company's is ADRESNABYWCY. The VAT-RR
// correction uses the same two names the other way round, so they can't be copied between the two
// layouts.
Band daneNaglowkowe() {
    return farmerHeaderBand(kTable, {.dateOfPurchaseCaption = "STRING1",
                                     .placePicture = "@s50",
                                     .farmerHeading = "STRING7",
                                     .farmerStreet = "ADRESSPRZEDAWCY",
                                     .farmerNipCaption = "STRINGNIPPESEL",
                                     .farmerNip = "NIPPESEL",
                                     .identityDocument = "DOWOD",
                                     .identityIssuer = "WYDANYPRZEZ",
                                     .companyHeading = "STRINGNABYWCA",
                                     .companyStreet = "ADRESNABYWCY",
                                     .companyNipCaption = "STRING126",
                                     .paymentCaption = "STRING4",
                                     .bankCaption = "STRING5",
                                     .bank = "BAN:NAZWA",
                                     .accountCaption = "STRING6"});
}

// The heading of the warehouse document list, with a rule at 220 that separates it from the DOKMAG
// lines.
Band naglowekDokMag() {
    return Band{"NAGLOWEKDOKMAG",
                240,
                {
                    Caption{"STRING86",
                            {0, 20, kTable, 180},
                            "Wydano wg dokumentów",
                            Align::Left,
                            arial(8, true)},
                    Line{"LINE53", {0, 220, kTable, 0}},
                }};
}

// One document line over the full table width. The band and its only control have the same name,
// so a search for DOKMAG finds both.
Band dokMag() {
    return Band{"DOKMAG", 180, {String{"DOKMAG", {0, 0, kTable, 180}, "@s255"}}};
}

// The captions stand on two lines: r1 + lh = 60 + 140 = 200, which is exactly r2, so the lines
// touch without overlapping. STRINGINDEKS goes lower, at r2 + 60 = 260, and ends at 400, still
// inside the height of 430. The box draws the outer edges, so only the six inner column borders
// need rules.
Band naglowekPozycji() {
    const Font h = arial(7, true);
    const std::int32_t r1 = 60, r2 = 200, lh = 140, height = 430;
    // This rectangle covers the column's whole width, unlike the captions placed with cell(). Its
    // 140 is the same value as lh but written separately, so a change of line height has to be
    // made in both places.
    const auto line = [](Column c, std::int32_t y) { return Rect{c.x, y, c.width, 140}; };
    return Band{"NAGLOWEKPOZYCJI",
                height,
                {
                    Box{"BOX1:4", {0, 0, kTable, height}, kBlack, kShade},
                    Caption{"STRING24", line(kLp, r2), "Lp.", Align::Center, h},
                    Caption{"STRINGNAZWA", cell(kNazwa, r1, lh), "Nazwa towaru lub usługi",
                            Align::Center, h},
                    Caption{"STRINGINDEKS", cell(kNazwa, r2 + 60, lh), "", Align::Center,
                            arial(6, false, true)},
                    Caption{"STRING27", line(kOpis, r1), "Opis", Align::Center, h},
                    Caption{"STRING28", line(kOpis, r2), "klasy", Align::Center, h},
                    Caption{"STRING29", line(kIlosc, r2), "Ilość", Align::Center, h},
                    Caption{"STRING30", line(kJm, r1), "Jedn.", Align::Center, h},
                    Caption{"STRING32", line(kJm, r2), "miary", Align::Center, h},
                    Caption{"STRING35", line(kCena, r1), "Cena jedn.", Align::Center, h},
                    Caption{"STRING36", line(kCena, r2), "netto", Align::Center, h},
                    Caption{"STRING37", line(kNetto, r1), "Wartość", Align::Center, h},
                    Caption{"STRING38", line(kNetto, r2), "netto", Align::Center, h},
                    rule("LINE3:21", kNazwa.x, height),
                    rule("LINE3:19", kOpis.x, height),
                    rule("LINE3:18", kIlosc.x, height),
                    rule("LINE3:20", kJm.x, height),
                    rule("LINE3:12", kCena.x, height),
                    rule("LINE3:13", kNetto.x, height),
                }};
}

// The text is 180 high and starts at 10, which leaves 10 above and below in a row of 200. The
// rules run the full height of the band, so they join up from row to row. A row has no box, so
// besides the inner borders it draws the left edge at kLp.x and the right edge at kTable itself.
Band pozycje() {
    const std::int32_t h = 200, th = 180, y = 10;
    return Band{"POZYCJE",
                h,
                {
                    String{"LP", cell(kLp, y, th), "@n_5", Align::Right},
                    String{"TOWAR", cell(kNazwa, y, th), "@s100"},
                    String{"NRPACZKI", cell(kOpis, y, th), "@s20", Align::Center},
                    String{"ILOSC", cell(kIlosc, y, th), "@s20", Align::Right},
                    String{"JEDN", cell(kJm, y, th), "@s10", Align::Center},
                    String{"CENANETTO", cell(kCena, y, th), kAmount, Align::Right},
                    String{"NETTO", cell(kNetto, y, th), kAmount, Align::Right},
                    rule("LINE2:1", kLp.x, h),
                    rule("LINE2:4", kNazwa.x, h),
                    rule("LINE2:3", kOpis.x, h),
                    rule("LINE2:2", kIlosc.x, h),
                    rule("LINE3:10", kJm.x, h),
                    rule("LINE3:23", kCena.x, h),
                    rule("LINE3:24", kNetto.x, h),
                    rule("LINE3:11", kTable, h),
                }};
}

// An extra line of description in the name column. It repeats all eight vertical rules of a
// position row at the same x, since otherwise the grid would break wherever such a line is printed
// between positions. A change to the columns' rules in pozycje() belongs here too.
Band sekcjaIKat() {
    const std::int32_t h = 180;
    return Band{"SEKCJAIKAT",
                h,
                {
                    String{"LINIAOPISU", cell(kNazwa, 0, h), "@s100"},
                    rule("LINEK2:1", kLp.x, h),
                    rule("LINEK2:4", kNazwa.x, h),
                    rule("LINEK2:3", kOpis.x, h),
                    rule("LINEK2:2", kIlosc.x, h),
                    rule("LINEK2:6", kJm.x, h),
                    rule("LINEK3:13", kCena.x, h),
                    rule("LINEK3:12", kNetto.x, h),
                    rule("LINEK3:11", kTable, h),
                }};
}

// A label on the left of the net-value column and its amount in it.
Band kwota(const char* band, const char* labelUse, const char* label, const char* value,
           bool bold) {
    const Font font = arial(8, bold);
    // The label starts at 2600 and is kNetto.x - 2660 = 3740 wide, so it ends at 6340, 60 before
    // the net-value column at 6400. Being aligned right, it always ends next to its amount. The
    // value argument is the name of the amount's control, not a figure.
    return Band{band,
                220,
                {
                    Caption{labelUse, {2600, 20, kNetto.x - 2660, 180}, label, Align::Right, font},
                    String{value, cell(kNetto, 20, 180), kAmount, Align::Right, font},
                }};
}

// The rule at the top of this band closes the position table from below, since neither the rows
// nor the description lines draw a horizontal line of their own.
Band podsumowanie() {
    Band b = kwota("PODSUMOWANIE", "STRING45", "Kwota należności netto:", "SUMA_NETTO", true);
    b.controls.push_back(Line{"LINE25", {0, 0, kTable, 0}});
    return b;
}

// Two label and amount pairs in one band, at 20 to 200 and 210 to 390 of its 400, so a rate and
// its refund stay together. The label geometry is that of kwota(), which keeps these figures in
// line with the totals above and below; kwota() itself holds only one pair.
Band sekcjaVat() {
    const Font font = arial(8);
    return Band{"SEKCJAVAT",
                400,
                {
                    Caption{"STRING39",
                            {2600, 20, kNetto.x - 2660, 180},
                            "Stawka zryczałtowanego zwrotu podatku [%]:",
                            Align::Right,
                            font},
                    String{"VAT_STAWKA", cell(kNetto, 20, 180), "@s2", Align::Right},
                    Caption{"STRING40",
                            {2600, 210, kNetto.x - 2660, 180},
                            "Kwota zryczałtowanego zwrotu podatku:",
                            Align::Right,
                            font},
                    String{"VAT_VAT", cell(kNetto, 210, 180), kAmount, Align::Right},
                }};
}

// The box is filled, so it has to come before the label and amount in the control list; appended
// like the rule in podsumowanie(), it would be drawn over the figure. Its height of 220 repeats
// the band height set in kwota() and must follow it.
Band podsumowanieVat() {
    Band b =
        kwota("PODSUMOWANIEVAT", "STRING47", "Kwota należności ogółem:", "SUMA_VAT_BRUTTO", true);
    // The shaded frame lies under the amount.
    b.controls.insert(b.controls.begin(),
                      Box{"BOX5", {kNetto.x, 0, kNetto.width, 220}, kBlack, kShade});
    return b;
}

// The label here is a field filled from data, not a fixed caption, which is why kwota() isn't
// used. It starts further left, at 600, to give a long description room: 600 + (6400 - 660) =
// 6340, the same right edge as the other labels.
Band potracenia() {
    const Font font = arial(8);
    return Band{
        "POTRACENIA",
        220,
        {
            String{"POTRACENIE_OPIS", {600, 20, kNetto.x - 660, 180}, "@s100", Align::Right, font},
            String{"POTRACENIE_KWOTA", cell(kNetto, 20, 180), kAmount, Align::Right, font},
        }};
}

// Packaging: the amount so far first, then the returnable packaging.
constexpr Column kOpLp{0, 300};
// The packaging table has its own columns, again each starting at the end of the one before: 300 +
// 3300 = 3600.
constexpr Column kOpNazwa{300, 3300};
constexpr Column kOpPrzyjeto{3600, 900};
constexpr Column kOpWydano{4500, 900};
constexpr Column kOpCena{5400, 900};
// This column ends at 6300 + 1100 = 7400 like kNetto, so packaging values share their right edge
// with the net values, although the column starts 100 further left.
constexpr Column kOpWartosc{6300, 1100};

// The title stands above the shaded box, which covers 210 to 430. The captions over figures are
// aligned right to match the figures below them. This table has no vertical rules, and the ordinal
// column has no caption.
Band naglowekOpakowan() {
    const Font h = arial(7, true);
    return Band{
        "NAGLOWEKOPAKOWAN",
        440,
        {
            Caption{"STRING61",
                    {0, 10, kTable, 180},
                    "Specyfikacja opakowań zwrotnych",
                    Align::Left,
                    arial(8, true, true, true)},
            Box{"BOX6", {0, 210, kTable, 220}, kBlack, kShade},
            Caption{"STRING62", cell(kOpNazwa, 240, 160), "Nazwa opakowania", Align::Left, h},
            Caption{"STRING64", cell(kOpPrzyjeto, 240, 160), "Przyjęto", Align::Right, h},
            Caption{"STRING65", cell(kOpWydano, 240, 160), "Wydano", Align::Right, h},
            Caption{"STRING66", cell(kOpCena, 240, 160), "Cena", Align::Right, h},
            Caption{"STRING67", cell(kOpWartosc, 240, 160), "Wartość", Align::Right, h},
        }};
}

// Received and issued quantities are printed with four decimals, price and value with the money
// picture. The cells use the same columns as the heading, so the two bands must be changed
// together.
Band pozycjaOpakowania() {
    return Band{"POZYCJAOPAKOWANIA",
                190,
                {
                    String{"OPAK_LP", cell(kOpLp, 5, 180), "@n_5", Align::Right},
                    String{"OPAK_NAZWA", cell(kOpNazwa, 5, 180), "@s100"},
                    String{"OPAK_PRZYJETO", cell(kOpPrzyjeto, 5, 180), "@n-12_`4", Align::Right},
                    String{"OPAK_WYDANO", cell(kOpWydano, 5, 180), "@n-12_`4", Align::Right},
                    String{"OPAK_CENA", cell(kOpCena, 5, 180), kAmount, Align::Right},
                    String{"OPAK_WARTOSC", cell(kOpWartosc, 5, 180), kAmount, Align::Right},
                }};
}

// Both quantities and the value are totalled, but not the price, as a sum of unit prices would
// mean nothing. The rule at the top separates the totals from the last packaging row.
Band podsumowanieOpakowan() {
    const Font bold = arial(8, true);
    return Band{
        "PODSUMOWANIEOPAKOWAN",
        230,
        {
            Line{"LINE32", {0, 0, kTable, 0}},
            Caption{"STRING68", cell(kOpNazwa, 30, 180), "RAZEM", Align::Right, bold},
            String{"OPAK_SUMA_PRZYJETO", cell(kOpPrzyjeto, 30, 180), "@n-12_`4", Align::Right,
                   bold},
            String{"OPAK_SUMA_WYDANO", cell(kOpWydano, 30, 180), "@n-12_`4", Align::Right, bold},
            String{"OPAK_SUMA_WARTOSC", cell(kOpWartosc, 30, 180), kAmount, Align::Right, bold},
        }};
}

// The amount due in a frame, its words, the payment stamp and the farmer's statement.
Band doZaplaty() {
    // The band is put together from three sources: the shared frame with the amount, the words
    // added here at 460 to 640, and the farmer's statement.
    std::vector<Control> controls = amountDueFrame("BOX12", kTable);
    const std::vector<Control> words{
        Text{"DOZAPLATYSLOWNIE", {0, 460, kTable, 180}, "", Align::Left, {}, true},
    };
    controls.insert(controls.end(), words.begin(), words.end());
    const std::vector<Control> statement = farmerStatement(kTable);
    // farmerStatement() is given only the width, so it decides its own vertical position. Whatever
    // is placed above it has to end before it begins, and the band's height of 1400 has to cover
    // its last line.
    controls.insert(controls.end(), statement.begin(), statement.end());
    return Band{"DOZAPLATY", 1400, std::move(controls)};
}

// Three amount rows 190 apart, at 20, 210 and 400, followed by the remaining amount in words at
// 600. The amounts end at 2600 + 1500 = 4100 and the currency starts at 4150, so a full field
// still leaves a gap of 50. The words take the rest of the width after their caption: 900 +
// (kTable - 900) = kTable.
Band zaliczki() {
    const Font bold = arial(8, true);
    return Band{
        "ZALICZKI",
        800,
        {
            Caption{"STRING70", {0, 20, 2600, 180}, "WPŁATA BIEŻĄCA", Align::Left, bold},
            String{"WPLATA_BIEZACA", {2600, 20, 1500, 180}, kAmount, Align::Right, bold},
            Caption{"STRING73", {4150, 20, 500, 180}, "zł", Align::Left, bold},
            Caption{"STRING71", {0, 210, 2600, 180}, "SUMA POBRANYCH ZALICZEK", Align::Left, bold},
            String{"ZALICZKI:2", {2600, 210, 1500, 180}, kAmount, Align::Right, bold},
            Caption{"STRING74", {4150, 210, 500, 180}, "zł", Align::Left, bold},
            Caption{"STRING72", {0, 400, 2600, 180}, "POZOSTAŁO DO ZAPŁATY", Align::Left, bold},
            String{"POZOSTALO", {2600, 400, 1500, 180}, kAmount, Align::Right, bold},
            Caption{"STRING75", {4150, 400, 500, 180}, "zł", Align::Left, bold},
            Caption{"STRING69", {0, 600, 900, 180}, "SŁOWNIE:", Align::Left, bold},
            Text{"POZOSTALO_SLOWNIE", {900, 600, kTable - 900, 180}, "", Align::Left, {}, true},
        }};
}

// The buyer's statement is a single text over the table's width, in bold here, whereas the
// correction prints it in the regular weight and under another band name.
Band oswiadczenie() {
    return Band{
        "OSWIADCZENIE",
        200,
        {Text{"OSWIADCZENIENABYWCY", {0, 0, kTable, 180}, "", Align::Left, arial(8, true), true}}};
}

// The filled box comes first in the list so that the three fields are drawn on top of it. The name
// takes what the number and index leave: it starts at 2160 and is kTable - 2220 wide, so it ends
// 60 before the right edge, the same margin as the number has on the left.
Band kodyEgzemplarzowe() {
    return Band{
        "KODY_EGZEMPLARZOWE",
        230,
        {
            Box{"BOX11:6:1", {0, 10, kTable, 210}, kBlack, kShade},
            String{"KOL:NUMER", {60, 25, 300, 180}, "@n_5", Align::Right, arial(8, true)},
            String{"KOL:INDEKS", {420, 25, 1700, 180}, "@s100", Align::Left, arial(8, true)},
            String{"KOL:NAZWART",
                   {2160, 25, kTable - 2220, 180},
                   "@s100",
                   Align::Left,
                   arial(8, true)},
        }};
}

// Two signature blocks, the farmer's at 0 to 3000 and the issuer's from 4000. In each the printed
// name occupies 380 to 560, just above the rule at 600, and the small captions start at 620.
// Unlike the correction, the invoice has no date of receipt between them.
Band podpisy() {
    const Font small = arial(7);
    return Band{
        "PODPISY",
        1000,
        {
            String{"DOKHRAP:ODEBRAL", {0, 380, 3000, 180}, "@s50", Align::Center},
            Line{"LINE37", {0, 600, 3000, 0}},
            Caption{"STRING50", {0, 620, 3000, 160}, "imię i nazwisko oraz", Align::Center, small},
            Caption{"STRING51", {0, 760, 3000, 160}, "podpis sprzedawcy", Align::Center, small},
            String{"DANEPRACOWNIKA", {4000, 380, 3400, 180}, "@s100", Align::Center},
            Line{"LINE38", {4000, 600, 3400, 0}},
            Caption{"STRING52",
                    {4000, 620, 3400, 160},
                    "imię,nazwisko i podpis osoby upoważnionej",
                    Align::Center,
                    small},
            Caption{"STRING53",
                    {4000, 760, 3400, 160},
                    "do wystawienia faktury VAT w imieniu nabywcy",
                    Align::Center,
                    small},
        }};
}

// The top of the body in whole millimetres (13), so that the opening's millimetre arithmetic
// keeps it.
constexpr std::int32_t kBodyY = 512;
// The body starts at 512 and is 10750 high, so it ends at 11262. The footer at 11300 lies just
// below that; making the body taller or moving it down means checking this distance again.
constexpr std::int32_t kFooterY = 11300;

// Bands defined in this file are combined here with shared ones. The shared bands take kTable as
// their width, so they follow the table if its width changes.
Layout makeLayout() {
    Layout layout;
    layout.title = "Faktura VAT RR";
    // The body is exactly as wide as the table, so the x values in the bands run from 0 to kTable
    // and count from the body's left edge, not from the edge of the page.
    layout.body = {394, kBodyY, kTable, 10750};
    layout.font = arial(8);
    // The quantity and receivables helpers each give a group of bands, which the list below enters
    // one by one by index 0 to 2. The captions passed here are the invoice's own wording.
    const auto quantities = quantitySpecificationBands(kTable, "Jedn. miary", "RAZEM");
    // The farmer's other open documents.
    const auto receivables = receivablesBands(kTable, {.number = "Faktura",
                                                       .date = "Z dnia",
                                                       .value = "Wartość",
                                                       .dueDate = "Termin zapłaty",
                                                       .total = "RAZEM",
                                                       .headingFill = kShade});
    // The goods total stands before the packaging bands and the amount due after them, so the
    // packaging comes between the two sums. The three bands of each group have to stay together
    // and in index order.
    layout.bands = {
        companyHeaderBand(),
        daneNaglowkowe(),
        classifierFieldsBand(),
        naglowekDokMag(),
        dokMag(),
        naglowekPozycji(),
        pozycje(),
        sekcjaIKat(),
        podsumowanie(),
        sekcjaVat(),
        podsumowanieVat(),
        potracenia(),
        goodsTotalBand(kTable),
        naglowekOpakowan(),
        pozycjaOpakowania(),
        podsumowanieOpakowan(),
        doZaplaty(),
        zaliczki(),
        oswiadczenie(),
        remarksBand(kTable),
        kodyEgzemplarzowe(),
        longTextBand(kTable),
        podpisy(),
        listLineBand(kTable),
        receivables[0],
        receivables[1],
        receivables[2],
        quantities[0],
        quantities[1],
        quantities[2],
        invoiceFooterBand(kTable, kFooterY),
    };
    return layout;
}

}  // namespace

const report::Layout& fakturaVatRrLayout() {
    // The layout is built on the first call and kept until the program ends, so the returned
    // reference stays valid and later calls cost nothing. All callers share this one object, so a
    // caller that needs a different layout has to work on a copy.
    static const report::Layout layout = makeLayout();
    return layout;
}

}  // namespace qv::farmer_eu_invoices
