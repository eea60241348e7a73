#pragma once
// What the invoice printouts do to their layout when they open the report: the fast
// printout's page geometry, the top margin, the buyer's shift, the bill form, the background,
// the company logo, the seller's tax number, the page footer, the hidden columns with the name
// width they leave, and the texts of advance, non-turnover and continuous-sale invoices; then
// the fast printout's restyle and the text printout's column headings.
//
// They work on whatever controls the report has: a name the layout lacks is skipped, so the
// correcting invoice and the farmer and intra-EU invoices use them on their own layouts.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/report/report.h"

namespace qv::framework::printout {

// The shaded boxes of the sales invoice's layout.
inline constexpr std::string_view kInvoiceShadedBoxes[] = {
    "BOX1",   "BOX1:2", "BOX1:5", "BOX1:4", "BOX5",   "BOX6",
    "BOX6:1", "BOX6:2", "BOX6:4", "BOX6:5", "BOX6:6", "BOX11:6:1"};

// The options and document data the opening reads.
struct InvoiceLayoutOptions {
    std::uint8_t trybRachunku = 0;    // 1 = printed as a bill
    std::uint8_t drukujTekstowo = 0;  // GLO:DRUKUJTEKSTOWO: 0 graphic, 1 fast, 2 text
    std::string marginesGorny = {};   // top margin in mm as read; blank = never saved
    std::int32_t odstepSprzNab = 0;   // the buyer's shift to the right, mm
    std::uint8_t zmianaSprzedawcyOdb = 0;
    std::uint8_t ukryjRabat = 0;
    std::uint8_t drukujPKW_SWW = 0;  // 3 = no symbol column
    std::int32_t dlugoscNazwyTxt = 0;
    std::string sygnatura = {};  // of the document type: FV, FW, FUE, PR
    std::uint8_t trybRejestracji = 0;
    std::uint8_t zaliczkaZadatek = 0;
    std::uint8_t dataSprzedazyCiagla = 0;
    std::uint8_t kontoSwift = 0;
    // The correcting invoice: a hidden symbol column widens the name by 12 characters in text
    // mode too, and the fast printout's symbol cell grows 130 wider.
    bool korekta = false;
    // The fast printout moves the body and the page footer up by this many tenths of the body's
    // former top (the corrections of the farmer and intra-EU invoices: 24).
    std::int32_t fastShiftTenths = 20;
    // The fast printout moves the symbol cell (not in a layout whose second column is the class
    // description).
    bool movesSymbolCell = true;
    // The boxes that lose their shade unless the user's "DrukujTlo" is "Tak".
    std::span<const std::string_view> shadedBoxes = kInvoiceShadedBoxes;
};

// Adapts the opened report to the options: fast geometry, top margin, buyer shift, bill form,
// background, logo (from the FIRMA buffer, fetched before), seller NIP, page footer, hidden
// columns and the texts of the document kind. Returns the name width in characters.
std::int32_t openInvoiceLayout(report::Report& report, const InvoiceLayoutOptions& uklad);

// The columns of the position table that can be hidden; the freed width goes to the name.
enum class InvoiceColumn {
    Symbol,            // the symbol (PKWiU) column
    PriceAndDiscount,  // the undiscounted price and the discount
};
// Hides a column with its heading, cells and rules, moves the columns between it and the name
// right and widens the name by the freed width, which it returns (layout units).
std::int32_t hideReportColumn(report::Report& report, InvoiceColumn kolumna);

// The fast printout's restyle, after the title is set: plain fonts, frames turned into rules
// at their top edges (new lines numbered from 90001), no vertical rules.
void restyleFastPrintout(report::Report& report, const InvoiceLayoutOptions& uklad);

// The column headings of the text printout.
void textColumnHeadings(report::Report& report);

}  // namespace qv::framework::printout
