#pragma once
// The order history of an article (209, "Historia zamówień dla asortymentu "): every order
// position of the article handed over in ID_LONG, in the current warehouse, customer orders
// ("-") and orders to suppliers ("+") together, and a summary that sets the article's stock
// against the open supplier and customer quantities and gives the forecast stock.

#include <cstdint>
#include <string>

#include "platform/runtime/report/layout.h"
#include "platform/runtime/values/decimal.h"

namespace qv::orders {

// Exported entry: preview 1 = the preview was asked for; the response in GLOBALRESPONSE.
void Historia_zamowien(std::uint8_t preview);

// The condition of the article's rows in the warehouse when the calling list hands none.
std::string historiaZamowienDefaultCondition(std::int32_t idMagazynu, double idArtykulu);
// The condition the count and the rows are read with: FILTRSQL, and the user's orders access
// condition (on the alias "a" of the orders) through the order each row belongs to.
std::string historiaZamowienCondition(const std::string& filtrSql, const std::string& access);

// The summary: the stock, what suppliers were ordered and have delivered, what customers
// ordered and were given, and the forecast (stock + open supplier quantity - open customer
// quantity).
struct HistoriaSums {
    Decimal stan;
    Decimal dostawcyZamowiono, dostawcyZrealizowano;
    Decimal odbiorcyZamowiono, odbiorcyZrealizowano;
    Decimal doRezerwacji, zarezerwowano;
    Decimal prognoza() const {
        return (dostawcyZamowiono - dostawcyZrealizowano) + stan -
               (odbiorcyZamowiono - odbiorcyZrealizowano);
    }
};

// The printed layout: heading with the article, column captions in BOX3, one line per
// position with its sign ZNAK before the ordered quantity, the page-break rule, the closing
// rule, the summary in BOX4, the page band with the footer STRING7.
const report::Layout& historiaZamowienLayout();

}  // namespace qv::orders
