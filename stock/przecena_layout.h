#pragma once
// The printed layout of the price-change protocol and the names of the controls the protocol
// changes or fills.

#include <string_view>

#include "platform/runtime/report/layout.h"

namespace qv::stock {

namespace przecena_controls {
// The column-header box, shaded only with the user's "DrukujTlo".
inline constexpr std::string_view kHeaderBox = "BOX1";
// The identifier's caption in the column header, and the identifier under each article.
inline constexpr std::string_view kIdentifierCaption = "STRINGID";
inline constexpr std::string_view kIdentifier = "IDENT";
// The captions that say "netto" or "brutto".
inline constexpr std::string_view kPriceBefore = "STRING_CENY_PRZED";
inline constexpr std::string_view kPriceAfter = "STRING_CENY_PO";
inline constexpr std::string_view kValueBefore = "STRING_WARTOSC_PRZED";
inline constexpr std::string_view kValueAfter = "STRING_WARTOSC_PO";
inline constexpr std::string_view kDifferenceKind = "STRING_ROZNICA_RODZAJ";
// The title and the warehouse text.
inline constexpr std::string_view kTitle = "NAGLOWEK";
inline constexpr std::string_view kWarehouse = "MAGAZYN";
inline constexpr std::string_view kToday = "DZIS";
// The article line's texts: the prices, values and difference of a single price list.
inline constexpr std::string_view kOldPrice = "S_CENA_TXT";
inline constexpr std::string_view kNewPrice = "N_CENA_TXT";
inline constexpr std::string_view kOldValue = "S_WARTOSC_TXT";
inline constexpr std::string_view kNewValue = "N_WARTOSC_TXT";
inline constexpr std::string_view kDifference = "ROZNICA_TXT";
inline constexpr std::string_view kCurrency = "WALUTA_TXT";
// The footer text.
inline constexpr std::string_view kFooterText = "GLO:WYDRUKOWANOZPROGRAMU";
}  // namespace przecena_controls

const report::Layout& przecenaLayout();

}  // namespace qv::stock
