#pragma once
// The VAT-RR invoice (report 45): the purchase invoice the company issues to a flat-rate
// farmer, with the flat-rate refund per rate, the deductions for the agricultural promotion
// funds and the buyer's statement about them, packaging, the amount due, advances, the
// farmer's statement and the optional lists; in copy sets ORYGINAŁ, KOPIA, DUPLIKAT.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "farmer_eu_invoices/farmer_invoice.h"
#include "platform/runtime/values/decimal.h"

#include "platform/runtime/report/layout.h"

namespace qv::farmer_eu_invoices {

// The report procedure: the preview flag and the trade document (under "QD_WZ" a warehouse
// document).
void FakturaVAT_RR_Rap(std::uint8_t preview, double document);

// The printed layout.
const report::Layout& fakturaVatRrLayout();

// The buyer's statement about the deductions: the company (buyer) and the farmer (seller)
// as their boxes print them, the deductions in their order, the title and the issue day.
struct StatementParties {
    std::string company;  // full name
    std::string buyerAddress;
    std::string buyerTown;
    std::string farmer;  // full name
    std::string sellerAddress;
    std::string sellerTown;
    std::int64_t pesel = 0;
    std::string nip;
};
// Its opening and one entry per deduction, and its closing line " na podstawie " + the title
// ("Faktura" as "faktury") + " z dnia " + the day. `indent` stands before the company's name;
// the amounts take pictures `amountWidth` wide.
std::string buyersStatementLines(const StatementParties& parties,
                                 const std::vector<Deduction>& deductions,
                                 std::string_view indent = "    ", int amountWidth = 11);
std::string buyersStatementEnding(std::string_view title, std::int32_t issueDay);
std::string buyersStatement(const StatementParties& parties,
                            const std::vector<Deduction>& deductions, std::string_view title,
                            std::int32_t issueDay);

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
