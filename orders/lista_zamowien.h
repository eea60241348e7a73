#pragma once
// The order list (206, "Rejestr zamówień"): one line per order of the calling order list, or of
// the current warehouse and date range when started from the document registers ("REJ_DOK"),
// with the position count, net and gross value and advance payments, and their totals.

#include <cstdint>
#include <string>

#include "platform/runtime/report/layout.h"

namespace qv::orders {

// Exported entry: preview 1 = the preview was asked for; the response in GLOBALRESPONSE.
void Lista_zamowien_rap(std::uint8_t preview);

// A list condition that names an article ("A.ID_ARTYKULU" in any case) lists the orders with a
// position of that article: the condition before the first "AND" (its first 50 characters, the
// first character made "P") moves into a subquery on the positions, and the rest of the
// condition stays in front ("A.ID_ARTYKULU=12 AND A.ID_MAGAZYNU=1" becomes "A.ID_MAGAZYNU=1 AND
// A.ID_ZAMOWIENIA in (select P.id_zamowienia from pozycja_zamowienia p where P.ID_ARTYKULU=12
// )"). A condition without "AND" is an article condition alone and becomes the subquery alone.
// Any other condition comes back as it is.
std::string listConditionForArticle(const std::string& filtrSql);

// The sort order of the list from the calling list's ORDER: "1" the warehouse and issue date,
// "3" the warehouse and due date, any other number (or a blank) the warehouse and number. Any
// other text of letters, digits, "_", ".", "," and blanks is the list's own SQL order; a text
// with any other character is not put into SQL and the list sorts by number.
std::string listSortOrder(const std::string& order);

// The printed layout: heading, column captions in BOX3, one line per order, the page-break
// rule, the totals in BOX2 or the closing rule, the page band with the footer.
const report::Layout& listaZamowienLayout();

}  // namespace qv::orders
