#pragma once
// What the VAT invoice and the correcting invoice printouts share: one trade document of the
// DOKUMENT_HANDLOWY_RAP view per run, the Outlook-route tail addressed to the payer, text mode
// through the text-printing library with the text window's answer as the response, and the
// header steps both make (the payer's frame, the client numbers beside the buyer and payer
// captions, seller and buyer exchanged).

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/report/report_procedure.h"
#include "platform/temba/record_buffers.h"

namespace qv::invoices {

// The run's trade document (the DOKUMENT_HANDLOWY_RAP buffer).
inline temba::DOKUMENT_HANDLOWY_RAP& dok() {
    return temba::dokumentHandlowyRap();
}
// Postcode and town on one line.
std::string miasto(std::string_view kod, std::string_view miejscowosc);

class InvoicePrintout : public framework::ReportProcedure {
  protected:
    InvoicePrintout(std::uint8_t preview, double argument)
        : ReportProcedure(preview), argument_(argument) {}

    framework::ViewSpec viewSpec() const override;
    bool hasOutlookRoute() const override { return true; }
    framework::TextModePrinter* textModePrinter() override;
    bool takesTextViewResponse() const override { return true; }
    std::string outlookRecipient() override;

    // A statement through VAX; a failure goes to the stop dialog and gives false.
    virtual bool wykonaj(const std::string& sql) = 0;
    // A server function's value, clipped; a failure goes to the stop dialog.
    std::string funkcja(const std::string& sql);

    // The payer's frame: hidden (and the header band back to 3188) when the payer is the buyer
    // or the variant hides it; otherwise the payer's name, address, town and NIP (VAT UE for
    // the document kind "FUE", the REGON without a NIP) as valid on the issue date, and the
    // buyer and payer captions renamed.
    void blokPlatnika(std::string_view sygnatura, std::uint8_t ukryjPlatnika);
    // The client and bookkeeping numbers after the buyer's and the payer's captions.
    void identyfikatoryKlienta();
    // Seller and buyer change places.
    void zamianaSprzedawcyNabywcy();
    // The taxed-currency flag: 1 for a currency document with a position taxed above 0.
    void ustalWalutePodatku();

    double argument_;
    double id_ = 0;             // the trade document
    std::uint8_t zWaluta_ = 0;  // the taxed-currency flag
};

}  // namespace qv::invoices
