#pragma once
// The printed layout of the pro-forma invoice and the order confirmation (203, 205): A4
// portrait, the company header, the document header (date, title, copy caption, seller and
// buyer side by side, bank, account, SWIFT, delivery date), the positions table in a captions
// box, the totals, the VAT summary, the amount due in figures and words, the serial codes, the
// remarks, the signature block and the page band at the foot of each page.
//
// Each column of the positions table owns the controls whose use names start with its tag
// (its captions, its currency cell under the captions, the rule at its left edge in every table
// band) and its field; the printout hides, moves and widens whole columns by them.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/runtime/report/layout.h"

namespace qv::orders {

const report::Layout& fakturaProFormaLayout();

namespace proforma {

// One column of the positions table: its tag (prefix of its captions, cell and rules), its
// left edge and width, and its field in the item line.
struct TableColumn {
    std::string_view tag;
    std::int32_t x;
    std::int32_t width;
    std::string_view field;
};

inline constexpr TableColumn kLp{"LP_", 0, 250, "LP"};
inline constexpr TableColumn kNazwa{"NAZWA_", 250, 1750, "TOWAR"};
inline constexpr TableColumn kSymbol{"SYMBOL_", 2000, 650, "SYMBOLPKWIU"};
inline constexpr TableColumn kIlosc{"ILOSC_", 2650, 550, "ILOSC"};
inline constexpr TableColumn kJedn{"JEDN_", 3200, 400, "JEDN"};
inline constexpr TableColumn kCenaBezRabatu{"CENABR_", 3600, 600, "CENANETTOBR"};
inline constexpr TableColumn kNarzut{"NARZUT_", 4200, 400, "NARZUT"};
inline constexpr TableColumn kCenaNetto{"CENA_", 4600, 600, "CENANETTO"};
inline constexpr TableColumn kNetto{"NETTO_", 5200, 650, "NETTO"};
inline constexpr TableColumn kStawka{"ST_", 5850, 250, "VATSTAWKA"};
inline constexpr TableColumn kKwota{"KWOTA_", 6100, 550, "VATKWOTA"};
inline constexpr TableColumn kBrutto{"BRUTTO_", 6650, 618, "BRUTTO"};

inline constexpr std::array<TableColumn, 12> kColumns{kLp,    kNazwa,         kSymbol, kIlosc,
                                                      kJedn,  kCenaBezRabatu, kNarzut, kCenaNetto,
                                                      kNetto, kStawka,        kKwota,  kBrutto};

// The bands of the positions table, whose controls belong to the columns.
inline constexpr std::array<std::string_view, 3> kTableBands{"NAGLOWEKPOZYCJI", "POZYCJE",
                                                             "SEKCJAIKAT"};

}  // namespace proforma
}  // namespace qv::orders
