#pragma once
// Server functions of the state of deliveries, for the embedded database:
//   QF_Func_RozchodyDostawArtykulow(mode, user id, day from, day to) → one row per receipt
//     position (A1_POZYCJA, RODZAJ_POZYCJI 'P', registration mode 0) on a document dated from
//     the first day to the second, both included, corrections included, in the order of the
//     positions' ids. The mode is the usage of ZAZNACZONE whose marks of the user count: 0 no
//     marks (every receipt), 1 the positions of the documents the user marked, 10 the positions
//     of the articles the user marked; any other mode gives no row. Columns:
//       id_pozycji     the position;
//       bylo           storage units delivered: a plain position its quantity, a correction the
//                      change against the position it corrects (0 when the quantity stays);
//       wydano         on a plain position, what registered issues (mode 0) dated up to the last
//                      day took from the delivery and from its corrections (the positions
//                      naming it in ID_POZ_ORYGINALNEJ); 0 on a correction;
//       zarezerwowano  the same taken by unregistered issues (mode 1), which hold the goods
//                      without issuing them; 0 on a correction;
//       numer_ost_kor  on a plain position, the document number of its last correction (mode 0)
//                      dated up to the last day; empty without one and on a correction;
//       cena_netto, cena_brutto  the position's report prices (A1_POZYCJA's CENA_NETTO_RAP or
//                      CENA_BRUTTO_RAP, by the price basis of the paired position's document,
//                      the other turned by the VAT rule of vat_routines.h) per storage unit, to
//                      the grosz;
//       wartosc        the net purchase value: round(round(quantity / converter, 4) × net price,
//                      2), on a gross document the net of round(… × gross price, 2); on a
//                      correction less the value of the position it corrects.

namespace qv::db {

// Adds it to the routine registry; called by registerServerRoutines.
void registerHistoryRoutines();

}  // namespace qv::db
