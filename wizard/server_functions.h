#pragma once
// The server functions the wizard's statements call, for the embedded database:
//   dbo.QD_Func_PobierzNazweArtykuluIndywidualna(article, contractor, group, 0) and
//   dbo.QD_Func_PobierzIndeksArtykuluIndywidualny(...) → the article's name or catalogue index
//     in the contractor's own price list (CENNIK_KONTRAHENTA, sale side), else in the price list
//     of the contractor's group (CENNIK_INDYWIDUALNY), else the article's own;
//   dbo.QD_Func_PobierzCenaKontrahenta(article, contractor, group, category, 'Netto'|'Brutto')
//     → the net price of those lists, else the article's price of the first price kind; gross
//     at the article's sale VAT rate, rounded to the grosz;
//   dbo.QD_Func_PobierzWaluteCenyKontrahenta(article, contractor, group, category, 0) → the
//     currency of that price ("PLN" for the price lists, which are in złoty);
//   dbo.QD_Func_PobierzCeneSprzedazy(article, price kind, 'Netto'|'Brutto') and
//   dbo.QD_Func_PobierzWaluteCenySprzedazy(article, price kind) → the article's price of that
//     kind (CENA_ARTYKULU) and its currency; 0 and empty when the article has none;
//   dbo.QF_Func_PodajSkrotJednostki(unit) → the unit's abbreviation (JEDNOSTKA.SKROT).

namespace qv::wizard {

// Adds them to the routine registry (once).
void registerWizardServerFunctions();

}  // namespace qv::wizard
