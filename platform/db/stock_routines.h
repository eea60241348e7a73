#pragma once
// Server functions of the stock level report, for the embedded database:
//   dbo.QF_Func_PodajNazweDrzewiastaArt(article id, 0) → text: the article's category of the
//     multi-level tree (ARTYKUL.ID_KATEGORII_TREE) as the path of the category names from the
//     root down to it, joined by " / " ("Asortyment spożywczy / Napoje / Soki"); empty for an
//     article without a tree category or an unknown article. The second argument is taken and
//     not used.
//   dbo.QF_Func_RozchodyDostaw(article id, day number) → one row per receipt position of the
//     article in its own warehouse (ARTYKUL.ID_MAGAZYNU) on a document of that day or before,
//     in the order of the documents' days and the positions' ids. Columns by position:
//      1 ID_POZ_DOK_MAG  the receipt position;
//      2 FLAGA           0 a delivery that still holds stock on the day; 1 a delivery used up
//                        (nothing left of it); 2 a correction position (a quantity or price
//                        correction of a delivery, not a delivery of its own);
//      3 ID_OST_KOREKTY  the warehouse document of the delivery's last correction up to the
//                        day, 0 without one;
//      4 NUMER           the delivery's document number;
//      5 NUMER_OST_KOREKTY the last correction's document number, empty without one;
//      6 DATA            the delivery's document day;
//      7 ILOSC           the quantity received (storage units);
//      8 WYDANO          the quantity issued from it by documents of that day or before
//                        (TABELA_POWIAZAN_POZYCJI);
//      9 WARTOSC_NETTO   the quantity received at its purchase price, to the grosz;
//     10 CENA_NETTO      its purchase price per storage unit (CENA_ZAKUPU);
//     11 CENA_BRUTTO     the same with the position's VAT rate, to the grosz.

namespace qv::db {

// Adds them to the routine registry; called by registerServerRoutines.
void registerStockRoutines();

// The one statement a call of dbo.QF_Func_RozchodyDostaw runs, in SQLite's own dialect (?1 the
// article, ?2 the day): the receipt positions of the article in its warehouse up to the day with
// the positions that correct one, and what was issued from each.
extern const char* const kRozchodyDostawStatement;

}  // namespace qv::db
