// The printed layout of the VAT-RR correction: the company header with its logo; place and
// dates at the top right; the title in its frame with the copy caption under it; the farmer's
// frame on the left ("Sprzedawca - rolnik ryczałtowy") and the company's on the right
// ("Nabywca"); payment, bank and account; the documents concerned and the basis; the position
// table in złoty with the refund per position; the block totals and deductions; the
// correction's value per rate; the amount to pay with the farmer's statement; the buyer's
// statement, the signatures, the serial codes and the page footer.

#include <cstdint>
#include <string>

#include "farmer_eu_invoices/correction_bands.h"
#include "farmer_eu_invoices/farmer_correction.h"
#include "farmer_eu_invoices/farmer_layout.h"
#include "framework/printout/invoice_bands.h"
#include "framework/printout/invoice_table.h"
#include "framework/printout/layout_kit.h"

namespace qv::farmer_eu_invoices {
namespace {

using namespace qv::report;
using namespace qv::framework::printout;

constexpr const char* kAmount11 = "@n-14_`2";

// The sales invoice's table width, column type, cells and rules; the columns are this table's own.
using framework::printout::invoice_table::cell;
using framework::printout::invoice_table::Column;
using framework::printout::invoice_table::kTable;

// The position table, left to right. In the text mode a column is 74 units wide: the value
// columns hold an amount below a million with a blank before it (net and gross 11 columns,
// the refund 10), so no figure runs into its neighbour or past the line's end.
constexpr Column kLp{0, 250};
constexpr Column kNazwa{250, 2000};
constexpr Column kOpis{2250, 750};
constexpr Column kIlosc{3000, 600};
constexpr Column kJm{3600, 400};
constexpr Column kCena{4000, 650};
constexpr Column kNetto{4650, 850};
constexpr Column kStawka{5500, 250};
constexpr Column kKwota{5750, 780};
constexpr Column kBrutto{6530, 870};

// The vertical rules of a table band, named by the band's prefix.
void addRules(Band& band, const std::string& prefix) {
    static const std::string names[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
    const Column columns[] = {kLp,   kNazwa, kOpis,   kIlosc, kJm,
                              kCena, kNetto, kStawka, kKwota, kBrutto};
    for (std::size_t i = 0; i < std::size(columns); ++i) {
        band.controls.push_back(Line{prefix + names[i], {columns[i].x, 0, 0, band.height}});
    }
    band.controls.push_back(Line{prefix + names[10], {kTable, 0, 0, band.height}});
}

// The farmer's street is ADRESNABYWCY and the company's address ADRESSPRZEDAWCY, as the
// correction has always named them.
Band daneNaglowkowe() {
    return farmerHeaderBand(kTable, {.dateOfPurchaseCaption = "STRING4",
                                     .placePicture = "@s25",
                                     .farmerHeading = "STRINGKONTRAHENT",
                                     .farmerStreet = "ADRESNABYWCY",
                                     .farmerNipCaption = "STRINGNIPKONTR",
                                     .farmerNip = "NIP_PESEL",
                                     .identityDocument = "DOWOD_TOZSAMOSCI",
                                     .identityIssuer = "WYDANY_PRZEZ",
                                     .companyHeading = "STRINGFIRMA",
                                     .companyStreet = "ADRESSPRZEDAWCY",
                                     .companyNipCaption = "STRINGNIPFIRMY",
                                     .paymentCaption = "STRING5",
                                     .bankCaption = "STRING6",
                                     .bank = "NAZWABANKU",
                                     .accountCaption = "STRING7",
                                     .narrow = true});
}

Band naglowekPozycji() {
    const Font h = arial(7, true);
    const std::int32_t r1 = 40, r2 = 170, r3 = 300, lh = 130, height = 460;
    const auto line = [](Column c, std::int32_t y) { return Rect{c.x, y, c.width, lh}; };
    Band band{"NAGLOWEKPOZYCJI",
              height,
              {
                  Box{"BOX1:4", {0, 0, kTable, height}, kBlack, kShade},
                  Caption{"STRING24", line(kLp, r2), "Lp", Align::Center, h},
                  Caption{"STRINGNAZWA", cell(kNazwa, r1, lh), "Nazwa towaru lub usługi",
                          Align::Center, h},
                  String{"OPIS_LINII", cell(kNazwa, r3, lh), "@s39", Align::Center,
                         arial(6, false, true)},
                  Caption{"STRING27", line(kOpis, r1), "Opis", Align::Center, h},
                  Caption{"STRING28", line(kOpis, r2), "klasy", Align::Center, h},
                  Caption{"STRING29", line(kIlosc, r2), "Ilość", Align::Center, h},
                  Caption{"STRING30", line(kJm, r2), "Jedn.m.", Align::Center, h},
                  Caption{"STRING35", line(kCena, r1), "Cena jedn.", Align::Center, h},
                  Caption{"STRING36", line(kCena, r2), "netto", Align::Center, h},
                  String{"WALUTA_NAW:2", line(kCena, r3), "@s10", Align::Center, h},
                  Caption{"STRING37", line(kNetto, r1), "Wartość", Align::Center, h},
                  Caption{"STRING38", line(kNetto, r2), "netto", Align::Center, h},
                  String{"WALUTA_NAW:3", line(kNetto, r3), "@s10", Align::Center, h},
                  Caption{"STRING40", line(kStawka, r1), "St", Align::Center, h},
                  Caption{"STRING41", line(kStawka, r2), "%", Align::Center, h},
                  Caption{"STRING39", line(kKwota, r1), "Kwota", Align::Center, h},
                  Caption{"STRING43", line(kKwota, r2), "zwrotu", Align::Center, h},
                  Caption{"STRING44", line(kKwota, r3), "podatku", Align::Center, h},
                  Caption{"STRING42", line(kBrutto, r1), "Wartość", Align::Center, h},
                  Caption{"STRING45", line(kBrutto, r2), "brutto", Align::Center, h},
                  Caption{"STRING46", line(kBrutto, r3), "(zł)", Align::Center, h},
              }};
    addRules(band, "LINE3:");
    return band;
}

Band pozycje() {
    const std::int32_t h = 200, th = 180, y = 10;
    Band band{"POZYCJE",
              h,
              {
                  String{"LP", cell(kLp, y, th), "@n3", Align::Right},
                  String{"TOWAR", cell(kNazwa, y, th), "@s34"},
                  String{"SYMBOLPKWIU", cell(kOpis, y, th), "@s20", Align::Center},
                  String{"ILOSC", cell(kIlosc, y, th), "@s10", Align::Right},
                  String{"JEDN", cell(kJm, y, th), "@s6", Align::Center},
                  String{"CENANETTO", cell(kCena, y, th), kAmount11, Align::Right},
                  String{"NETTO", cell(kNetto, y, th), kAmount11, Align::Right},
                  String{"VATSTAWKA", cell(kStawka, y, th), "@s2", Align::Center},
                  String{"VAT_PLN", cell(kKwota, y, th), kAmount11, Align::Right},
                  String{"BRUTTO_PLN", cell(kBrutto, y, th), kAmount11, Align::Right},
              }};
    addRules(band, "LINE2:");
    return band;
}

Band sekcjaIKat() {
    Band band{"SEKCJAIKAT", 180, {String{"LINIAOPISU", cell(kNazwa, 0, 180), "@s34"}}};
    addRules(band, "LINEK2:");
    return band;
}

Band naglowekKosztu() {
    return Band{"NAGLOWEKKOSZTU",
                220,
                {
                    Line{"LINE40", {0, 0, kTable, 0}},
                    String{"STRINGKOSZTOWY", {kNazwa.x, 20, 4000, 180}, "@s60"},
                    Line{"LINE41", {0, 210, kTable, 0}},
                }};
}

Band podsumowaniePozycji() {
    const Font bold = arial(8, true);
    return Band{"PODSUMOWANIEPOZYCJI",
                230,
                {
                    Box{"BOX5", {0, 0, kTable, 220}, kBlack, kShade},
                    String{"RAZEMTXT", {60, 20, kNetto.x - 120, 180}, "@s50", Align::Right, bold},
                    String{"SUMA_VATNETTO", cell(kNetto, 20, 180), kAmount11, Align::Right, bold},
                    String{"VATSTAWKA:2", cell(kStawka, 20, 180), "@s2", Align::Center, bold},
                    String{"SUMA_VAT_VAT", cell(kKwota, 20, 180), kAmount11, Align::Right, bold},
                    String{"SUMA_VATBRUTTO", cell(kBrutto, 20, 180), kAmount11, Align::Right, bold},
                }};
}

Band potraceniaNaFundusze() {
    return Band{"POTRACENIANAFUNDUSZE",
                190,
                {
                    String{"NAZWAFUNDUSZURR", {0, 5, kBrutto.x - 60, 180}, "@s100", Align::Right},
                    String{"WARTOSC_POTRACENIARR", cell(kBrutto, 5, 180), kAmount11, Align::Right},
                }};
}

Band oswiadNabywcy() {
    return Band{
        "OSWIADNABYWCY",
        200,
        {Text{"OSWIADCZENIENABYWCY", {0, 0, kTable, 180}, "", Align::Left, arial(8), true}}};
}

// The amount to pay with its words, then the farmer's flat-rate statement.
Band doZaplaty() {
    std::vector<Control> controls{
        String{"OPIS_KURSU", {0, 20, kTable, 180}, "@s99"},
        String{"DOZAPLATYSTR", {0, 220, kTable, 260}, "@s50", Align::Left, arial(12, true)},
        Text{"DOZAPLATYSLOWNIE", {0, 500, kTable, 180}, "", Align::Left, {}, true},
        Line{"LINE42", {0, 720, kTable, 0}},
    };
    const std::vector<Control> statement = farmerStatement(kTable);
    controls.insert(controls.end(), statement.begin(), statement.end());
    return Band{"DOZAPLATY", 1300, std::move(controls)};
}

Band podpisy() {
    const Font small = arial(7);
    return Band{
        "PODPISY",
        1000,
        {
            String{"DOKHRAP:ODEBRAL", {0, 380, 2600, 180}, "@s50", Align::Center},
            Line{"LINE37", {0, 600, 2600, 0}},
            Caption{"STRING50", {0, 620, 2600, 160}, "imię i nazwisko oraz", Align::Center, small},
            Caption{"STRING51", {0, 760, 2600, 160}, "podpis sprzedawcy", Align::Center, small},
            Line{"LINE39", {2900, 600, 1300, 0}},
            Caption{"STRING54", {2900, 620, 1300, 160}, "data odbioru", Align::Center, small},
            String{"DANEPRACOWNIKA", {4500, 380, 2900, 180}, "@s50", Align::Center},
            Line{"LINE38", {4500, 600, 2900, 0}},
            Caption{"STRING52",
                    {4500, 620, 2900, 160},
                    "imię, nazwisko i podpis osoby upoważnionej",
                    Align::Center,
                    small},
            Caption{"STRING53",
                    {4500, 760, 2900, 160},
                    "do wystawienia korekty faktury VAT",
                    Align::Center,
                    small},
        }};
}

// The top of the body in whole millimetres (13), so that the opening's millimetre arithmetic
// keeps it.
constexpr std::int32_t kBodyY = 512;
constexpr std::int32_t kFooterY = 11300;

Band stopkaStrony() {
    Band footer = invoiceFooterBand(kTable, kFooterY);
    footer.name = "STOPKASTRONY";
    return footer;
}

Layout makeLayout() {
    Layout layout;
    layout.title = "Faktura VAT RR korygująca";
    layout.body = {394, kBodyY, kTable, 10750};
    layout.font = arial(8);
    const auto vat = correctionVatBands("Stawka podatku", "Kwota podatku");
    layout.bands = {
        companyHeaderBand(),
        daneNaglowkowe(),
        classifierFieldsBand(),
        correctionTitleBand(kTable),
        naglowekPozycji(),
        pozycje(),
        sekcjaIKat(),
        naglowekKosztu(),
        podsumowaniePozycji(),
        correctionHeadingBand(),
        vat[0],
        vat[1],
        vat[2],
        potraceniaNaFundusze(),
        listLineBand(kTable),
        oswiadNabywcy(),
        doZaplaty(),
        podpisy(),
        correctionSerialCodesBand(),
        longTextBand(kTable),
        stopkaStrony(),
    };
    return layout;
}

}  // namespace

const report::Layout& fakturaVatRrKorektaLayout() {
    static const report::Layout layout = makeLayout();
    return layout;
}

}  // namespace qv::farmer_eu_invoices
