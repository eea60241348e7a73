#pragma once
// The WNT correction (report 49): the correction of a purchase invoice, above all of an
// intra-Community acquisition invoice. The company stands under "Nabywca/płatnik", the supplier
// under "Sprzedawca" (the variant can swap them); the positions before and after the
// correction carry their prices and net values in the document's currency and their VAT and
// gross values in złoty, each block with its other tax-base components at the document's rate
// and the invoice's cumulative value in złoty; then the value of the correction by rate and
// the amount to pay with the rate line. It prints one set, in GLO:ILOSCKOPII copies, with the
// fixed line about the acquisition under its title, whatever the caption globals hold (the
// print window offers no captions for it); its variants are edited in the correcting VAT
// invoice's option window.

#include <cstdint>

#include "farmer_eu_invoices/farmer_correction.h"
#include "framework/report/copy_captions.h"
#include "platform/runtime/report/layout.h"

namespace qv::farmer_eu_invoices {

// The printed layout (faktura_kor_wnt_layout.cpp).
const report::Layout& fakturaKorWntLayout();

// The WNT correction's row of the corrections' difference table.
inline constexpr CorrectionKind kFakturaKorygujacaWnt{
    .invoice = {.procedure = "FakturaKorygujacaWNT_Rap", .nameWidth = 26},
    .layout = &fakturaKorWntLayout,
    .companyHeading = "Nabywca/płatnik",
    .contractorHeading = "Sprzedawca",
    .companyLeft = true,
    .swappable = true,
    .titlePrefix = "Faktura VAT ",
    .cashTitlePrefix = "Faktura VAT-MP ",
    .receiptTitles = true,
    .secondDateCaption = ", data sprzedaży: ",
    .priceListSide = 1,
    .secondColumn = SecondColumn::Symbol,
    .values = PositionValues::Currency,
    .otherComponents = true,
    .deductions = false,
    .expiryInBothBlocks = true,
    .totalBefore = "RAZEM WARTOŚĆ PIERWOTNA FAKTURY (PLN)",
    .totalAfter = "RAZEM WARTOŚĆ PO KOREKCIE (PLN)",
    .totalFirstColumn = "sum(i.NETTO_WAL)",
    .amountLine = AmountLine::WithRate,
    .warehouseContext = "QD_WZk",
    .remarksByVariant = true,
    .configuredPaymentTerm = true,
    // One set in GLO:ILOSCKOPII copies, as the acquisition invoice prints.
    .copySets = framework::kFakturaWntCopySets,
    .shadedBoxes = kCorrectionShadedBoxes,
};

// The report procedure: the preview flag and the correction (under "QD_WZk" a warehouse
// document of it).
void FakturaKorygujacaWNT_Rap(std::uint8_t preview, double document);

}  // namespace qv::farmer_eu_invoices
