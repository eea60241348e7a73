#pragma once
// The correction printouts of this folder: the VAT-RR correction (46) and the WNT correction
// (49) are one printout, on the farmer and intra-EU invoices' core. Both print the corrected
// invoice's chain ("Dotyczy faktury:"), the positions of the corrected document ("Przed
// korektą") and of the correction ("Po korekcie") each with the invoice's cumulative value,
// the correction's value per rate ("Wartość korekty"), the amount to pay, the signatures and
// the optional lists. Where they differ is one row of CorrectionKind: each printout passes its
// own.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "farmer_eu_invoices/faktura_vat_rr_rap.h"
#include "farmer_eu_invoices/farmer_invoice.h"
#include "framework/report/copy_captions.h"
#include "platform/runtime/report/layout.h"
#include "platform/runtime/values/decimal.h"

namespace qv::farmer_eu_invoices {

// What the position statement shows in its second column.
enum class SecondColumn {
    ParcelNumber,  // p.nr_paczki (the position's class description), part of the change test
    Symbol,        // the article's symbol by DrukujPKW_SWW, not part of it
};

// Where the values of a position line come from.
enum class PositionValues {
    Pln,       // net and gross in złoty (columns 18, 19); the unit price to 0.01
    Currency,  // net in the document's currency (16), VAT and gross in złoty; the unit price
               // to 0.0001 with the undiscounted price and NARZUT beside it
};

// How the amount to pay is written.
enum class AmountLine {
    WithCurrency,  // "DO ZAPŁATY: " + amount + " " + the currency text
    WithRate,      // "DO ZAPŁATY: " + amount (picture N-16_`2); "Wg kursu …" above it
};

// One row of the difference table.
struct CorrectionKind {
    InvoiceTraits invoice;  // procedure name, name widths, text widths
    const report::Layout& (*layout)();
    // The parties: the company's heading and the contractor's; with companyLeft the company's
    // block stands on the left. With swappable ZmianaSprzedawcyOdb exchanges the two blocks.
    std::string_view companyHeading;
    std::string_view contractorHeading;
    bool companyLeft = false;
    bool swappable = false;
    // The title: prefix + the word + " nr " + number; the cash-method prefix in its place for a
    // VAT-MP document. receiptTitles: "Zwrot do paragonu nr " for "PRk", the WNT title for a
    // currency document corrected from "FZUE".
    std::string_view titlePrefix;
    std::string_view cashTitlePrefix;
    bool receiptTitles = false;
    // The concerned documents: the caption of the second date.
    std::string_view secondDateCaption;
    // Price lists of the contractor's names and indexes: sprzedaz_zakup.
    int priceListSide = 0;
    SecondColumn secondColumn = SecondColumn::ParcelNumber;
    PositionValues values = PositionValues::Pln;
    // The other tax-base components (KOSZT_DOK_HANDL) after each block's positions.
    bool otherComponents = false;
    // The fund deductions per block, the remaining amount, the balances and the buyer's
    // statement.
    bool deductions = false;
    // The expiry date and serial number line also under the before block's positions.
    bool expiryInBothBlocks = false;
    // The labels of the two block totals.
    std::string_view totalBefore;
    std::string_view totalAfter;
    // The first column of the block total's statement (not printed).
    std::string_view totalFirstColumn;
    AmountLine amountLine = AmountLine::WithCurrency;
    // The launch context under which the argument is a warehouse document; empty: never.
    std::string_view warehouseContext;
    // The remarks print only with DrukujUwagi 1 (otherwise always).
    bool remarksByVariant = false;
    // The payment line as TerminPlatnosciTekst writes it (days from the date "TermPlatOdDaty"
    // names, nothing for 0 days); otherwise the days from the issue date, always.
    bool configuredPaymentTerm = false;
    framework::CopySets copySets;
    // The shaded frames that lose their fill unless "DrukujTlo" is "Tak".
    std::span<const std::string_view> shadedBoxes;
};

// The correction's frames that lose their fill, in both printouts.
inline constexpr std::string_view kCorrectionShadedBoxes[] = {
    "BOX1", "BOX1:2", "BOX1:4", "BOX1:6", "BOX1:7", "BOX5", "BOX11:6:1"};

// The VAT-RR correction's layout (faktura_vat_rr_korekta_layout.cpp).
const report::Layout& fakturaVatRrKorektaLayout();

// The VAT-RR correction (46): the farmer sells, the company buys; PLN values, fund deductions.
inline constexpr CorrectionKind kFakturaVatRrKorekta{
    .invoice = {.procedure = "FakturaVAT_RR_korekta_Rap", .nameWidth = 26, .continuationWidth = 33},
    .layout = &fakturaVatRrKorektaLayout,
    .companyHeading = "Nabywca",
    .contractorHeading = "Sprzedawca - rolnik ryczałtowy",
    .companyLeft = false,
    .swappable = false,
    .titlePrefix = "Faktura VAT RR ",
    .cashTitlePrefix = "Faktura VAT RR-MP ",
    .receiptTitles = false,
    .secondDateCaption = ", data zakupu: ",
    .priceListSide = 0,
    .secondColumn = SecondColumn::ParcelNumber,
    .values = PositionValues::Pln,
    .otherComponents = false,
    .deductions = true,
    .expiryInBothBlocks = false,
    .totalBefore = "RAZEM WARTOŚĆ PIERWOTNA FAKTURY",
    .totalAfter = "RAZEM WARTOŚĆ PO UWZGLĘDNIENIU KOREKT",
    .totalFirstColumn = "sum(i.NETTO)",
    .amountLine = AmountLine::WithCurrency,
    .warehouseContext = {},
    .remarksByVariant = false,
    .copySets = framework::kFakturaVatRrKorektaCopySets,
    .shadedBoxes = kCorrectionShadedBoxes,
};

// Runs the correction printout of a kind.
void printCorrection(const CorrectionKind& kind, std::uint8_t preview, double document);

// The report procedures.
void FakturaVAT_RR_korekta_Rap(std::uint8_t preview, double document);

// The buyer's statement of the VAT-RR correction: the parties, the deductions in force after the
// correction (those above 0) and the correction's title ("korygująca" as "korygującej") and
// issue day.
std::string correctionBuyersStatement(const StatementParties& parties,
                                      const std::vector<Deduction>& deductions,
                                      std::string_view title, std::int32_t issueDay);

// --- The statements, to the character as the database receives them.

// The chain of a correction: the corrected document and the initial invoice.
std::string correctionChainSql(double correction);
// The documents of the chain before the correction ("Dotyczy faktury:").
std::string concernedDocumentsSql(double initialInvoice, double correction);

// The position statement of one block.
struct CorrectionLinesQuery {
    double correction = 0;         // id_korekty
    double corrected = 0;          // the corrected document (the before block reads it)
    bool after = false;            // the after block (the correction's own positions)
    std::uint8_t which = 0;        // PozPrzedKorekta / PozPoKorekcie: 0 all, 1 changed, 2 none
    bool merged = false;           // the document merges like positions
    bool contractorNames = false;  // "DrukujIndKontr" is "Tak"
    double priceGroup = 0;
    double contractor = 0;
    std::uint8_t drukujIKat = 0;
    std::uint8_t drukujPKW_SWW = 0;
    std::string currencySuffix;  // "_WAL" or empty
};
std::string correctionLinesSql(const CorrectionKind& kind, const CorrectionLinesQuery& query);
// The invoice's cumulative value up to a document of its chain.
std::string chainTotalSql(const CorrectionKind& kind, double initialInvoice, double upTo);
// The fund deductions as they stand after a document of the chain (the before block keeps the
// positive ones only).
std::string deductionsAfterSql(double initialInvoice, double document, bool positiveOnly);
// The correction's own change of the deductions.
std::string deductionBalancesSql(double correction);
// The correction's differences per rate.
std::string correctionVatSql(double correction);
// The bank account by the sign of the amount: the company's (below 0) or the contractor's.
std::string companyAccountSql(double account);
std::string contractorAccountSql(double account, double contractor);

}  // namespace qv::farmer_eu_invoices
