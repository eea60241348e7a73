#pragma once
// The bands the named offer and the fulfilment specification lay out alike, beside those
// every order document shares (order_layout_parts.h): the document header, the positions table
// and the totals. Their tables keep the number, name, quantity and unit columns left of the
// narrowed caption box's width (4103), and the four price columns (price before discount,
// discount, unit price after discount, value) right of it, so that CENY 0 leaves a closed
// table. Names follow the core's rules: controls that CENY 0 hides start with CENA_, those
// that BRUTTO 0 hides with BRUTTO_; fields show the view's values by binding.

#include <cstdint>
#include <string>
#include <vector>

#include "orders/order_layout_parts.h"
#include "platform/runtime/report/layout.h"

namespace qv::orders::offer {

// The caption box's width without prices, where the price columns start.
inline constexpr std::int32_t kNarrowTable = 4103;

// A column between the name and the prices: its caption, its field in the item line and the
// field's picture.
struct PlainColumn {
    parts::Column at;
    const char* captionUse;
    const char* caption;
    const char* field;
    const char* picture;
    report::Align align = report::Align::Right;
};

// The table: the name column's width (the rest of the plain columns follow it) and the
// columns after the name.
struct OfferTable {
    std::int32_t nameWidth;
    std::vector<PlainColumn> columns;
};

// NAGLOWEK_DOKUMENTU: the date after `dnia`, the title NAGZAMOWIENIA, the customer after
// `customer` (KON:NAZWA_PELNA, growing), "Adres" SADRES, "NIP" KON:NIP, when asked "Numer
// zamówienia klienta" with ZAMV:NR_ZAMOWIENIA_KLIENTA, "Termin realizacji (dostawy):" with
// ZAMV:DATA_REALIZACJI, and the currency line STRING42.
struct HeaderTexts {
    const char* dnia;
    const char* customer;
    bool clientOrderNumber;
};

// The whole layout: the shared bands, the header and table as given, the serial codes' caption
// STRING54 in `serialCaption`'s font, and the page band with the footer text STRING7.
report::Layout offerLayout(const OfferTable& table, const HeaderTexts& header,
                           const report::Font& serialCaption);

}  // namespace qv::orders::offer
