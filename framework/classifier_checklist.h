#pragma once
// The classifier-column checklist of the document printouts' option windows: the list on which
// the user picks the classifier columns of a document kind to print as additional fields. The
// choice lives in the variant parameter PolaDodatkowe, ten characters, character k for column k
// ("1" printed, anything else not).
//
// Every option window that offers the checklist uses these functions on its own list control
// and its own PolaDodatkowe: most flip a row on the list's double click or Space
// (alertClassifierToggleKeys, isClassifierToggleKey), the order window when the list is accepted.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/windows/window.h"

namespace qv::framework {

inline constexpr std::string_view kPolaDodatkoweKey = "PolaDodatkowe";
// Whether the chosen fields print before (0) or after (1) the positions.
inline constexpr std::string_view kPrzedPoPozycjachKey = "PrzedPoPozycjach";
inline constexpr std::size_t kPolaDodatkoweLength = 10;
// The two icons of a row: 1 not chosen, 2 chosen.
inline constexpr std::string_view kClassifierIconOff = "~boxoff.ico";
inline constexpr std::string_view kClassifierIconOn = "~boxon.ico";
// A row's caption is shown in this many characters.
inline constexpr std::size_t kClassifierCaptionShown = 49;

// PolaDodatkowe as a variant holds it, made ten characters: blanks where it holds none.
std::string polaDodatkoweOf(std::string_view saved);

// Sets the list up as a checklist: one column with the icon before the caption.
void setUpClassifierChecklist(win::Control& list);

// Fills the list with the document kind's classifier columns in use, from the data library's
// queue GLO:KOL_KLASYFIKATOROW, k = 1, 2, ... until the kind has no column k. A row shows the
// column's caption, icon 2 when character k of polaDodatkowe is "1" (else icon 1), and keeps k.
// A column not in use gets no row, so its character is never changed.
void fillClassifierColumns(win::Control& list, std::string_view kind,
                           std::string_view polaDodatkowe);

// Flips the list's current row: its icon, and character k of polaDodatkowe ("1" chosen, "0"
// not); the other characters stay as they are. False when the list has no current row.
bool toggleClassifierColumn(win::Control& list, std::string& polaDodatkowe);

// The column number a row keeps; 0 for a row that is not a checklist row.
std::int32_t classifierColumnOf(const win::Row& row);

// The keys that flip a row: the double click and Space, alerted on the list.
void alertClassifierToggleKeys(win::Window& window, int list);
bool isClassifierToggleKey(const win::Event& event, int list);

}  // namespace qv::framework
