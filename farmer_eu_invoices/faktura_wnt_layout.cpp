// The printed layout of the intra-Community acquisition invoice: an A4 invoice in the sales
// invoice's form (its controls keep the sales invoice's names, so the invoices' opening, fast
// restyle and text headings work on it). The company header with its logo; place and dates at
// the top right; the title centred with the fixed line about the acquisition under it; the
// supplier's frame on the left ("Sprzedawca") and the company's on the right ("Nabywca");
// payment, bank and account; the position table with prices and net values in the document's
// currency and VAT and gross values in złoty; the other components of the tax base; the VAT
// summary by rate; the amount due with its words and the rate line; the optional lists,
// signatures and the page footer.

#include <cstdint>
#include <string>

#include "farmer_eu_invoices/faktura_wnt_rap.h"
#include "framework/printout/invoice_bands.h"
#include "framework/printout/invoice_table.h"
#include "framework/printout/layout_kit.h"

namespace qv::farmer_eu_invoices {
namespace {

using namespace qv::report;
using namespace qv::framework::printout;
using namespace qv::framework::printout::invoice_table;

constexpr const char* kAmount = kAmountSigned14;
constexpr const char* kDate = "@d17";

constexpr std::int32_t kFramesY = 1560;

// A party's frame: its caption, name, address line, town and tax number with its label.
std::vector<Control> frame(std::int32_t x, const char* box, const char* caption,
                           const char* captionText, const char* prefix, const char* address,
                           const char* town, const char* label) {
    const std::string name = std::string(prefix) + ":NAZWA_PELNA";
    const std::string nip = std::string(prefix) + ":NIP";
    const std::int32_t fy = kFramesY;
    return {
        Box{box, {x, fy, kFrameWidth, 1110}, kBlack, kShade},
        Caption{caption, {x + 50, fy + 20, 3400, 180}, captionText, Align::Left, arial(8, true)},
        Text{name, {x + 50, fy + 220, 3450, 400}, "@s200", Align::Left, arial(9, true)},
        String{address, {x + 50, fy + 630, 3450, 180}, "@s100"},
        String{town, {x + 50, fy + 810, 3450, 180}, "@s50"},
        Caption{label, {x + 50, fy + 990, 650, 180}, "NIP:"},
        String{nip, {x + 700, fy + 990, 2800, 180}, "@s30", Align::Left, arial(8, true)},
    };
}

Band daneNaglowkowe() {
    const Font label = arial(8);
    const Font bold = arial(8, true);
    const std::int32_t dx = 4600;
    const std::int32_t bx = kBuyerX;
    std::vector<Control> controls{
        Caption{"STRING2", {dx, 0, 1350, 180}, "Miejsce wystawienia:", Align::Right, label},
        String{"DOKHRAP:MIEJSCE", {dx + 1400, 0, 1400, 180}, "@s50", Align::Left, bold},
        Caption{"STRING3", {dx, 190, 1350, 180}, "Data wystawienia:", Align::Right, label},
        String{"DOKHRAP:DATA_WYSTAWIENIA", {dx + 1400, 190, 1400, 180}, kDate, Align::Left, bold},
        Caption{"STRINGDATASPRZEDAZY",
                {dx - 400, 380, 1750, 180},
                "Data sprzedaży:",
                Align::Right,
                label},
        String{"DOKHRAP:DATA_SPRZEDAZY", {dx + 1400, 380, 1400, 180}, kDate, Align::Left, bold},
        Box{"BOX1:3", {600, 800, kTable - 1200, 360}, kBlack, kNoColour},
        String{"NAGLOWEKDOKUMENTU", {0, 830, kTable, 300}, "@s50", Align::Center, arial(18, true)},
        String{"D0", {0, 1200, kTable, 220}, "@s100", Align::Center, arial(8, false, true)},
        Caption{"STRING4", {0, 2760, 1300, 180}, "Sposób zapłaty:"},
        String{"DOKHRAP:FORMA_PLATNOSCI", {1300, 2760, 2250, 180}, "@s30", Align::Left, bold},
        String{"TERMINPLATNOSCI", {bx, 2760, kFrameWidth, 180}, "@s100", Align::Left, bold},
        Caption{"STRING5", {0, 2940, 1300, 180}, "Bank:"},
        String{"BAN:NAZWA", {1300, 2940, 6100, 180}, "@s100"},
        Caption{"STRING6", {0, 3120, 1300, 180}, "Nr rachunku:"},
        String{"NUMERRACHUNKU", {1300, 3120, 6100, 180}, "@s100", Align::Left, bold},
    };
    for (auto& c : frame(0, "BOX1", "STRING7", "Sprzedawca", "KON", "ADRESSPRZEDAWCY",
                         "KON:MIEJSCOWOSC", "STRING126")) {
        controls.push_back(std::move(c));
    }
    for (auto& c : frame(bx, "BOX1:2", "STRINGNABYWCA", "Nabywca", "FIR", "ADRESNABYWCY",
                         "ADRFIR:MIEJSCOWOSC", "STRING125")) {
        controls.push_back(std::move(c));
    }
    return Band{"DANENAGLOWKOWE", 3340, std::move(controls)};
}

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

Band naglowekPozycji() {
    const Font h = arial(7, true);
    const std::int32_t r1 = 25, r2 = 155, r3 = 285, lh = 130, height = 430;
    const auto line = [](Column c, std::int32_t y) { return Rect{c.x, y, c.width, 130}; };
    const Binding waluta = bind("WALUTA");
    return Band{
        "NAGLOWEKPOZYCJI",
        height,
        {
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
            Caption{"STRING31", line(kCenaBr, r1), "Cena netto", Align::Center, h},
            Caption{"STRING32", line(kCenaBr, r2), "bez rabatu", Align::Center, h},
            String{"WALUTA_NAW", line(kCenaBr, r3), "@s5", Align::Center, h, waluta},
            Caption{"STRING33", line(kRabat, r1), "Narzut", Align::Center, h},
            Caption{"STRING34", line(kRabat, r2), "Rabat", Align::Center, h},
            Caption{"STRING44", line(kRabat, r3), "( % )", Align::Center, h},
            Caption{"STRING35", line(kCena, r1), "Cena jedn.", Align::Center, h},
            Caption{"STRING36", line(kCena, r2), "netto", Align::Center, h},
            String{"WALUTA_CENA", line(kCena, r3), "@s5", Align::Center, h, waluta},
            Caption{"STRING37", line(kNetto, r1), "Wartość", Align::Center, h},
            Caption{"STRING38", line(kNetto, r2), "netto", Align::Center, h},
            String{"WALUTA_WARTOSC", line(kNetto, r3), "@s5", Align::Center, h, waluta},
            Caption{"STRING40", line(kStawka, r1), "VAT", Align::Center, h},
            Caption{"STRING198", line(kStawka, r2), "%", Align::Center, h},
            Caption{"STRING39", line(kKwota, r1), "Kwota", Align::Center, h},
            Caption{"STRING41", line(kKwota, r2), "VAT", Align::Center, h},
            Caption{"WALUTA_VAT", line(kKwota, r3), "(zł)", Align::Center, h},
            Caption{"STRING42", line(kBrutto, r1), "Wartość", Align::Center, h},
            Caption{"STRING43", line(kBrutto, r2), "brutto", Align::Center, h},
            Caption{"WALUTA_NAW:4", line(kBrutto, r3), "(zł)", Align::Center, h},
            rule("LINE3:21", kNazwa.x, height),
            rule("LINE3:19", kSymbol.x, height),
            rule("LINE3:18", kIlosc.x, height),
            rule("LINE3:20", kJm.x, height),
            rule("LINE3:16", kCenaBr.x, height),
            rule("LINE3:14", kRabat.x, height),
            rule("LINE3:12", kCena.x, height),
            rule("LINE3:13", kNetto.x, height),
            rule("LINE3:5", kStawka.x, height),
            rule("LINE3:7", kKwota.x, height),
            rule("LINE3:2", kBrutto.x, height),
        }};
}

Band pozycje() {
    const std::int32_t h = 200, th = 180, y = 10;
    return Band{"POZYCJE",
                h,
                {
                    String{"LP", cell(kLp, y, th), "@n_5", Align::Right},
                    String{"TOWAR", cell(kNazwa, y, th), "@s100"},
                    String{"SYMBOLPKWIU", cell(kSymbol, y, th), "@s20", Align::Center},
                    String{"ILOSC", cell(kIlosc, y, th), "@s20", Align::Right},
                    String{"JEDN", cell(kJm, y, th), "@s10", Align::Center},
                    String{"CENANETTOBR", cell(kCenaBr, y, th), kAmount, Align::Right},
                    String{"NARZUT", cell(kRabat, y, th), "@n-7`2", Align::Right},
                    String{"CENANETTO", cell(kCena, y, th), kAmount, Align::Right},
                    String{"NETTO", cell(kNetto, y, th), kAmount, Align::Right},
                    String{"VATSTAWKA", cell(kStawka, y, th), "@s2", Align::Center},
                    String{"VATKWOTA", cell(kKwota, y, th), kAmount, Align::Right},
                    String{"BRUTTO", cell(kBrutto, y, th), kAmount, Align::Right},
                    rule("LINE2:1", kLp.x, h),
                    rule("LINE2:4", kNazwa.x, h),
                    rule("LINE2:3", kSymbol.x, h),
                    rule("LINE2:2", kIlosc.x, h),
                    rule("LINE3:10", kJm.x, h),
                    rule("LINE3:17", kCenaBr.x, h),
                    rule("LINE3:15", kRabat.x, h),
                    rule("LINE3:23", kCena.x, h),
                    rule("LINE3:24", kNetto.x, h),
                    rule("LINE3:4", kStawka.x, h),
                    rule("LINE3:3", kKwota.x, h),
                    rule("LINE3", kBrutto.x, h),
                    rule("LINE3:11", kTable, h),
                }};
}

// A continuation line under a position: the wrapped name, index, description, the price on the
// other basis, expiry date and serial number.
Band sekcjaIKat() {
    const std::int32_t h = 180;
    return Band{
        "SEKCJAIKAT",
        h,
        {
            String{"LINIAOPISU", cell(kNazwa, 0, h), "@s255"},
            Caption{"OPISLINII", cell(kNazwa, 0, h), ""},
            empty("PUSTE_LOPIS", kNazwa, h),
            empty("PUSTE_PKWIU", kSymbol, h),
            String{"OPISCENANB", cell(kRabat, 0, h), "@s10", Align::Right, arial(7, false, true)},
            String{"CENANB", cell(kCena, 0, h), "@s20", Align::Right, arial(7, false, true)},
            rule("LINEK2:1", kLp.x, h),
            rule("LINEK2:4", kNazwa.x, h),
            rule("LINEK2:3", kSymbol.x, h),
            rule("LINEK2:2", kIlosc.x, h),
            rule("LINEK2:6", kJm.x, h),
            rule("LINEK3:17", kCenaBr.x, h),
            rule("LINEK3:15", kRabat.x, h),
            rule("LINEK3:13", kCena.x, h),
            rule("LINEK3:12", kNetto.x, h),
            rule("LINEK3:4", kStawka.x, h),
            rule("LINEK3:3", kKwota.x, h),
            rule("LINEK3", kBrutto.x, h),
            rule("LINEK3:11", kTable, h),
        }};
}

Band naglowekKosztu() {
    return Band{"NAGLOWEKKOSZTU",
                220,
                {
                    Line{"LINE54", {0, 0, kTable, 0}},
                    String{"STRINGKOSZTY",
                           {60, 20, kTable - 120, 180},
                           "@s80",
                           Align::Left,
                           arial(8, true, true)},
                }};
}

Band podsumowanie() {
    const Font bold = arial(8, true);
    return Band{"PODSUMOWANIE",
                280,
                {
                    Line{"LINE25", {0, 0, kTable, 0}},
                    Caption{"STRING45", cell(kCena, 40, 180), "RAZEM", Align::Right, bold},
                    String{"SUMA_NETTO", cell(kNetto, 40, 180), kAmount, Align::Right, bold},
                    String{"SUMA_BRUTTO", cell(kBrutto, 40, 180), kAmount, Align::Right, bold},
                    Line{"LINE28", {kNetto.x, 240, kTable - kNetto.x, 0}},
                }};
}

// The amount due in a frame, the paid marker beside it, the rate line and the words.
Band doZaplaty() {
    return Band{
        "DOZAPLATY",
        860,
        {
            Box{"BOX10:1", {0, 60, 4300, 360}, kBlack, kNoColour, 20},
            String{"DOZAPLATYSTR", {60, 110, 4180, 260}, "@s80", Align::Left, arial(12, true)},
            Box{.use = "BOX10",
                .at = {kTable - 1450, 60, 1450, 360},
                .colour = kBlack,
                .lineWidth = 20,
                .hidden = true},
            Caption{.use = "STRING136",
                    .at = {kTable - 1400, 150, 1350, 200},
                    .text = "Zapłacono gotówką",
                    .font = arial(9, true),
                    .hidden = true},
            String{"STRINGWGKURSU",
                   {0, 460, kTable, 180},
                   "@s100",
                   Align::Left,
                   arial(8, false, true)},
            Text{"DOZAPLATYSLOWNIE", {0, 660, kTable, 180}, "", Align::Left, {}, true},
        }};
}

Band kodyEgzemplarzowe() {
    return Band{
        "KODY_EGZEMPLARZOWE",
        230,
        {
            Box{"BOX11:6:1", {0, 10, kTable, 210}, kBlack, kShade},
            String{"KOL:NUMER", {60, 25, 400, 180}, "@n_5", Align::Right, arial(8, true)},
            String{"KOL:INDEKS", {560, 25, 1700, 180}, "@s100", Align::Left, arial(8, true)},
            String{"KOL:NAZWART",
                   {2300, 25, kTable - 2360, 180},
                   "@s100",
                   Align::Left,
                   arial(8, true)},
        }};
}

constexpr std::int32_t kBodyY = 512;
constexpr std::int32_t kFooterY = 11300;

Band stopka() {
    const Font small = arial(6);
    return pageFooter(
        "STOPKA", {394, kFooterY, kTable, 177},
        {
            Line{"LINE1", {0, 0, kTable, 0}},
            String{"GLO:WYDRUKOWANOZPROGRAMU", {0, 15, 4200, 150}, "@s255", Align::Left, small},
            String{"DOKHRAP:NUMER", {4300, 15, 1500, 150}, "@s30", Align::Left, small},
            Caption{"STRING164", {5850, 15, 500, 150}, "Strona", Align::Right, small},
            String{"CPCSPGOFPGSTR", {6400, 15, 1000, 150}, "@s20", Align::Left, small},
        });
}

Layout makeLayout() {
    Layout layout;
    layout.title = "Faktura VAT";
    layout.body = {394, kBodyY, kTable, 10750};
    layout.font = arial(8);
    const auto quantities = quantitySpecificationBands(kTable, "Jedn. miary", "RAZEM");
    // The VAT summary lines up with the position table.
    const auto vatSummary = vatSummaryBands(kTable, {.price = {kCena.x, kCena.width},
                                                     .net = {kNetto.x, kNetto.width},
                                                     .rate = {kStawka.x, kStawka.width},
                                                     .vat = {kKwota.x, kKwota.width},
                                                     .gross = {kBrutto.x, kBrutto.width}});
    layout.bands = {
        companyHeaderBand(),
        daneNaglowkowe(),
        classifierFieldsBand(),
        naglowekDokMag(),
        Band{"DOKMAG", 180, {String{"DOKMAG", {0, 0, kTable, 180}, "@s255"}}},
        naglowekPozycji(),
        pozycje(),
        sekcjaIKat(),
        naglowekKosztu(),
        podsumowanie(),
        vatSummary[0],
        vatSummary[1],
        doZaplaty(),
        remarksBand(kTable),
        kodyEgzemplarzowe(),
        longTextBand(kTable),
        signaturesBand(),
        listLineBand(kTable),
        quantities[0],
        quantities[1],
        quantities[2],
        stopka(),
    };
    return layout;
}

}  // namespace

const report::Layout& fakturaWntLayout() {
    static const report::Layout layout = makeLayout();
    return layout;
}

}  // namespace qv::farmer_eu_invoices
