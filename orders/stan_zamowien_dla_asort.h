#pragma once
// Orders and reservations per article (208, "Sumaryczne stany zamówień i rezerwacji"): one line
// per article of the current warehouse (or of the calling list's article set) with its stock,
// what suppliers will still deliver and customers will still collect, what is reserved and
// still to reserve, and the forecast stock; the totals last.

#include <cstdint>
#include <string>

#include "platform/runtime/report/layout.h"

namespace qv::orders {

// Exported entry: preview 1 = the preview was asked for; the response in GLOBALRESPONSE.
void Stan_zamowien_dla_asort(std::uint8_t preview);

// The article set of the current warehouse when the calling list hands none: the articles of
// the quantity analysis of orders, services left out.
std::string stanZamowienDefaultSet(std::int32_t idMagazynu);

// The second field printed under each name, chosen by the sort order: its column and caption.
struct SecondField {
    std::string column;
    std::string caption;
};
SecondField stanZamowienSecondField(const std::string& order);

// The grouped statement of the article set in FILTRSQL, sorted by ORDER.
std::string stanZamowienStatement(const std::string& filtrSql, const std::string& order);

// The printed layout: heading, column captions in BOX3 (the second field's caption
// DRUGIE_POLE under the name's), one line per article, the second field's line, the page-break
// rule, the totals in BOX2, the page band with the footer STRING7.
const report::Layout& stanZamowienLayout();

}  // namespace qv::orders
