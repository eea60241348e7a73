#pragma once
// The position table of the intra-Community acquisition invoice and of its correction: the
// column headings, the position line and its continuation line over the sales invoice's columns
// (framework/printout/invoice_table.h), with the sales invoice's control names so that the
// invoices' opening, fast restyle, hidden symbol column and text headings work on them. Prices
// and net values stand in the document's currency (WALUTA beside their headings), VAT and gross
// values in złoty. Where the two printouts word a heading or name a value differently, the
// difference is passed.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/report/layout.h"
#include "platform/runtime/report/report.h"

namespace qv::farmer_eu_invoices {

// One party's frame above the table: its heading, full name, address line, postcode and town,
// tax number with its label (control names and texts).
struct WntPartyFrame {
    const char* box;
    const char* heading;
    const char* headingText;
    const char* name;
    const char* address;
    const char* town;
    const char* label;
    const char* labelText;
    const char* nip;
};
// The frame's controls, its left edge at x (the table's left, or kBuyerX for the right one).
std::vector<report::Control> wntPartyFrame(std::int32_t x, const WntPartyFrame& frame);

struct WntTableWording {
    std::string lp = "Lp.";                 // the number's heading
    std::string unit = "J.m.";              // the unit's heading
    std::string markup = "Narzut";          // over "Rabat" and "( % )"
    std::string rate = "VAT";               // over "%"
    std::string vat = "VAT";                // under "Kwota"
    std::string pln = "(zł)";               // under the VAT amount and the gross value
    std::string pricePicture = "@n-14_`2";  // the two unit prices
    std::string currencyLabel = "WALUTA";   // the value "(EUR)" beside the currency columns
    std::string vatValue = "VATKWOTA";      // the position's VAT amount
    std::string grossValue = "BRUTTO";      // the position's gross value
    bool indexCaption = true;               // the index caption under the name's heading
};

// NAGLOWEKPOZYCJI: the framed (BOX1:4) column headings with the vertical rules between them.
report::Band wntColumnHeadingsBand(const WntTableWording& wording);
// POZYCJE: LP, TOWAR, SYMBOLPKWIU, ILOSC, JEDN, CENANETTOBR, NARZUT, CENANETTO, NETTO,
// VATSTAWKA, the VAT amount and the gross value, between rules.
report::Band wntPositionBand(const WntTableWording& wording);
// SEKCJAIKAT: one line LINIAOPISU in the name's column (with the price on the other basis,
// OPISCENANB and CENANB), the other cells empty between their rules.
report::Band wntContinuationBand();

// The column headings of the text printout: the invoices' fixed-width ones with "Narzut",
// " Cena netto" and " Cena jedn.".
void wntTextHeadings(report::Report& report);

// The symbol column's heading (STRING28) by DrukujPKW_SWW: "SWW/KU" (1), "Kod CN" (2), else
// "PKWiU".
void wntSymbolHeading(report::Report& report, std::uint8_t drukujPKW_SWW);

// NAGLOWEKKOSZTU: "Inne składniki podstawy opodatkowania" (STRINGKOSZTY) under a rule, and over
// another one when asked.
report::Band wntCostHeadingBand(bool ruleBelow);

}  // namespace qv::farmer_eu_invoices
