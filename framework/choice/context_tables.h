#pragma once
// The launch-context tables. A launch context is the symbol with which the host names the menu
// place, list or document window a printout starts from (the ID_MENU of INTER_RAPORTMENU,
// KONTEKST of the report parameters while a report runs). Three lookups turn a symbol into
// something else, each with its own list of symbols: the place's menu path, its object code and
// the calling list's filter as one SQL condition.
//
// The lists write some places differently ("QD_HisMag" / "QD_HistMag", "QD_Produkcja" /
// "QD_PRODUKCJA", "QF_RAPKAS" / "QF_RapKas"); every written form is an exact key of its own
// list: symbols compare case-sensitively, trailing blanks not counting.

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::framework {

// What the menu path answers for a symbol that names no place of the menu.
inline constexpr std::string_view kWywolanieSystemowe = "*** Wywołanie systemowe ***";

// The menu path of the place, as text for the user (exported): empty for an empty symbol,
// kWywolanieSystemowe for a symbol the list of places does not hold.
std::string MIEJSCEWYWOLANIA(std::string_view context);

// The object code of the place (the ZAZNACZONE usage code of its records where it has one),
// handed to the Crystal runner and its user slots; 0 for a symbol without one.
std::int32_t KodKontekstuRaportu(std::string_view context);

// The calling list's filter as one SQL condition on the report's key expression (exported):
// `<key> in (select <list key> from <list table> a where <filter>)`, the filter being the
// list's FILTR with its record prefix turned into the alias "a." and FILTRSQL joined with
// " and " (a "+" in front of FILTRSQL is a marker and dropped). A list without filter and
// condition gives `<key> in (select <list key> from <list table> a)`: every record of the list.
// An empty text for a symbol that is not one of the 13 calling lists. Reads FILTR and FILTRSQL
// of the report parameters and the key expression (KLUCZ) of the calling thread's RAPORT
// buffer; changes nothing.
std::string FILTRBROWSERA(std::string_view context);

}  // namespace qv::framework
