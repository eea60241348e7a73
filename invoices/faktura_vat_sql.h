#pragma once
// The statements of the VAT invoice printout, as pure functions of the document and its
// options: the position query, the VAT summaries, the advance-chain sections and the closing
// sections. Ids enter as whole numbers, texts quoted with their apostrophes doubled.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/printout/invoice_closing_sql.h"

namespace qv::invoices {

// What the position query depends on.
struct LinesQuery {
    double dokument = 0;
    bool grupowanie = false;        // the document's grouping flag
    bool nazwyKontrahenta = false;  // configuration DrukujIndKontr is "Tak"
    double grupaCennika = 0;        // the contractor's price-list group
    double odbiorca = 0;            // the recipient
    std::uint8_t drukujIKat = 0;
    std::uint8_t drukujPKW_SWW = 0;
    bool nieDrukujNazwyCD = false;
    std::string sortowanie;
    bool walutowy = false;  // prices and values in the document's currency (the _wal columns)
};

// The order clause of the position query for the sort text of the variant. A text outside
// the five known ones (a variant that never saved one too) orders by the position id, so that
// a print is stable; grouped, it has no order clause.
std::string sortClause(std::string_view sortowanie, bool nazwyKontrahenta, bool grupowanie);

// The 22-column position query: select list, from clause, group clause (grouped), order clause.
std::string linesSql(const LinesQuery& o);

// The VAT summary recomputed from the positions without packaging, by rate, highest first:
// code, net, VAT. With zWaluta (a currency document with taxed positions) a fourth column, the
// VAT in the base currency of the same recomputation over the base-currency values.
std::string recomputedVatSql(double dokument, bool cenyNetto, bool walutowy, bool zWaluta);

// The stored VAT rows (inter_dokh_vat for a document of an advance chain, else
// inter_dokh_vat_v): code, net, VAT; a currency document: code, net and VAT in the currency,
// VAT in the base currency.
std::string storedVatSql(double dokument, bool zaliczkowy, bool walutowy);

// Further statements of the positions and the VAT summary.
std::string warehouseDocumentsSql(double dokument);
std::string lineCountSql(double dokument);
std::string packagingCountSql(double dokument);
std::string kgoPriceSql(double pozycja, std::string_view bruttoNetto);
std::string batchAndExpirySql(double pozycja);
std::string serialCodesSql(double pozycja);

// The advance-chain sections. Tryb: 0 the chain's documents before this one, 1 the payments
// of this advance invoice.
std::string advancePaymentsSql(double dokument, double zaliczkaOrg, int tryb);
// The VAT of the chain's earlier documents by rate (section A with the second summary).
std::string earlierAdvancesVatSql(double dokument, double zaliczkaOrg, bool walutowy);
// The gross total of this invoice's advance VAT rows (section C).
std::string advanceGrossSql(double dokument, bool walutowy);
// This invoice's advance VAT rows by rate (section C).
std::string advanceVatSql(double dokument, bool walutowy);

// The closing sections.
struct PackagingQuery {
    double dokument = 0;
    bool grupowanie = false;
    bool nazwyKontrahenta = false;
    double grupaCennika = 0;
    bool walutowy = false;
};
// Returnable packaging: name, index, received, issued, net price.
std::string packagingSql(const PackagingQuery& o);
// The document's total discount (negative) or mark-up, on the price basis given.
std::string discountAmountSql(double dokument, bool walutowy, std::string_view podstawa = "Brutto");
// Order numbers settled by the invoice and its quantities by unit, as every invoice has them.
using framework::printout::orderNumbersSql;
using framework::printout::quantitiesByUnitSql;
std::string receivablesSql(double dokument, double odbiorca, std::int32_t dataWystawienia);

}  // namespace qv::invoices
