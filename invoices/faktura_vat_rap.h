#pragma once
// FakturaVAT_Rap: the printout of one sales VAT invoice (report 1), or of the same invoice as a
// bill (report 23, the dispatcher sets TrybRachunku): the header with seller, buyer and payer,
// the positions with their continuation lines, "RAZEM", the VAT summary by rate and the
// waste-management total. The positions printed are kept in the queue KOL for the serial-code
// list.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/printout/serial_codes.h"

namespace qv::report {
class Report;
}

namespace qv::invoices {

// Exported entry: preview 1 = the preview was asked for; document = the trade document's id
// (under the launch context "QD_WZ" the id of a warehouse document). Leaves the response in
// GLOBALRESPONSE: 1 printed, 2 cancelled, refused or e-mailed.
void FakturaVAT_Rap(std::uint8_t preview, double document);

// Registers the invoice printouts with the dispatchers and their option windows with the
// option-window routers; whatever starts the library calls it.
void registerInvoices();

// What the title and subtitle of an invoice depend on (the record as the currency question
// left it).
struct InvoiceTitleInput {
    std::string sygnatura = {};      // of the document type: "FV", "FW", "FUE", "PR", …
    std::string numer = {};          // NUMER
    std::string numerParagonu = {};  // numer_paragonu
    bool walutowy = false;           // the currency-document flag
    bool krajowyWWalucie = false;
    bool mp = false;             // the cash-method flag
    bool uproszczonaWe = false;  // the simplified intra-EU flag
    bool rachunek = false;       // TrybRachunku
    double zaliczkaOrg = 0;      // id_fzal_org
    std::uint8_t trybRejestracji = 0;
    bool zadatek = false;  // ZaliczkaZadatek
};
struct InvoiceTitle {
    std::string tytul;      // NAGLOWEKDOKUMENTU, at most 50 characters
    std::string podtytul;   // OPISTYPU, at most 100, in parentheses when not blank
    std::string liniaDemo;  // LINIADEMO, the simplified intra-EU note
};
InvoiceTitle invoiceTitle(const InvoiceTitleInput& d);

using framework::KolEntry;

// The invoices' serial-code specification (framework::printSerialCodeList), the codes read by the
// warehouse position: before the first entry a blank line, the heading (the invoice's
// "Specyfikacja sprzedanych egzemplarzy") in bold italic underline and a blank line in ZAMOWIENIA.
void printSerialCodeList(const framework::SerialCodePrint& druk, const std::vector<KolEntry>& kol,
                         std::uint8_t drukujIKat, std::string_view naglowek);

}  // namespace qv::invoices
