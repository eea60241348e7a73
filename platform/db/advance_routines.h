#pragma once
// Server routines of the sales invoices' advance chains and totals, for the embedded database:
//   dbo.QF_Func_ZaplatyDoFakturyZalKon(document, second id, mode) → payment rows of an advance
//     chain, one layout for every mode (columns by position):
//       1 DATA_DOK       the trade document's issue day
//       2 NUMER_DOK      its number
//       3 NR_DOK_FIN     the financial document's number, blank when nothing was paid
//       4 KWOTA          received, base currency (negative for money paid back)
//       5 WARTOSC_DOK    the trade document's amount, base currency: the sum of its advance
//                        VAT rows (INTER_DOKH_VAT_FZAL, net + VAT) when it has them, else its
//                        gross value
//       6 DATA_DOK_FIN   the financial document's day, 0 when nothing was paid
//       7 NUMER_DOK_FIN  the financial document's number again (blank when nothing was paid)
//       8 KWOTA_WAL      received, in the document's currency
//       9 ID_DOK_FIN     the financial document's id, 0 when nothing was paid
//      10 WARTOSC_DOK_WAL the same amount in the document's currency
//     A payment is a financial document paying the trade document's settlement
//     (ROZRACHUNEK 'h' → INTER_FIN_ROZRACH → DOKUMENT_FINANSOWY), its amount as it settles
//     the document (INTER_FIN_ROZRACH.KWOTA, KWOTA_WAL); a cash or bank document that takes
//     money out (ZNAK -1, KW/BW) pays back and counts negative whatever its sign. A
//     trade document with no payment gives one row with the financial columns blank and 0.
//     Modes:
//       0 (document, advance link): the chain's documents before this one (ID_FZAL_ORG = the
//         link, a smaller id), each with what was received on it;
//       1 (document, advance link): the payments of the document itself;
//       2 (correction, corrected advance invoice): what was received on the corrected advance
//         invoice up to the correction's issue day;
//       3 (document, advance link): the advance invoices of the chain (TRYBREJESTRACJI 3)
//         other than the document, with their payments.
//     Rows come by issue day and id of the trade document, then by the payment's day and id.
//     Another mode is refused.
//   QF_PodajKwoteRabatuDokHandlowego(document, currency flag, 'Netto' or 'Brutto') → one row,
//     KWOTA_RABATU: the sum over the document's positions (returnable packaging apart) of the
//     value after discount less the value at the undiscounted price (the position's price times
//     its quantity in its own unit, rounded to the grosz), on the price basis given, in the
//     document's currency when the flag is 1; negative for a discount, positive for a mark-up.

namespace qv::db {

// Adds them to the routine registry; called by registerServerRoutines.
void registerAdvanceRoutines();

}  // namespace qv::db
