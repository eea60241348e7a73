#pragma once
// The header band of the farmer's VAT-RR printouts (the invoice and its correction): place and
// dates at the top right, the title in its frame with the copy caption under it, the farmer's
// frame on the left and the company's on the right, the farmer's identity document under his
// frame, payment beside it, bank and account across the page. The two layouts name some
// controls differently; the names are passed.

#include <cstdint>
#include <vector>

#include "platform/runtime/report/layout.h"

namespace qv::farmer_eu_invoices {

struct FarmerHeaderNames {
    const char* dateOfPurchaseCaption;  // the caption "Data zakupu:"
    const char* placePicture;           // DOKHRAP:MIEJSCE
    const char* farmerHeading;          // "Sprzedawca - rolnik ryczałtowy"
    const char* farmerStreet;
    const char* farmerNipCaption;  // "NIP/PESEL:"
    const char* farmerNip;
    const char* identityDocument;
    const char* identityIssuer;
    const char* companyHeading;  // "Nabywca"
    const char* companyStreet;
    const char* companyNipCaption;  // "NIP: "
    const char* paymentCaption;     // "Sposób zapłaty:"
    const char* bankCaption;
    const char* bank;
    const char* accountCaption;
    // The correction's narrower fields: place 25, towns 40, NIP 25, REGON 20, payment 20.
    bool narrow = false;
};

// DANENAGLOWKOWE for a table `width` wide.
report::Band farmerHeaderBand(std::int32_t width, const FarmerHeaderNames& names);

// The farmer's flat-rate statement at the foot of the DOZAPLATY band (STRING140 to STRING142),
// across a table `width` wide.
std::vector<report::Control> farmerStatement(std::int32_t width);

}  // namespace qv::farmer_eu_invoices
