#pragma once
// The bands the two correction layouts (the VAT-RR correction and the WNT correction) share,
// for a table 7400 wide: the block's heading line, the correction's value per rate under the
// right half of the table, and the serial codes' entry line. Where the two word a heading
// differently, the words are passed.

#include <array>
#include <string_view>

#include "platform/runtime/report/layout.h"

namespace qv::farmer_eu_invoices {

// NAGLOWEKKOREKTY: one caption line STRING1:2 ("Przed korektą", "Po korekcie", …).
report::Band correctionHeadingBand();

// NAGLOWEKVAT ("Wartość korekty" and the framed headings: rate, "Wartość netto", VAT,
// "Wartość brutto"), SEKCJAVAT (VAT_STAWKA, VAT_NETTO, VAT_VAT, VAT_BRUTTO) and PODSUMOWANIEVAT
// ("OGÓŁEM" with SUMA_VATNETTO:2, SUMA_VAT_VAT:2, SUMA_VATBRUTTO:2), in that order.
std::array<report::Band, 3> correctionVatBands(std::string_view rateHeading,
                                               std::string_view vatHeading);

// KODY_EGZEMPLARZOWE: the framed entry number LP:1, KOL:INDEKS and KOL:NAZWART.
report::Band correctionSerialCodesBand();

}  // namespace qv::farmer_eu_invoices
