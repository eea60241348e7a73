#pragma once
// Paragon_Rap: the receipt of one trade document (report 5). A document that is not itself a
// receipt (type "PR") and is an ordinary one first gets its receipt number from the database
// (QZ_NadajNumerParagonu); the title shows that number. The positions print gross, the VAT
// lines by rate, and the total is the document's stored gross total. Unregistered,
// non-turnover and advance documents are refused, and a document entered net asks first.

#include <cstdint>
#include <string>

#include "platform/runtime/report/layout.h"
#include "platform/runtime/values/decimal.h"

namespace qv::invoices {

// Exported entry: preview 1 = the preview was asked for; document = the trade document's id.
// Leaves the response in GLOBALRESPONSE: 1 printed, 2 cancelled or refused.
void Paragon_Rap(std::uint8_t preview, double document);

// The text to show when numbering a document failed (the last free-SQL failure): a database
// that stayed busy with another user's numbering is said in the system's words, any other
// failure in the driver's.
std::string numberingFailure();

// Registers the receipt printout with the dispatchers (registerInvoices calls it).
void registerParagon();

// The printed layout.
const report::Layout& paragonLayout();

// One position as the receipt prints it, from the position's record.
struct ReceiptLineInput {
    Decimal cenaNetto;    // net unit price
    Decimal ilosc;        // quantity in base units
    Decimal przelicznik;  // base units per unit of the position; 0 = none
    Decimal stawka;       // VAT rate, percent
    Decimal stawka2;      // second rate, percent
    std::string rodzaj;   // position kind: "P" receipt, "R" issue
    std::string klasa;    // document class: "s" sale, "z" purchase
};
struct ReceiptLine {
    Decimal ilosc;           // signed, four places
    std::string iloscTekst;  // with a decimal comma
    Decimal cenaBrutto;      // two places
    Decimal wartoscBrutto;   // two places
};
ReceiptLine receiptLine(const ReceiptLineInput& p);

// The VAT lines statement (columns: VAT code, net, VAT): the stored rates without packaging,
// else recomputed from the positions that are not packaging, from their net values for a
// document entered net and split back from their gross values otherwise.
std::string vatLinesSql(double dokument, bool opakowania, bool netto);

}  // namespace qv::invoices
