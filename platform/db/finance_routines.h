#pragma once
// The payment order's procedures, for the embedded database. Called as "call name(arguments)":
//   QF_PodajRozrachunkiDoPrzelewu(user, count): the count-th (from 1) of the settlements the
//     user has marked (ZAZNACZONE usage 5), by settlement id: its kind, remaining amount,
//     currency, remaining amount in currency, document number and id. No row when there is no
//     such mark.
//   QF_DodajDokumentFinansowyPP(company, bank account, type, settlement, user, amount, amount in
//     currency, rate, currency, title): a new financial document of the type for the
//     settlement's payer, with both amounts, the currency (SYM_WAL) and its rate (KURS), dated
//     the server's day, numbered from NUMERACJA per company, type and year ("BP 7/2025"),
//     naming the payer's first bank account, with its link to the settlement for the amount
//     (INTER_FIN_ROZRACH); returns the new document's id. An account or type of
//     another company, a settlement that does not exist and a zero amount are refused with a
//     text of their own.

namespace qv::db {

void registerFinanceRoutines();

}  // namespace qv::db
