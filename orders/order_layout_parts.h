#pragma once
// What the layouts of the named offer and the fulfilment specification share, and the names
// their printouts change at run time. Both print one order on A4 portrait: FIRMA (the logo
// IMAGE1 and the growing header text NAGLOWEKFIRMOWY), NAGLOWEK_DOKUMENTU, the positions table
// (POZYCJE_ZAMOWIENIA_HEADER in the column box BOX3, POZYCJE_ZAMOWIENIA, POZYCJE_INDEKS,
// KOD_KRESKOWY), PODSUMOWANIE_STRONY (the rule LINE40; it ends its page), PODSUMOWANIE_RAPORTU
// (the totals in BOX2 and BOX4) or LINIA_KONCOWA (the rule LINE32), the serial-code
// specification (ZAMOWIENIA with its caption STRING54, KODY_EGZEMPLARZOWE framed by BOX5,
// BARDZODUZYTEKST), PODPISY and, at the foot of every page, PAGE_HEADER with the footer text
// STRING7.
//
// The price columns stand right of kNarrowTable, so that hiding them leaves a table of the
// caption box's narrow width. The vertical rules of each table band are LINE_<band letter><n>,
// n the column border counted from the left edge (0): H captions, P item line, I continuation
// and index lines, K barcode and description lines.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/runtime/report/layout.h"

namespace qv::orders::layout {

// The width of the positions table and of the bands under it.
inline constexpr std::int32_t kTable = 7268;
// The caption box's width when the prices are not printed: the columns left of it stay.
inline constexpr std::int32_t kNarrowTable = 4103;

// The column borders, the left edge 0 first and kTable last, and the first border right of
// kNarrowTable (where the price columns' rules begin).
struct TableGeometry {
    std::span<const std::int32_t> borders;
    int firstPriceBorder;
};

// The price columns of a table, left to right.
struct PriceColumns {
    int cena;      // price before discount
    int rabat;     // discount in percent
    int cenaJedn;  // unit price after discount
    int wartosc;   // value
};

// A quantity or unit column between the name and the prices: its caption in
// POZYCJE_ZAMOWIENIA_HEADER and its field in POZYCJE_ZAMOWIENIA.
struct TableColumn {
    int column;
    const char* captionUse;
    const char* caption;
    const char* field;
    const char* picture;
    report::Align align;
};

// The positions table: the number LP in column 0, the name POZZV:NAZWA in column 1 (captioned
// "L.p." and "Nazwa towaru lub usługi" over the index caption SINDEKS), the columns given, then
// the prices ("Cena bez rabatu", "Rabat" "(%)", "Cena jedn.", "Wartość", each but the discount
// over a NAPIS_NETTO_BRUTTO caption; the discount with its sign, two places, no grouping).
struct OrderTable {
    TableGeometry geometry;
    std::vector<TableColumn> columns;
    PriceColumns prices;
};

// NAGLOWEK_DOKUMENTU: the order's date after the date caption, the title NAGZAMOWIENIA, the
// customer's full name KON:NAZWA_PELNA (growing to hold its lines) after the customer caption,
// "Adres" SADRES, "NIP" KON:NIP, when asked "Numer zamówienia klienta" (STRING_NRZAMKLIENTA)
// with ZAMV:NR_ZAMOWIENIA_KLIENTA, "Termin realizacji (dostawy):" ZAMV:DATA_REALIZACJI and the
// currency line STRING42.
struct DocumentHeaderTexts {
    const char* dateCaption;
    const char* customerCaption;
    bool customerOrderNumber;
};

// The whole layout, without a title (the printout names the print job); the serial-code
// specification's caption as given.
report::Layout orderLayout(const OrderTable& table, const DocumentHeaderTexts& header,
                           std::string serialCodesCaption);

// The names a printout of these layouts changes when it opens.
struct OrderLayoutNames {
    std::vector<std::string> hiddenWithoutPrices;  // CENY 0
    std::vector<std::string> hiddenWithoutGross;   // BRUTTO 0
    std::vector<std::string> narrowedRules;        // take the caption box's width with CENY 0
    std::vector<std::string> shadedBoxes;          // lose their fill unless "DrukujTlo" is "Tak"
};

// Those of both printouts: the price captions, fields and rules with the currency line
// STRING42 hidden without prices; the gross fields of POZYCJE_INDEKS, "Wartość brutto" with
// SUMA_BRUTTO, the rule LINE_SUMA and BOX4 without gross prices; LINE40 and LINE32 narrowed;
// BOX3, BOX2, BOX4 and BOX5 shaded.
OrderLayoutNames orderLayoutNames(const TableGeometry& table);

}  // namespace qv::orders::layout
