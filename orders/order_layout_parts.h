#pragma once
// The bands every order document layout has in the same form: the company header with the
// logo, the classifier band, the closing rules, the serial-code bands, the signatures and the
// page band at the foot of each page. A layout takes them from here and declares only its own
// header and table bands. Control names are those of order_printout.h's `order_controls`.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/report/layout.h"

namespace qv::orders::parts {

// The detail area of the order documents (A4 portrait), thousandths of an inch.
inline constexpr std::int32_t kLeft = 500;
inline constexpr std::int32_t kTop = 400;
inline constexpr std::int32_t kWidth = 7268;
inline constexpr std::int32_t kBodyHeight = 10500;

// One column of a table: its left edge and width.
struct Column {
    std::int32_t x;
    std::int32_t width;
    constexpr std::int32_t right() const { return x + width; }
};

// A cell of a column, padded on both sides.
report::Rect cell(Column column, std::int32_t y, std::int32_t height);
// The vertical rules at the given edges, named <prefix><n> (n from 1), down the band's height.
std::vector<report::Control> columnRules(const std::string& prefix,
                                         const std::vector<std::int32_t>& edges,
                                         std::int32_t height);
// The controls followed by more controls.
std::vector<report::Control> with(std::vector<report::Control> controls,
                                  std::vector<report::Control> more);

// A column caption of the table: bold, centred in the column, at `y` in the caption band.
report::Caption heading(const char* use, Column column, std::int32_t y, const char* text);
// The "netto" / "netto / brutto" caption (NAPIS_NETTO_BRUTTO) under a price column's caption.
report::String netGross(const char* use, Column column);
// An amount of the table, right-aligned in the column, showing the value of that name.
report::String amount(const char* use, Column column, const char* value, std::int32_t y = 10,
                      const char* picture = nullptr);

// FIRMA: the logo IMAGE1 (hidden until a logo is shown) and the header text NAGLOWEKFIRMOWY.
report::Band firma();
// POLADODATKOWE: empty; the classifier lines are laid out into it when it prints.
report::Band polaDodatkowe();
// PODSUMOWANIE_STRONY: the rule LINE40 under the table at a forced break; ends the page.
report::Band podsumowanieStrony();
// LINIA_KONCOWA: the rule LINE32 closing the table without totals.
report::Band liniaKoncowa();
// ZAMOWIENIA: the serial codes' heading STRING54 (bold italic).
report::Band zamowienia();
// KODY_EGZEMPLARZOWE: the frame BOX_KODY with the entry's number (value LP), KOL:INDEKS,
// KOL:NAZWART.
report::Band kodyEgzemplarzowe();
// BARDZODUZYTEKST: the codes DUZYTEKST, growing to hold them.
report::Band bardzoDuzyTekst();
// PODPISY: the remarks ZAMV:UWAGI, SPORZADZIL and "Pieczęć i podpisy".
report::Band podpisy();
// PAGE_HEADER at the foot of each page: "Strona", the page number, the page-of-pages text
// CPCSPGOFPGSTR, a rule and the footer text `footer` (a value name), then `more`.
report::Band pageHeader(const std::string& footer, std::vector<report::Control> more = {});

}  // namespace qv::orders::parts
