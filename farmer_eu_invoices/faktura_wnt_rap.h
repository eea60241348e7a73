#pragma once
// The intra-Community acquisition invoice (report 48, "WNT"): the internal VAT invoice the
// company issues to itself for goods or services bought from a supplier in another EU country.
// The company stands under "Nabywca", the supplier under "Sprzedawca"; the positions carry
// their net values in the document's currency, VAT and gross values in złoty; the other
// components of the tax base are converted at the document's rate. It prints one set, in
// GLO:ILOSCKOPII copies, with the fixed line about the acquisition under its title; its
// variants are edited in the sales invoice's option window.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/report/layout.h"
#include "platform/runtime/values/decimal.h"

namespace qv::farmer_eu_invoices {

// The report procedure: the preview flag and the trade document (under "QD_WZ" a warehouse
// document).
void FakturaWNT_Rap(std::uint8_t preview, double document);

// The printed layout.
const report::Layout& fakturaWntLayout();

// The title's name by the document kind and currency; a currency document of another kind is
// titled as one in złoty ("Faktura VAT").
std::string wntTitleName(std::string_view sygnatura, bool foreignCurrency);
// The whole title: the name, "-MP" for the cash method, " nr " and the number (50 characters).
std::string wntTitle(std::string_view sygnatura, bool foreignCurrency, bool cashMethod,
                     std::string_view numer);

// The positions statement: its inputs and text.
struct WntLinesQuery {
    double document = 0;
    double priceGroup = 0;         // the supplier's price group
    double supplier = 0;           // the supplier
    bool contractorNames = false;  // "DrukujIndKontr" is "Tak"
    bool merged = false;           // the document merges identical positions
    bool foreignCurrency = false;  // prices in the document's currency
    std::uint8_t drukujIKat = 0;
    std::uint8_t drukujPKW_SWW = 0;
    std::string sortowanie;
};
std::string wntLinesSql(const WntLinesQuery& query);
// The order clause of a sort text.
std::string wntSortClause(std::string_view sortowanie, bool contractorNames, bool merged);
// The document's settlement in the company.
std::string wntSettlementSql(std::int64_t company, double document);
// The other components of the tax base that enter it: their count and their rows.
std::string wntCostCountSql(double document);
std::string wntCostsSql(double document);
// The VAT summary per rate, highest rate first.
std::string wntVatSummarySql(double document);
// One other component of the tax base (a row of wntCostsSql) in złoty: at the document's rate
// (net on a net document with the gross reckoned from it, gross on a gross one with the net
// reckoned back), or its own values when the document keeps its costs in złoty.
struct WntCostValues {
    Decimal vat;    // VAT in złoty
    Decimal gross;  // gross in złoty
};
WntCostValues wntCostValues(std::span<const std::string> cost, const Decimal& rate, bool netBasis,
                            bool costsInPln);
// "Wg kursu " + the currency, the rate to four places (picture n10_`4), " z dnia " + its date.
std::string wntRateLine(std::string_view currency, const Decimal& rate, std::int32_t day);

// The warehouse documents of the invoice.
std::string wntWarehouseDocumentsSql(double document);

}  // namespace qv::farmer_eu_invoices
