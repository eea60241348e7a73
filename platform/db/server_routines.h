#pragma once
// The database's own routines that this library calls, for the embedded database:
//   dbo.QZ_Func_CzyZaznaczony(usage, user id, id) → number of marks of the id in
//     ZAZNACZONE under that usage and user (above 0 when marked);
//   dbo.QF_Func_AdresKontrahenta(contractor id, day number) → one row: ID_KONTRAHENTA,
//     NAZWA_PELNA, NIP, SYM_KRAJU, KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL, WOJEWODZTWO
//     of the latest ADRESY_KONTRAHENTA row valid on the date, else of KONTRAHENT itself;
//     no row for a contractor that does not exist;
//   dbo.QF_Func_RachunekWirtualnyKontr(contractor id, company account id) → the contractor's
//     virtual account for that company account (RACHUNEK_WIRTUALNY_KONTRAHENTA), empty when
//     there is none;
//   dbo.QF_Func_PobierzKodKresArt(article id, unit) → the article's barcode (ARTYKUL.KOD_KRESKOWY)
//     when the unit is the article's own unit, else (and for an unknown article) empty;
//   dbo.QF_Func_PodajCeneKGO(warehouse position id, 'Netto' or 'Brutto') → the waste-management
//     cost of one unit of the position: ARTYKUL.CENA_KGO times the position's PRZELICZNIK, with
//     'Brutto' also times (100 + the position's VAT rate) / 100, each rounded to 0.01; 0 when
//     there is none;
//   dbo.QF_Func_PodajNrSeriiDateWaznosciPozRozch(issue position id, receipt position id) → rows
//     NR_SERII, DATA_WAZNOSCI (day number, 0 for none), ILOSC (in the position's unit): the lot
//     recorded on the issue position, or on the receipt position when the issue id is 0; no row
//     when the position records neither a serial number nor an expiry day.
// Their arguments are int, as the server declares them: a real is truncated, a text must be
// a whole number, and a value past int is the server's arithmetic overflow.

namespace qv::db {

// Adds them to the routine registry (once; later calls do nothing). Every SQLite
// connection calls it when it opens.
void registerServerRoutines();

}  // namespace qv::db
