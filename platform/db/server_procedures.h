#pragma once
// The database's own procedures for changes to card records (contractors), for the embedded
// database. Called as "call name(arguments)":
//   QF_ZmienKlasyfikacje(company, contractor, classification, user, usage) and
//   QF_ZmienGrupeCenowa(company, contractor, price group, user, usage): move the contractor of
//     the company, or with usage 120 every contractor of the company the user has marked under
//     that usage, into the classification (KONTRAHENT.ID_KLASYFIKACJI) or the price group
//     (KONTRAHENT.ID_GRUPY). A classification or group that the company lacks is refused.
//   QFW_KartotekaZapisSkasuj('kontrahent', contractor, user): deletes the contractor with its
//     addresses, contact persons and bank accounts. Refused with "Lock: ..." while another user
//     holds the record (SEMAFOR above 0 and not the user), and with the server's reference
//     error while documents, settlements, orders or price lists name it.
//   QFW_KartotekaSemaforPoloz('kontrahent', contractor, user): releases the user's hold on the
//     record (SEMAFOR back to 0); another user's hold stays.
//   QF_ZapiszDoLogu(company, 0, user, record, table name, action, description, kind): one row
//     of the audit table DZIENNIK_ZMIAN, stamped with the server's day and time.
//   QD_Faktura_Pre(document, company, warehouse, issue day, user): a receipt (type "PR") printed
//     as an invoice for the first time takes the next number of the company's "FV" series in the
//     month of the issue day ("FV n/mm/yyyy"), keeps its receipt number in NUMER_PARAGONU and
//     gets the issue day; a receipt with its invoice number and any other document stay as they
//     are. Returns the row's NUMER, MIEJSCE, NUMER_PARAGONU. A document that does not exist or
//     belongs to another company, and a receipt without a number of its own, are refused.
//   QZ_NadajNumerParagonu(document): a document that is not a receipt and has no receipt number
//     gets the next number of its company's "PR" series in the month of its issue day ("PR
//     n/mm/yyyy", after the highest such number held as a document number or a receipt number)
//     in NUMER_PARAGONU; any other document stays as it is. Returns nothing. A document that
//     does not exist, or has no issue date, is refused.
// Ids are int, as the server declares them; a failure is the driver's error with its text.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/routines.h"

namespace qv::db {

// Adds them to the routine registry; registerServerRoutines calls it.
void registerServerProcedures();

namespace detail {
// An argument the server declares int: a real is truncated, a text must be a whole number, and
// a value past int is the server's arithmetic overflow (thrown as std::runtime_error).
std::int32_t intArgument(const Value& value);
// The same as a plain number for a statement.
std::string number(const Value& value);
// A text as an SQL literal, apostrophes doubled; NULL stays NULL.
std::string literal(const Value& value);
// Runs a statement of a routine called once per row: the text is SQLite's own, with ?1, ?2 …
// where the values go; the embedded connection prepares it once and binds every call's values.
std::unique_ptr<Cursor> runBound(Connection& db, std::string_view sql,
                                 const std::vector<Value>& values);
}  // namespace detail

}  // namespace qv::db
