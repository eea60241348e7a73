/*
 * Turns one row of the settlement into the figures that print: quantity, unit, prices, net and
 * gross values and weight. valuePackagingPosition picks the prices, takes the weight, lets
 * changeUnit convert quantity and prices in place, and only then computes the values, so each step
 * relies on the rounding of the one before. Nothing is kept between calls.
 */
#include "warehouse_docs/ro_positions.h"

namespace qv::warehouse_docs {
namespace {

const Decimal kHundred(100);

Decimal money(const Decimal& value) {
    return value.rounded(2);
}

void dividePrices(PositionValues& v, const Decimal& by, int places) {
    if (by.isZero()) {
        return;  // a zero factor leaves the prices as they are
    }
    v.cenaNetto = Decimal::divide(v.cenaNetto, by, places);
    v.cenaBrutto = Decimal::divide(v.cenaBrutto, by, places);
}

void multiplyPrices(PositionValues& v, const Decimal& by) {
    v.cenaNetto = money(v.cenaNetto * by);
    v.cenaBrutto = money(v.cenaBrutto * by);
}

void changeUnit(const ValuationRules& rules, const std::optional<OtherUnit>& unit,
                const Decimal& factor, PositionValues& v) {
    const bool perDelivery = rules.wycena == Wycena::Zakup && rules.poPozycjach;
    switch (rules.jednostki) {
        case Jednostki::Dokumentu:
            if (!factor.isZero()) {
                v.ilosc = Decimal::divide(v.ilosc, factor, 4);
            }
            if (rules.wycena == Wycena::Kartoteka) {
                multiplyPrices(v, factor);
            }
            return;
        case Jednostki::Magazynowania:
            if (rules.wycena == Wycena::Sprzedaz) {
                dividePrices(v, factor, 2);
            } else if (perDelivery) {
                dividePrices(v, factor, 4);
            }
            v.jednostka = unit ? unit->skrot : std::string();
            return;
        case Jednostki::Sprzedazy:
            break;
    }
    if (!unit) {
        return;
    }
    v.jednostka = unit->skrot;
    const Decimal& s = unit->przelicznik;
    if (s.isZero()) {
        return;  // a sales unit without a factor converts nothing
    }
    // The ratio is rounded before it is used, and that shows in the result: 10 with factor 1 and
    // sales factor 3 gives 10 * 0.3333 = 3.3330, not 3.3333.
    if (!factor.isZero()) {
        v.ilosc = (Decimal::divide(v.ilosc, factor, 20) * Decimal::divide(factor, s, 4)).rounded(4);
    }
    if (rules.wycena == Wycena::Sprzedaz) {
        dividePrices(v, Decimal::divide(factor, s, 2), 2);
    } else if (perDelivery) {
        dividePrices(v, Decimal::divide(factor, s, 4), 4);
    } else if (rules.wycena == Wycena::Kartoteka) {
        multiplyPrices(v, s);
    }
}

}  // namespace

PositionValues valuePackagingPosition(const ValuationRules& rules, const PositionRow& row,
                                      const std::optional<OtherUnit>& unit, const VatRates& vat) {
    PositionValues v;
    v.cenaNetto = row.cena1.rounded(4);
    v.cenaBrutto = row.cena2.rounded(4);
    v.ilosc = row.ilosc.rounded(4);
    v.kodVat = row.kodVat;
    bool deliveryBrutto = false;
    if (rules.wycena == Wycena::Zakup && rules.poPozycjach && row.dostawa) {
        v.ilosc = row.dostawa->ilosc.rounded(4);
        v.cenaNetto = row.dostawa->cenaZakupu.rounded(4);
        v.cenaBrutto = row.dostawa->cenaZakupuBrutto.rounded(4);
        v.kodVat = row.dostawa->kodVat;
        deliveryBrutto = row.dostawa->brutto;
    }
    Decimal rabat = row.rabat.rounded(2);
    Decimal rabat2 = row.rabat2.rounded(2);
    // Discounts count only under sales pricing; the other pricings use their prices as they stand.
    if (rules.wycena != Wycena::Sprzedaz) {
        rabat = Decimal(0);
        rabat2 = Decimal(0);
    }
    // Taken before changeUnit overwrites the quantity: 24 at 0.5 weighs 12.000, while the
    // converted 2 would give 1.000.
    v.waga = (row.waga * v.ilosc).rounded(3);
    changeUnit(rules, unit, row.przelicznik.rounded(4), v);
    const Decimal k = Decimal(1) + combinedDiscount(rabat, rabat2) / kHundred;
    computePositionValues(rules, k, deliveryBrutto, vat, v);
    if (row.rodzajPozycji == "P") {
        v.wartoscNetto = -v.wartoscNetto;
        v.wartoscBrutto = -v.wartoscBrutto;
    }
    return v;
}

std::string packagingText(const Decimal& amount) {
    if (amount.isZero()) {
        return {};
    }
    std::string text = amount.toPlainString();
    // For example -2.5 prints as -2,5.
    if (const auto point = text.find('.'); point != std::string::npos) {
        text[point] = ',';
    }
    return text;
}

}  // namespace qv::warehouse_docs
