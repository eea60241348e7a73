#pragma once
// What the farmer (VAT-RR) and intra-EU (WNT) purchase invoices share: one trade document of
// the DOKUMENT_HANDLOWY_RAP view per run, the Outlook-route tail to the payer, text mode through
// the text-printing library, the warehouse document turned into its trade document, the
// server's preparation of the document, the parties and the bank block, the position line with
// its continuation lines and the printed-positions queue KOL, and the closing lists (order
// numbers, the quantity specification, classifier fields, serial codes).
//
// Where the printouts differ is one small table, InvoiceTraits: each printout passes its own.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/printout/invoice_layout_setup.h"
#include "framework/printout/serial_codes.h"
#include "framework/report/report_procedure.h"
#include "platform/runtime/values/decimal.h"
#include "platform/temba/record_buffers.h"

namespace qv::farmer_eu_invoices {

// Where the printouts of this folder differ.
struct InvoiceTraits {
    std::string_view procedure;   // the name registered while it runs
    std::int32_t nameWidth = 40;  // width of the name lines (PODZIELLINIE)
    // Width of the lines under the position line (the rest of the name, the second name, the
    // description); 0: the name's width.
    std::int32_t continuationWidth = 0;
    std::int32_t wideBands = 140;   // text columns of the header and signature bands
    std::int32_t otherBands = 100;  // text columns of every other band
};

// The run's trade document (the DOKUMENT_HANDLOWY_RAP buffer).
inline temba::DOKUMENT_HANDLOWY_RAP& dok() {
    return temba::dokumentHandlowyRap();
}

// A contractor's tax number as printed and its label: the EU form (with the country symbol)
// when asked; a blank number gives way to the REGON with the label "Regon:".
struct TaxId {
    std::string number;
    std::string label;
};
TaxId taxId(std::string_view nip, std::string_view country, std::string_view regon, bool euForm,
            std::string_view label);

// The bank and account of a contractor's account (RACHUNEK_KONTRAHENTA and BANKI).
struct ContractorBank {
    std::string bank;     // the bank's name, blank when it cannot be read
    std::string account;  // the formatted number, with the currency symbol in front when asked
};

// A number's plain text with its first "." turned into ",".
std::string withDecimalComma(std::string text);
// An amount in a picture of the given width (blank thousands, decimal comma, two places, a
// leading minus), without the leading blanks.
std::string amountText(const Decimal& amount, int width);
// A quantity with four places as printed ("12,5" style: the plain decimal, first "." as ",").
std::string quantityText(const Decimal& quantity);

// The payment line: "Termin: " + the days from issue to due date + " dni upływa " (" dzień
// upływa " for one day) + the due date.
std::string paymentTermLine(std::int32_t issueDay, std::int32_t dueDay);

// The farmer's identity lines: NIP (and " / " PESEL when he has one), the identity document
// (" nr " its number, " wydany przez" when its issuer is known) and its issuer.
struct FarmerIdentity {
    std::string nipPesel;  // 40 characters
    std::string document;  // 60
    std::string issuer;    // 60
};
FarmerIdentity farmerIdentity(std::string_view nip, std::int64_t pesel,
                              std::string_view documentKind, std::string_view documentNumber,
                              std::string_view issuer);

// One fund deduction of a document.
struct Deduction {
    std::string fund;  // the fund's name, clipped
    Decimal amount;    // WARTOSC_POTRACENIA
    Decimal base;      // WARTOSC_ODNIESIENIA
};

// The statements both printouts run, to the character.
std::string warehouseDocumentsSql(double document);
// The index column of the position statement, with its comma: 1 the catalogue index (as the
// contractor knows it with contractorNames), 2 the trade index, 3 the bar code.
std::string indexColumn(std::uint8_t drukujIKat, bool contractorNames);

// The continuation lines of one position, in their order.
struct PositionTexts {
    std::string name;         // the whole name; the first line goes into the position line
    std::string secondName;   // printed whole when not blank (and not switched off)
    std::string index;        // printed under the name when DrukujIKat is not 0
    std::string description;  // the full description, line breaks turned into blanks
};

class FarmerEuInvoice : public framework::ReportProcedure {
  protected:
    FarmerEuInvoice(std::uint8_t preview, double argument, const InvoiceTraits& traits)
        : ReportProcedure(preview), traits_(traits), argument_(argument) {}

    std::string procedureName() const override { return std::string(traits_.procedure); }
    framework::ViewSpec viewSpec() const override;
    bool hasOutlookRoute() const override { return true; }
    framework::TextModePrinter* textModePrinter() override;
    std::string outlookRecipient() override;
    int recordsPerTick() const override { return 1; }
    // The view is filtered to the one document: the progress counts its row rather than every
    // trade document of the database.
    std::optional<long long> progressTotal() override { return 1; }
    bool hidesProgressInGroupPrinting() const override { return true; }

    // The document of the argument: under the launch context "QD_WZ" the trade document of the
    // warehouse document; without one the user is warned and the run ends (2).
    void resolveDocument(std::string_view warehouseContext = "QD_WZ");
    // QD_Faktura_Pre for the document; a failure shows the driver's text and ends the run
    // (2). A number it gives back replaces the document's.
    void prepareOnServer();
    // The contractor's account (the document's, else his default one) and its bank.
    ContractorBank contractorBank(double documentAccount, bool foreignCurrency);
    // DANEPRACOWNIKA: the issuing employee's first name and surname when `wanted`; blank
    // otherwise, or when the employee cannot be read (the failure warned).
    void setEmployee(bool wanted);

    // Page set-up when the report opens, through the invoices' opening: the fast printout's
    // geometry (the body from the paper's top, the footer up by twice the former margin), the
    // top margin, the shaded boxes, the logo, the footer. The fast restyle once the header
    // data are set.
    void openLayout(report::Report& report, std::string_view marginesGorny,
                    std::span<const std::string_view> shadedBoxes);
    void openLayout(report::Report& report,
                    const framework::printout::InvoiceLayoutOptions& options);
    void restyleFast(report::Report& report);

    // A band printed (in text mode handed to the text printer first, at its width and with
    // the flags textBand gives).
    void print(std::string_view band);
    virtual framework::TextBand textBand(std::string_view band) const;
    // A statement's rows: a failure goes to the stop dialog and gives no rows.
    std::vector<Row> rowsOrStop(const std::string& sql);
    // The fund deductions a statement gives (name, deduction, base); a failure shows the
    // driver's text and ends the run before anything prints (2).
    std::vector<Deduction> deductionsOrEnd(const std::string& sql);

    // The position line: the quantity's font by its length, the name's first line, the bold
    // column; then the continuation lines (the rest of the name, the second name, the index,
    // the description) and the KOL entry. The printout sets its own cells before.
    void setQuantity(const std::string& text);
    // One other component of the tax base (a row of nazwa, ilosc, cena_netto, cena_brutto,
    // kod_vat, wartosc_netto, wartosc_brutto) as a position line of its own: its name (40
    // characters), quantity, its net price as both prices, no discount, its VAT code and net
    // value as they stand, and the VAT and gross in złoty given, into the printout's controls
    // of those two; no continuation lines, no KOL entry.
    struct CostCells {
        std::string_view vat;
        std::string_view gross;
    };
    void printCostLine(std::int32_t lp, std::span<const std::string> cost, const Decimal& vat,
                       const Decimal& gross, const CostCells& cells);
    void printPosition(std::int32_t lp, double positionId, const PositionTexts& texts,
                       std::uint8_t drukujIKat, std::uint8_t kolumnaBold);
    void continuationLine(const std::string& text, bool bold);
    std::vector<std::string> wrapped(std::string_view text) const;
    std::vector<std::string> wrapped(std::string_view text, std::int32_t width) const;
    // The name's first line at the name's width and the rest at the continuation width.
    std::vector<std::string> wrappedName(std::string_view name) const;
    std::int32_t continuationWidth() const;

    // The closing lists.
    void classifierBlock(std::string_view polaDodatkowe);
    void warehouseDocuments();
    void orderNumbers(std::uint8_t drukujSpecZamKli);
    // The orders settled by another document (a correction lists those of the corrected one).
    void orderNumbers(std::uint8_t drukujSpecZamKli, double document);
    void quantitySpecification();
    void serialCodes(std::uint8_t drukujIKat);

    framework::printout::InvoiceLayoutOptions layoutOptions(
        std::string_view marginesGorny, std::span<const std::string_view> shadedBoxes) const;

    const InvoiceTraits& traits_;
    double argument_;
    double id_ = 0;  // the trade document
    std::vector<framework::KolEntry> kol_;
    framework::printout::InvoiceLayoutOptions layout_;
};

}  // namespace qv::farmer_eu_invoices
