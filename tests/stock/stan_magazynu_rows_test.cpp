// The rows of the stock level report converted as they print: an article in a unit of factor
// 10 and in one without a factor, and the delivery rows of one article.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stock/stan_magazynu_rows.h"

namespace qv::stock {
namespace {

using Row = std::vector<std::string>;

// An article row of the statement: name, index, trade index, PKWiU, purchase price, VAT,
// stock, real value, unit, selling price and currency, contractor's price and currency,
// category, SWW/KU, barcode, second name, factor, id, PLU, weight unit, weight.
Row article(const std::string& factor) {
    return {"  Wiertarka", "K-100", "H-100", "28.24", "100.125", "23",        "25",  "2500",
            "opak",        "150",   "PLN",   "0",     "",        "Wiertarki", "S-1", "590",
            " z walizką ", factor,  "100",   "P1",    "kg",      "2.5"};
}

TEST(StanMagazynuRows, TheUnitsFactorDividesTheStockAndMultipliesThePrices) {
    const ArticleLine a = articleLine(article("10"), true, true);
    EXPECT_EQ(a.stanTekst, "2,5");
    EXPECT_EQ(a.cenaZakupu.toString(), "1001.25");
    EXPECT_EQ(a.cenaSprzedazy.toString(), "1500.00");
    EXPECT_EQ(a.wartoscZakupuE, Decimal::fromText("2503.125"));
    EXPECT_EQ(a.wartoscSprzedazy, Decimal(3750));
    EXPECT_EQ(a.wartoscZakupuR, Decimal(2500));  // as the history returns it
    // 2,5 kg a piece × 25 pieces.
    EXPECT_EQ(a.wagaTekst, "62.5 kg");
    // The wide name: both names without their outer blanks.
    EXPECT_EQ(a.nazwa, "Wiertarka z walizką");
    EXPECT_EQ(a.marza.rounded(2).toString(), "33.25");
    // A contractor's price of 0 gives margin 0.
    EXPECT_TRUE(a.marzaKontrahenta.isZero());

    // A unit without a factor counts as 1; without the wide name the name stays as it is.
    const ArticleLine b = articleLine(article("0"), false, false);
    EXPECT_EQ(b.stanTekst, "25");
    EXPECT_EQ(b.cenaZakupu.toString(), "100.13");
    EXPECT_EQ(b.nazwa, "  Wiertarka");
    EXPECT_EQ(b.przelicznik, Decimal(1));
}

TEST(StanMagazynuRows, DeliveryLinesKeepFlagZeroRowsInTheFunctionsOrder) {
    // id, flag, last correction id, number, its correction's number, day, quantity, issued,
    // (unused), net price, gross price.
    const std::vector<Row> rows = {
        {"1", "0", "0", "PZ 1/12/2026", "", "82522", "25", "5", "0", "100", "123"},
        {"2", "1", "0", "PZ 9/12/2026", "", "82523", "8", "8", "0", "90", "110.7"},
        {"3", "0", "7", "PZ 2/12/2026", "KPZ 1/12/2026", "82535", "10", "0", "0", "99.5", "122.39"},
    };
    const std::vector<DeliveryLine> net = deliveryLines(rows, true, Decimal(10));
    ASSERT_EQ(net.size(), 2u);
    EXPECT_EQ(net[0].opis, "PZ 1/12/2026 z dnia:05.12.2026");
    EXPECT_EQ(net[0].iloscTekst, "2");
    // The price follows the unit as the article's prices do; the value stays price × quantity
    // in the warehouse unit.
    EXPECT_EQ(net[0].cena.toString(), "1000.00");
    EXPECT_EQ(net[0].wartosc.toString(), "2000.00");
    EXPECT_EQ(net[1].opis, "PZ 2/12/2026 z dnia:18.12.2026(kor.KPZ 1/12/2026)");
    EXPECT_EQ(net[1].iloscTekst, "1");
    EXPECT_EQ(net[1].wartosc.toString(), "995.00");

    const std::vector<DeliveryLine> gross = deliveryLines(rows, false, Decimal(1));
    EXPECT_EQ(gross[1].cena.toString(), "122.39");
    EXPECT_EQ(gross[1].iloscTekst, "10");
    EXPECT_EQ(gross[1].wartosc.toString(), "1223.90");
}

}  // namespace
}  // namespace qv::stock
