#pragma once
// The server functions of a contractor's own names and prices, for the embedded database:
//   dbo.QD_Func_PobierzNazweArtykuluIndywidualna(article, contractor, group, 0) and
//   dbo.QD_Func_PobierzIndeksArtykuluIndywidualny(...) → the article's name or catalogue index
//     in the contractor's own price list (CENNIK_KONTRAHENTA, sale side), else in the price list
//     of the contractor's group (CENNIK_INDYWIDUALNY), else the article's own;
//   dbo.QD_Func_PobierzCenaKontrahenta(article, contractor, group, category, 'Netto'|'Brutto')
//     → the net price of those lists, else the article's price of the first price kind; gross
//     at the article's sale VAT rate, rounded to the grosz;
//   dbo.QD_Func_PobierzWaluteCenyKontrahenta(article, contractor, group, category, 0) → the
//     currency of that price ("PLN" for the price lists, which are in złoty).
// A NULL id counts as 0.

#include <optional>
#include <string>

#include "platform/db/routines.h"

namespace qv::db {

// Adds them to the routine registry; called by registerServerRoutines.
void registerContractorPriceRoutines();

namespace detail {
// An id argument as a plain number for a statement; NULL counts as 0.
std::string idOrZero(const Value& value);
// The first column of the first row of a statement, or nothing (no row, or NULL).
std::optional<std::string> firstText(Connection& db, const std::string& sql);
// Whether a price-variant argument asks for gross prices ('Brutto', case ignored).
bool asksGross(const Value& value);
}  // namespace detail

}  // namespace qv::db
