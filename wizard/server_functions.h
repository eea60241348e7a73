#pragma once
// The server functions only the wizard's statements call, for the embedded database:
//   dbo.QD_Func_PobierzCeneSprzedazy(article, price kind, 'Netto'|'Brutto') and
//   dbo.QD_Func_PobierzWaluteCenySprzedazy(article, price kind) → the article's price of that
//     kind (CENA_ARTYKULU) and its currency; 0 and empty when the article has none;
//   dbo.QF_Func_PodajSkrotJednostki(unit) → the unit's abbreviation (JEDNOSTKA.SKROT).
// The contractor's own names and prices are the database's (platform/db).

namespace qv::wizard {

// Adds them to the routine registry (once).
void registerWizardServerFunctions();

}  // namespace qv::wizard
