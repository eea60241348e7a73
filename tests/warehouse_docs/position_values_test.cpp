// The arithmetic of a printed position, worked by hand: every pricing with and without
// deliveries, the three units, net and gross documents, and the sign of a position taken back.
// The VAT comes from the rate table of the demo database (23 %, 8 %).

#include <gtest/gtest.h>

#include "platform/db/result_channel.h"
#include "tests/warehouse_docs/demo_fixture.h"
#include "warehouse_docs/position_values.h"

namespace qv::warehouse_docs {
namespace {

Decimal d(const char* text) {
    return Decimal::fromText(text);
}

struct Case {
    const char* name;
    ValuationRules rules;
    PositionRow row;
    std::optional<OtherUnit> unit;
    // Expected.
    const char* ilosc;
    const char* cenaNetto;
    const char* cenaBrutto;
    const char* wartoscNetto;
    const char* wartoscBrutto;
    const char* kodVat;
    const char* waga;
    const char* jednostka = nullptr;
};

// 100,00 net (123,00 gross) a piece, three pieces, discounts of -10 % and -5 %, 0,5 kg each.
PositionRow base() {
    PositionRow row;
    row.cena1 = d("100.00");
    row.cena2 = d("123.00");
    row.ilosc = d("3");
    row.przelicznik = d("1");
    row.rabat = d("-10");
    row.rabat2 = d("-5");
    row.kodVat = "23";
    row.rodzajPozycji = "R";
    row.waga = d("0.5");
    return row;
}

PositionRow with(PositionRow row, void (*change)(PositionRow&)) {
    change(row);
    return row;
}

ValuationRules rules(Wycena wycena, bool poPozycjach = false,
                     Jednostki jednostki = Jednostki::Dokumentu, bool brutto = false,
                     std::string_view symbol = "WZ") {
    return {wycena, poPozycjach, jednostki, brutto, symbol};
}

const PositionRow::Delivery kDeliveryNet{d("2"), d("70.00"), d("86.10"), "8", false};
const PositionRow::Delivery kDeliveryGross{d("2"), d("70.00"), d("86.10"), "8", true};

class PositionValuesTest : public ::testing::Test {
  protected:
    void SetUp() override { db::setCurrentConnection(testing::demoDatabase()); }
};

TEST_F(PositionValuesTest, CombinedDiscountOfTwoSignedPercentages) {
    EXPECT_EQ(combinedDiscount(d("-10"), d("-5")), d("-14.5"));
    EXPECT_EQ(combinedDiscount(d("10"), d("0")), d("10"));
    EXPECT_EQ(combinedDiscount(d("-33.33"), d("-33.33")), d("-55.55"));  // -66.66 + 11.1089
}

TEST_F(PositionValuesTest, TableOfPricingsUnitsModesAndSigns) {
    const std::vector<Case> cases = {
        // Sales prices: the discount is in the printed price and the value (85,50 × 3).
        {"sales net", rules(Wycena::Sprzedaz), base(), std::nullopt, "3", "85.50", "105.17",
         "256.50", "315.50", "23", "1.5"},
        // Deliveries play no part in sales prices.
        {"sales net with deliveries", rules(Wycena::Sprzedaz, true), base(), std::nullopt, "3",
         "85.50", "105.17", "256.50", "315.50", "23", "1.5"},
        // Gross document: 123,00 × 0,855 = 105,17; × 3 = 315,51; net 315,51 / 1,23.
        {"sales gross", rules(Wycena::Sprzedaz, false, Jednostki::Dokumentu, true), base(),
         std::nullopt, "3", "85.50", "105.17", "256.51", "315.51", "23", "1.5"},
        // A position taken back on an issue counts negative, weight too.
        {"sales taken back", rules(Wycena::Sprzedaz),
         with(base(), [](PositionRow& r) { r.rodzajPozycji = "P"; }), std::nullopt, "-3", "85.50",
         "105.17", "-256.50", "-315.50", "23", "-1.5"},
        // An issue position on a receipt document counts negative; on a transfer it does not.
        {"issue on a receipt", rules(Wycena::Sprzedaz, false, Jednostki::Dokumentu, false, "PZ"),
         base(), std::nullopt, "-3", "85.50", "105.17", "-256.50", "-315.50", "23", "-1.5"},
        {"issue on a transfer", rules(Wycena::Sprzedaz, false, Jednostki::Dokumentu, false, "MW"),
         base(), std::nullopt, "3", "85.50", "105.17", "256.50", "315.50", "23", "1.5"},
        // Without prices the discounts are dropped.
        {"no prices", rules(Wycena::BezCen), base(), std::nullopt, "3", "100.00", "123.00",
         "300.00", "369.00", "23", "1.5"},
        {"no prices gross", rules(Wycena::BezCen, false, Jednostki::Dokumentu, true), base(),
         std::nullopt, "3", "100.00", "123.00", "300.00", "369.00", "23", "1.5"},
        // Price list per base unit, two base units a package: 6 → 3 packages at 20,00.
        {"price list, factor 2", rules(Wycena::Kartoteka),
         with(base(),
              [](PositionRow& r) {
                  r.cena1 = d("10.00");
                  r.cena2 = d("12.30");
                  r.ilosc = d("6");
                  r.przelicznik = d("2");
              }),
         std::nullopt, "3", "20.00", "24.60", "60.00", "73.80", "23", "3"},
        // Purchase values without deliveries: the columns hold the values; prices from them.
        {"purchase values", rules(Wycena::Zakup),
         with(base(),
              [](PositionRow& r) {
                  r.cena1 = d("210.00");
                  r.cena2 = d("258.30");
              }),
         std::nullopt, "3", "70.00", "86.10", "210.00", "258.30", "--", "1.5"},
        {"purchase values, no quantity", rules(Wycena::Zakup),
         with(base(),
              [](PositionRow& r) {
                  r.cena1 = d("210.00");
                  r.cena2 = d("258.30");
                  r.ilosc = d("0");
              }),
         std::nullopt, "0", "0.00", "0.00", "210.00", "258.30", "--", "0"},
        // One line per delivery, at its VAT code: net 70,00 × 2, or gross 86,10 × 2.
        {"delivery net", rules(Wycena::Zakup, true),
         with(base(), [](PositionRow& r) { r.dostawa = kDeliveryNet; }), std::nullopt, "2", "70.00",
         "86.10", "140.00", "151.20", "8", "1"},
        {"delivery gross", rules(Wycena::Zakup, true),
         with(base(), [](PositionRow& r) { r.dostawa = kDeliveryGross; }), std::nullopt, "2",
         "70.00", "86.10", "159.44", "172.20", "8", "1"},
        // A service taken from no delivery: its own quantity and VAT code, no price.
        {"service without delivery", rules(Wycena::Zakup, true), base(), std::nullopt, "3", "0",
         "0", "0.00", "0.00", "23", "1.5"},
        // Storage unit: the price of a package of two per piece; the quantity is in pieces.
        {"storage unit", rules(Wycena::Sprzedaz, false, Jednostki::Magazynowania),
         with(base(),
              [](PositionRow& r) {
                  r.ilosc = d("6");
                  r.przelicznik = d("2");
              }),
         OtherUnit{"szt", Decimal(0)}, "6", "42.75", "52.58", "256.50", "315.50", "23", "3", "szt"},
        // Sales unit of six: 12 pieces are 2 units at 100,00 / 2 × 6 = 300,00 (256,50 less
        // the discounts).
        {"sales unit", rules(Wycena::Sprzedaz, false, Jednostki::Sprzedazy),
         with(base(),
              [](PositionRow& r) {
                  r.ilosc = d("12");
                  r.przelicznik = d("2");
              }),
         OtherUnit{"opak", d("6")}, "2", "256.50", "315.50", "513.00", "630.99", "23", "6", "opak"},
        // No sales unit found: nothing changes, the quantity stays in base units.
        {"sales unit missing", rules(Wycena::Sprzedaz, false, Jednostki::Sprzedazy),
         with(base(),
              [](PositionRow& r) {
                  r.ilosc = d("12");
                  r.przelicznik = d("2");
              }),
         std::nullopt, "12", "85.50", "105.17", "1026.00", "1261.98", "23", "6"},
        // Deliveries in the sales unit: s × price to four places.
        {"delivery in sales unit", rules(Wycena::Zakup, true, Jednostki::Sprzedazy),
         with(base(),
              [](PositionRow& r) {
                  r.dostawa = PositionRow::Delivery{d("12"), d("7.1234"), d("8.7618"), "23", false};
              }),
         OtherUnit{"opak", d("6")}, "2", "42.7404", "52.5708", "85.48", "105.14", "23", "6",
         "opak"},
        // Price list in the sales unit: s × price to the grosz.
        {"price list in sales unit", rules(Wycena::Kartoteka, false, Jednostki::Sprzedazy),
         with(base(),
              [](PositionRow& r) {
                  r.cena1 = d("10.005");
                  r.cena2 = d("12.30");
                  r.ilosc = d("12");
              }),
         OtherUnit{"opak", d("6")}, "2", "60.03", "73.80", "120.06", "147.67", "23", "6", "opak"},
        // A million: held whole, not cut to eight digits.
        {"a million", rules(Wycena::Sprzedaz),
         with(base(),
              [](PositionRow& r) {
                  r.cena1 = d("999999.99");
                  r.rabat = d("0");
                  r.rabat2 = d("0");
              }),
         std::nullopt, "3", "999999.99", "1229999.99", "2999999.97", "3689999.96", "23", "1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PositionValues v = valuePosition(c.rules, c.row, c.unit, obliczVat());
        EXPECT_EQ(v.ilosc, d(c.ilosc));
        EXPECT_EQ(v.cenaNetto, d(c.cenaNetto));
        EXPECT_EQ(v.cenaBrutto, d(c.cenaBrutto));
        EXPECT_EQ(v.wartoscNetto, d(c.wartoscNetto));
        EXPECT_EQ(v.wartoscBrutto, d(c.wartoscBrutto));
        EXPECT_EQ(v.kodVat, c.kodVat);
        EXPECT_EQ(v.waga, d(c.waga));
        EXPECT_EQ(v.jednostka.value_or(""), c.jednostka == nullptr ? "" : c.jednostka);
    }
}

TEST_F(PositionValuesTest, QuantityTextHasADecimalCommaAndNoTrailingZeros) {
    EXPECT_EQ(quantityText(d("3.0000")), "3");
    EXPECT_EQ(quantityText(d("1.5000")), "1,5");
    EXPECT_EQ(quantityText(d("-12345.6789")), "-12345,6789");
}

}  // namespace
}  // namespace qv::warehouse_docs
