#pragma once
// The VAT-RR invoice (report 45): the purchase invoice the company issues to a flat-rate
// farmer, with the flat-rate refund per rate, the deductions for the agricultural promotion
// funds and the buyer's statement about them, packaging, the amount due, advances, the
// farmer's statement and the optional lists; in copy sets ORYGINAŁ, KOPIA, DUPLIKAT.

#include <cstdint>
#include <string>

#include "platform/runtime/report/layout.h"

namespace qv::farmer_eu_invoices {

// The report procedure: the preview flag and the trade document (under "QD_WZ" a warehouse
// document).
void FakturaVAT_RR_Rap(std::uint8_t preview, double document);

// The printed layout.
const report::Layout& fakturaVatRrLayout();

// The positions statement: its inputs and text.
struct RrLinesQuery {
    double document = 0;
    double priceGroup = 0;         // the farmer's price group (G)
    double farmer = 0;             // the farmer (K)
    bool contractorNames = false;  // "DrukujIndKontr" is "Tak"
    bool merged = false;           // the document merges like positions
    std::uint8_t drukujIKat = 0;
    std::uint8_t drukujPKW_SWW = 0;
    std::string sortowanie;
};
std::string rrLinesSql(const RrLinesQuery& query);
// The order clause of a sort text.
std::string rrSortClause(std::string_view sortowanie, bool contractorNames);
// The refund per rate, by the prices basis.
std::string rrVatSummarySql(double document, bool netBasis);
// The fund deductions of the document.
std::string rrDeductionsSql(double document);
// The returnable packaging.
std::string rrPackagingSql(double document, bool contractorNames, double priceGroup);
// The farmer's other open documents.
std::string rrReceivablesSql(double farmer, double document);

}  // namespace qv::farmer_eu_invoices
