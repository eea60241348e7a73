#pragma once
// The rows of the stock level report as it prints them: an article row of the article
// statement converted into the chosen unit, with its weight, values and margins, and the
// delivery rows of one article turned into printed delivery lines. Pure conversions of the
// texts a statement returned.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/values/decimal.h"

namespace qv::stock {

// One article as its line prints.
struct ArticleLine {
    std::string nazwa;              // STRING(100); with the second name when no code prints
    std::string indeksKatalogowy;   // STRING(30)
    std::string indeksHandlowy;     // STRING(30)
    std::string pkwiu;              // STRING(20)
    Decimal cenaZakupu;             // purchase price of the record, × factor, 0.01
    std::string vat;                // STRING(5)
    Decimal stan;                   // stock ÷ factor, 0.0001
    Decimal wartoscZakupuR;         // purchase value at real prices, as returned
    std::string jednostka;          // STRING(20)
    Decimal cenaSprzedazy;          // × factor, 0.01
    std::string walutaSprzedazy;    // STRING(3)
    Decimal cenaKontrahenta;        // × factor, 0.01
    std::string walutaKontrahenta;  // STRING(3)
    std::string kategoria;          // CSTRING(200)
    std::string swwku;              // STRING(20)
    std::string kodKreskowy;        // STRING(20)
    std::string nazwa2;             // STRING(50)
    Decimal przelicznik;            // the unit's factor, 6 places; 1 when it has none
    double idArtykulu = 0;
    std::string plu;      // STRING(20)
    std::string jedWagi;  // STRING(10)
    Decimal waga;         // weight of one warehouse unit

    // Derived.
    std::string wagaTekst;     // STRING(10): the weight and its unit
    Decimal wartoscZakupuE;    // stock × purchase price
    Decimal wartoscSprzedazy;  // stock × selling price
    Decimal marza;             // margin on the selling price, percent
    Decimal marzaKontrahenta;  // margin on the contractor's price, percent
    std::string stanTekst;     // STRING(15): the stock with a decimal comma
};

// An article row (22 columns, as texts) converted. `wideName` joins the second name to the
// name (no code column prints); `margins` computes the two margins.
ArticleLine articleLine(const std::vector<std::string>& row, bool wideName, bool margins);

// A quantity as the report writes it: plain, trailing zeros dropped, a decimal comma.
std::string quantityText(const Decimal& quantity, std::size_t width);

// One delivery still holding stock, as its line prints.
struct DeliveryLine {
    std::string opis;        // STRING(60): number, date and the last correction
    std::string iloscTekst;  // STRING(14): the quantity in the chosen unit
    Decimal cena;            // the delivery's price in the chosen unit
    Decimal wartosc;         // price × quantity in the warehouse unit, 0.01
};

// The delivery rows of one article (columns by position: flag 2nd, last correction 3rd and
// 5th, number 4th, day 6th, quantity 7th, issued 8th, net price 10th, gross 11th), in the
// function's order; rows whose flag is not 0 are left out. `net` picks the net price.
std::vector<DeliveryLine> deliveryLines(const std::vector<std::vector<std::string>>& rows, bool net,
                                        const Decimal& przelicznik);

}  // namespace qv::stock
