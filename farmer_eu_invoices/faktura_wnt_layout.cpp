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
#include "farmer_eu_invoices/wnt_table_bands.h"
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
    constexpr WntPartyFrame kSupplier{"BOX1",
                                      "STRING7",
                                      "Sprzedawca",
                                      "KON:NAZWA_PELNA",
                                      "ADRESSPRZEDAWCY",
                                      "KON:MIEJSCOWOSC",
                                      "STRING126",
                                      "NIP:",
                                      "KON:NIP"};
    constexpr WntPartyFrame kCompany{"BOX1:2",          "STRINGNABYWCA", "Nabywca",
                                     "FIR:NAZWA_PELNA", "ADRESNABYWCY",  "ADRFIR:MIEJSCOWOSC",
                                     "STRING125",       "NIP:",          "FIR:NIP"};
    for (auto& c : wntPartyFrame(0, kSupplier)) {
        controls.push_back(std::move(c));
    }
    for (auto& c : wntPartyFrame(bx, kCompany)) {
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
    std::vector<Control> controls = amountDueFrame("BOX10:1", kTable);
    const std::vector<Control> below{
        String{"STRINGWGKURSU", {0, 460, kTable, 180}, "@s100", Align::Left, arial(8, false, true)},
        Text{"DOZAPLATYSLOWNIE", {0, 660, kTable, 180}, "", Align::Left, {}, true},
    };
    controls.insert(controls.end(), below.begin(), below.end());
    return Band{"DOZAPLATY", 860, std::move(controls)};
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
        wntColumnHeadingsBand({}),
        wntPositionBand({}),
        wntContinuationBand(),
        wntCostHeadingBand(false),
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
