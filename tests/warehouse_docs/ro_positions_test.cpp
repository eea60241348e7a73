// The packaging settlement's arithmetic worked by hand: receipt positions valued negative at
// positive prices, the discounts of the document's prices, the catalogue price, the purchase
// prices by delivery, its own unit conversion (the sales unit through the rounded ratio of the
// factors), and the packaging texts. The VAT comes from the rate table of the demo database.

#include <gtest/gtest.h>

#include "platform/db/result_channel.h"
#include "tests/warehouse_docs/demo_fixture.h"
#include "warehouse_docs/ro_positions.h"

namespace qv::warehouse_docs {
namespace {

// Checks how one position row turns into printed quantity, price and values, and how packaging
// amounts turn into text. base() supplies a row that a test changes field by field, and rules()
// supplies the pricing and unit choice. Both go to valuePackagingPosition with the VAT source from
// obliczVat(), and the result is compared with amounts written as decimal text. The valuation
// tests need the fixture's database connection; the text test runs without it.
Decimal d(const char* text) {
    return Decimal::fromText(text);
}

// 100,00 net (123,00 gross) a piece, three pieces, discounts of -10 % and -5 %.
PositionRow base() {
    return PositionRow{d("100.00"), d("123.00"), d("3"), d("1"), d("-10"),
                       d("-5"),     "23",        "R",    d("2"), std::nullopt};
}

// With the defaults a case differs from plain document units without delivery lines by what it
// names. The unit choice and the delivery flag stand in the opposite order in ValuationRules, so
// the braces below swap them.
ValuationRules rules(Wycena wycena, Jednostki jednostki = Jednostki::Dokumentu,
                     bool poPozycjach = false) {
    return {wycena, poPozycjach, jednostki, false, "WZ"};
}

// The expected amounts stay text until the loop converts them with d(). A case that leaves
// jednostka null expects the result to carry no unit name at all.
struct Case {
    const char* name;
    ValuationRules rules;
    PositionRow row;
    std::optional<OtherUnit> unit;
    const char* ilosc;
    const char* cenaNetto;
    const char* wartoscNetto;
    const char* wartoscBrutto;
    const char* jednostka = nullptr;
};

class RoPositionsTest : public ::testing::Test {
  protected:
    void SetUp() override { db::setCurrentConnection(testing::demoDatabase()); }
};

TEST_F(RoPositionsTest, TableOfPricingsUnitsAndSigns) {
    PositionRow receipt = base();
    receipt.cena1 = d("10.00");
    receipt.cena2 = d("12.30");
    receipt.ilosc = d("2");
    receipt.rabat = Decimal(0);
    receipt.rabat2 = Decimal(0);
    receipt.rodzajPozycji = std::string(1, 'P');
    PositionRow boxes = base();  // 12 pieces in boxes of 6, the sales unit a pack of 4
    boxes.ilosc = d("12");
    boxes.przelicznik = d("6");
    boxes.rabat = Decimal(0);
    boxes.rabat2 = Decimal(0);
    PositionRow delivered = base();
    // The delivery's 2 pieces at 60.00 must replace the row's own 3 at 100.00, giving 120.00 net.
    delivered.dostawa = PositionRow::Delivery{d("2"), d("60.00"), d("73.80"), "23", false};
    PositionRow noFactor = boxes;
    // With a position factor of 0 the ratio to the pack would be 0 / 4 = 0, so the case expects 12
    // pieces at 100.00 to stay unconverted, though the unit name op4 still appears.
    noFactor.przelicznik = Decimal(0);
    const OtherUnit pack{"op4", d("4")};
    // Rounding steps show in the cents. Discounts multiply: 100.00 × 0.90 × 0.95 = 85.50, times 3
    // is 256.50, and 23 % VAT on that gives 315.495, so 315.50. Purchase pricing goes the other
    // way: 100.00 is the value of the whole position and 100.00 / 3 gives the price 33.33, so the
    // value is not 99.99. In storage units 100.00 / 6 is rounded to 16.67 before the
    // multiplication by 12, hence 200.04 and not 200.00.
    const std::vector<Case> cases = {
        {"receipt P: positive price, negative values", rules(Wycena::Sprzedaz), receipt,
         std::nullopt, "2", "10.00", "-20.00", "-24.60"},
        {"discounts -10 and -5 in price and value", rules(Wycena::Sprzedaz), base(), std::nullopt,
         "3", "85.50", "256.50", "315.50"},
        {"catalogue price ignores the discounts", rules(Wycena::Kartoteka), base(), std::nullopt,
         "3", "100.00", "300.00", "369.00"},
        {"no prices keeps the prices undiscounted", rules(Wycena::BezCen), base(), std::nullopt,
         "3", "100.00", "300.00", "369.00"},
        {"purchase values give the prices", rules(Wycena::Zakup), base(), std::nullopt, "3",
         "33.33", "100.00", "123.00"},
        {"per delivery: the delivery's quantity and price",
         rules(Wycena::Zakup, Jednostki::Dokumentu, true), delivered, std::nullopt, "2", "60.00",
         "120.00", "147.60"},
        {"position unit: quantity by the factor", rules(Wycena::Sprzedaz), boxes, std::nullopt, "2",
         "100.00", "200.00", "246.00"},
        {"catalogue price per position unit", rules(Wycena::Kartoteka), boxes, std::nullopt, "2",
         "600.00", "1200.00", "1476.00"},
        {"storage unit: sales price by the factor",
         rules(Wycena::Sprzedaz, Jednostki::Magazynowania), boxes, OtherUnit{"szt", Decimal(0)},
         "12", "16.67", "200.04", "246.05", "szt"},
        // t = round(6 / 4, 0.01) = 1.5; quantity (12 / 6) × round(6 / 4, 0.0001) = 3.
        {"sales unit: t from the two factors", rules(Wycena::Sprzedaz, Jednostki::Sprzedazy), boxes,
         pack, "3", "66.67", "200.01", "246.01", "op4"},
        {"sales unit with the catalogue price", rules(Wycena::Kartoteka, Jednostki::Sprzedazy),
         boxes, pack, "3", "400.00", "1200.00", "1476.00", "op4"},
        {"a missing sales unit changes nothing", rules(Wycena::Sprzedaz, Jednostki::Sprzedazy),
         boxes, std::nullopt, "12", "100.00", "1200.00", "1476.00"},
        {"a sales unit without a factor converts nothing",
         rules(Wycena::Sprzedaz, Jednostki::Sprzedazy), boxes, OtherUnit{"op0", Decimal(0)}, "12",
         "100.00", "1200.00", "1476.00", "op0"},
        {"a position factor of 0 keeps the quantity", rules(Wycena::Sprzedaz, Jednostki::Sprzedazy),
         noFactor, pack, "12", "100.00", "1200.00", "1476.00", "op4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PositionValues v = valuePackagingPosition(c.rules, c.row, c.unit, obliczVat());
        EXPECT_EQ(v.ilosc, d(c.ilosc));
        EXPECT_EQ(v.cenaNetto, d(c.cenaNetto));
        EXPECT_EQ(v.wartoscNetto, d(c.wartoscNetto));
        EXPECT_EQ(v.wartoscBrutto, d(c.wartoscBrutto));
        if (c.jednostka != nullptr) {
            // The assertion guards the dereference below; when it fails, the test ends here and
            // the remaining cases do not run.
            ASSERT_TRUE(v.jednostka.has_value());
            EXPECT_EQ(*v.jednostka, c.jednostka);
        } else {
            EXPECT_FALSE(v.jednostka.has_value());
        }
    }
}

// The row weighs 2 per storage unit, so 12 × 2 = 24. Taken after the conversion to 12 / 6 = 2
// boxes, the weight would come out as 4.
TEST_F(RoPositionsTest, WeightIsTakenInStorageUnitsBeforeTheUnitChanges) {
    PositionRow row = base();
    row.ilosc = d("12");
    row.przelicznik = d("6");
    const PositionValues v =
        valuePackagingPosition(rules(Wycena::Sprzedaz), row, std::nullopt, obliczVat());
    EXPECT_EQ(v.waga, d("24"));
    EXPECT_EQ(v.ilosc, d("2"));
}

TEST(PackagingText, EmptyForZeroWithADecimalComma) {
    EXPECT_EQ(packagingText(Decimal(0)), "");
    EXPECT_EQ(packagingText(d("2.5")), "2,5");
    EXPECT_EQ(packagingText(d("10.0000")), "10");
    // The sign is dropped by the caller through abs(), not by packagingText, which keeps the minus
    // in the next check.
    EXPECT_EQ(packagingText(d("-4").abs()), "4");
    EXPECT_EQ(packagingText(d("-3.25")), "-3,25");
}

}  // namespace
}  // namespace qv::warehouse_docs
