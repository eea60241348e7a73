// The printed layout of the WNT correction: an A4 correction of a purchase invoice in the
// intra-Community acquisition invoice's form. The company header with its logo; place and dates
// at the top right; the title centred with the fixed line about the acquisition under it; the
// company's frame on the left ("Nabywca/płatnik") and the supplier's on the right
// ("Sprzedawca"); payment, bank and account; what the correction concerns and why; the
// positions before and after the correction over the acquisition invoice's columns (prices and
// net values in the document's currency, VAT and gross values in złoty), each block with its
// other tax-base components and its cumulative total in złoty; the value of the correction by
// rate; the amount to pay with the rate line and its words; signatures, serial codes and the
// page footer.

#include <cstdint>
#include <string>
#include <vector>

#include "farmer_eu_invoices/correction_bands.h"
#include "farmer_eu_invoices/faktura_kor_wnt_rap.h"
#include "farmer_eu_invoices/wnt_table_bands.h"
#include "framework/printout/invoice_bands.h"
#include "framework/printout/invoice_table.h"
#include "framework/printout/layout_kit.h"
#include "framework/report/copy_captions.h"

namespace qv::farmer_eu_invoices {
namespace {

using namespace qv::report;
using namespace qv::framework::printout;
using namespace qv::framework::printout::invoice_table;

constexpr const char* kDate = "@d17";
constexpr const char* kTotal = "@n-14_`2";  // 11 digits wide

constexpr WntPartyFrame kCompany{"BOX1",
                                 "STRINGFIRMA",
                                 "Nabywca/płatnik",
                                 "FIR:NAZWA_PELNA",
                                 "ADRESSPRZEDAWCY",
                                 "ADRFIR:MIEJSCOWOSC",
                                 "STRINGNIPFIRMY",
                                 "NIP: ",
                                 "FIR:NIP"};
constexpr WntPartyFrame kSupplier{
    "BOX1:2",          "STRINGKONTRAHENT", "Sprzedawca", "KON:NAZWA_PELNA", "ADRESNABYWCY",
    "KON:MIEJSCOWOSC", "STRINGNIPKONTR",   "NIP:",       "KON:NIP"};

Band daneNaglowkowe() {
    const Font label = arial(8);
    const Font bold = arial(8, true);
    const std::int32_t dx = 4600;
    std::vector<Control> controls{
        Caption{"STRING2", {dx, 0, 1350, 180}, "Miejsce wystawienia:", Align::Right, label},
        String{"DOKHRAP:MIEJSCE", {dx + 1400, 0, 1400, 180}, "@s25", Align::Left, bold},
        Caption{"STRING3", {dx, 190, 1350, 180}, "Data wystawienia:", Align::Right, label},
        String{"DOKHRAP:DATA_WYSTAWIENIA", {dx + 1400, 190, 1400, 180}, kDate, Align::Left, bold},
        Caption{
            "STRINGDATASPRZEDAZY", {dx, 380, 1350, 180}, "Data sprzedaży:", Align::Right, label},
        String{"DOKHRAP:DATA_SPRZEDAZY", {dx + 1400, 380, 1400, 180}, kDate, Align::Left, bold},
        Box{"BOX1:3", {600, 800, kTable - 1200, 360}, kBlack, kNoColour},
        String{"NAGLOWEKDOKUMENTU", {0, 830, kTable, 300}, "@s50", Align::Center, arial(18, true)},
        Caption{"STRINGWNT",
                {0, 1200, kTable, 220},
                framework::kCaptionIntraEuAcquisition,
                Align::Center,
                arial(8, false, true)},
        Caption{"STRING4", {0, 2760, 1300, 180}, "Sposób zapłaty:"},
        String{"DOKHRAP:FORMA_PLATNOSCI", {1300, 2760, 2250, 180}, "@s30", Align::Left, bold},
        String{"TERMINPLATNOSCI", {kBuyerX, 2760, kFrameWidth, 180}, "@s100", Align::Left, bold},
        Caption{"STRING5", {0, 2940, 1300, 180}, "Bank:"},
        String{"NAZWABANKU", {1300, 2940, 6100, 180}, "@s100"},
        Caption{"STRING6", {0, 3120, 1300, 180}, "Nr konta:"},
        String{"NUMERRACHUNKU", {1300, 3120, 6100, 180}, "@s100", Align::Left, bold},
    };
    for (auto& c : wntPartyFrame(0, kCompany)) {
        controls.push_back(std::move(c));
    }
    for (auto& c : wntPartyFrame(kBuyerX, kSupplier)) {
        controls.push_back(std::move(c));
    }
    return Band{"DANENAGLOWKOWE", 3340, std::move(controls)};
}

// A block's cumulative total in złoty, framed under the value columns.
Band podsumowaniePozycji() {
    const Font bold = arial(8, true);
    return Band{"PODSUMOWANIEPOZYCJI",
                260,
                {
                    Box{"BOX5", {0, 10, kTable, 240}, kBlack, kShade},
                    String{"RAZEMTXT", {60, 40, kNetto.x - 120, 180}, "@s50", Align::Right, bold},
                    String{"SUMA_VATNETTO", cell(kNetto, 40, 180), kTotal, Align::Right, bold},
                    Caption{"STRINGXX", cell(kStawka, 40, 180), "XX", Align::Center, bold},
                    String{"SUMA_VAT_VAT", cell(kKwota, 40, 180), kTotal, Align::Right, bold},
                    String{"SUMA_VATBRUTTO", cell(kBrutto, 40, 180), kTotal, Align::Right, bold},
                }};
}

// The rate line, the amount to pay and its words, under a rule.
Band doZaplaty() {
    return Band{
        "DOZAPLATY",
        760,
        {
            String{"OPIS_KURSU", {0, 30, kTable, 180}, "@s99", Align::Left, arial(8, false, true)},
            String{"DOZAPLATYSTR", {0, 240, 5000, 260}, "@s50", Align::Left, arial(12, true)},
            Text{"DOZAPLATYSLOWNIE", {0, 520, kTable, 180}, "@s200", Align::Left, {}, true},
            Line{"LINE40", {0, 740, kTable, 0}},
        }};
}

// The receiver above the first rule, the date of receipt, the issuer above the third.
Band podpisy() {
    const Font small = arial(7);
    return Band{
        "PODPISY",
        900,
        {
            String{"DOKHRAP:ODEBRAL", {0, 380, 2600, 180}, "@s50", Align::Center},
            Line{"LINE38", {0, 600, 2600, 0}},
            Caption{
                "STRING51", {0, 620, 2600, 160}, "podpis osoby upoważnionej", Align::Center, small},
            Caption{"STRING52",
                    {0, 760, 2600, 160},
                    "do odbioru korekty faktury",
                    Align::Center,
                    small},
            Line{"LINE39", {2950, 600, 1400, 0}},
            Caption{"STRING53", {2950, 620, 1400, 160}, "data odbioru", Align::Center, small},
            String{"DANEPRACOWNIKA", {4700, 380, 2700, 180}, "@s50", Align::Center},
            Line{"LINE37", {4700, 600, 2700, 0}},
            Caption{"STRING50",
                    {4700, 620, 2700, 160},
                    "fakturę korygującą wystawił",
                    Align::Center,
                    small},
        }};
}

// The acquisition invoice's table worded as the correction words it.
WntTableWording wording() {
    return {.lp = "L p",
            .unit = "Jedn.m.",
            .markup = "Narz.",
            .rate = "St",
            .vat = "podatku",
            .pln = "(PLN)",
            .pricePicture = "@n-11_`4",
            .currencyLabel = "WALUTA_NAW:2",
            .vatValue = "VAT_PLN",
            .grossValue = "BRUTTO_PLN",
            .indexCaption = false};
}

Layout makeLayout() {
    Layout layout;
    layout.title = "Faktura VAT korygująca";
    layout.body = {394, 512, kTable, 10750};
    layout.font = arial(8);
    const auto vat = correctionVatBands("Stawka VAT", "Kwota VAT");
    layout.bands = {
        companyHeaderBand(),
        daneNaglowkowe(),
        classifierFieldsBand(),
        correctionTitleBand(kTable),
        wntColumnHeadingsBand(wording()),
        wntPositionBand(wording()),
        wntContinuationBand(),
        wntCostHeadingBand(true),
        podsumowaniePozycji(),
        correctionHeadingBand(),
        vat[0],
        vat[1],
        vat[2],
        listLineBand(kTable),
        doZaplaty(),
        podpisy(),
        correctionSerialCodesBand(),
        longTextBand(kTable),
        invoiceFooterBand(kTable, 11300),
    };
    return layout;
}

}  // namespace

const report::Layout& fakturaKorWntLayout() {
    static const report::Layout layout = makeLayout();
    return layout;
}

}  // namespace qv::farmer_eu_invoices
