/*
 * Turns one row of a positions query into the figures printed for it, with no access to the
 * database itself. For issue documents valuePosition picks prices, quantity and VAT code, fixes
 * the sign and weight, then lets changeUnit convert the units and computeValues derive the values;
 * computePositionValues enters at that last step for callers whose figures are already converted.
 * Receipts take a separate path through valueReceiptPosition, which shares only the discount, sign
 * and money helpers. The order matters throughout: weight needs the base unit, and values need
 * converted prices that have not yet taken the discount.
 */
#include "warehouse_docs/position_values.h"

#include "platform/vorrun/money.h"

namespace qv::warehouse_docs {
namespace {

const Decimal kHundred(100);

Decimal money(const Decimal& value) {
    return value.rounded(2);
}

class VorrunVat final : public VatRates {
  public:
    Decimal brutto(const Decimal& netto, std::string_view kodVat) const override {
        // The run-time function works on doubles, so the amount leaves Decimal here and comes back
        // fixed to two places.
        return Decimal::fromDouble(vorrun::OBLICZBRUTTO(netto.toDouble(), kodVat), 2);
    }
    Decimal netto(const Decimal& brutto, std::string_view kodVat) const override {
        return Decimal::fromDouble(vorrun::OBLICZNETTO(brutto.toDouble(), kodVat), 2);
    }
};

// Step of the units: the quantity in the unit asked for, and the prices to match.
void changeUnit(const ValuationRules& rules, const std::optional<OtherUnit>& unit,
                const Decimal& factor, PositionValues& v) {
    // Purchase pricing without deliveries is left out of every price conversion below, because its
    // price fields hold values of the whole position, which do not depend on the unit;
    // computeValues divides them by the converted quantity later.
    const bool perDelivery = rules.wycena == Wycena::Zakup && rules.poPozycjach;
    switch (rules.jednostki) {
        case Jednostki::Dokumentu:
            // Base units become document units: 24 pieces at a factor of 12 print as 2. Delivery
            // and price-list prices are per base unit, so 1.50 becomes 18.00, while the document's
            // own prices already fit its unit. A zero factor leaves everything as read.
            if (!factor.isZero()) {
                v.ilosc = Decimal::divide(v.ilosc, factor, 4);
                if (perDelivery || rules.wycena == Wycena::Kartoteka) {
                    v.cenaNetto = money(v.cenaNetto * factor);
                    v.cenaBrutto = money(v.cenaBrutto * factor);
                }
            }
            return;
        case Jednostki::Magazynowania:
            // The quantity is already in the base unit and stays so; only the document's own price
            // has to come down, 18.00 at a factor of 12 giving 1.50.
            if (rules.wycena == Wycena::Sprzedaz && !factor.isZero()) {
                v.cenaNetto = Decimal::divide(v.cenaNetto, factor, 2);
                v.cenaBrutto = Decimal::divide(v.cenaBrutto, factor, 2);
            }
            if (unit) {
                v.jednostka = unit->skrot;
            }
            return;
        case Jednostki::Sprzedazy:
            break;
    }
    if (!unit) {
        return;  // no such unit: nothing changes
    }
    v.jednostka = unit->skrot;
    const Decimal& s = unit->przelicznik;
    if (!factor.isZero() && !s.isZero()) {
        v.ilosc = Decimal::divide(v.ilosc, s, 4);
    }
    if (rules.wycena == Wycena::Sprzedaz) {
        if (!factor.isZero()) {
            // Goes through the base unit: 18.00 per document unit with a factor of 12 is 1.50
            // each, and a sales unit of 6 then costs 9.00.
            v.cenaNetto = money(v.cenaNetto / factor * s);
            v.cenaBrutto = money(v.cenaBrutto / factor * s);
        }
    } else if (perDelivery) {
        // Delivery prices keep four places here, since computeValues multiplies them by the
        // quantity before it rounds to money.
        v.cenaNetto = (s * v.cenaNetto).rounded(4);
        v.cenaBrutto = (s * v.cenaBrutto).rounded(4);
    } else if (rules.wycena == Wycena::Kartoteka) {
        v.cenaNetto = money(s * v.cenaNetto);
        v.cenaBrutto = money(s * v.cenaBrutto);
    }
}

// Step of the values, after the units.
void computeValues(const ValuationRules& rules, const Decimal& k, bool deliveryBrutto,
                   const VatRates& vat, PositionValues& v) {
    if (rules.wycena == Wycena::Zakup && rules.poPozycjach) {
        // The delivery's own mode decides which side is multiplied out and which is derived
        // through VAT; neither the document's mode nor the discount factor k plays a part.
        if (deliveryBrutto) {
            v.wartoscBrutto = money(v.cenaBrutto * v.ilosc);
            v.wartoscNetto = vat.netto(v.wartoscBrutto, v.kodVat);
        } else {
            v.wartoscNetto = money(v.cenaNetto * v.ilosc);
            v.wartoscBrutto = vat.brutto(v.wartoscNetto, v.kodVat);
        }
        return;
    }
    if (rules.wycena == Wycena::Zakup) {
        // The price columns hold the purchase values of the position.
        v.wartoscNetto = money(v.cenaNetto);
        v.wartoscBrutto = money(v.cenaBrutto);
        // The unit price is worked back from the value, so 100.00 over 3 units prints as 33.33; a
        // zero quantity gives zero prices instead of a division by zero.
        if (v.ilosc.isZero()) {
            v.cenaNetto = Decimal(0).rounded(2);
            v.cenaBrutto = Decimal(0).rounded(2);
        } else {
            v.cenaNetto = Decimal::divide(v.wartoscNetto, v.ilosc, 2);
            v.cenaBrutto = Decimal::divide(v.wartoscBrutto, v.ilosc, 2);
        }
        return;
    }
    // The discounted price is rounded before it is multiplied, so the value agrees with the
    // printed price: 1.99 with k 0.9 becomes 1.79, and ten of them make 17.90, not 17.91.
    if (rules.dokumentBrutto) {
        v.wartoscBrutto = money(money(v.cenaBrutto * k) * v.ilosc);
        v.wartoscNetto = vat.netto(v.wartoscBrutto, v.kodVat);
    } else {
        v.wartoscNetto = money(money(v.cenaNetto * k) * v.ilosc);
        v.wartoscBrutto = vat.brutto(v.wartoscNetto, v.kodVat);
    }
    // Must follow the values above, which apply k themselves; discounting the prices first would
    // count the discount twice.
    if (rules.wycena == Wycena::Sprzedaz) {
        // The printed prices include the discount.
        if (rules.dokumentBrutto) {
            v.cenaBrutto = money(v.cenaBrutto * k);
            v.cenaNetto = vat.netto(v.cenaBrutto, v.kodVat);
        } else {
            v.cenaNetto = money(v.cenaNetto * k);
            v.cenaBrutto = vat.brutto(v.cenaNetto, v.kodVat);
        }
    }
}

}  // namespace

void computePositionValues(const ValuationRules& rules, const Decimal& k, bool deliveryBrutto,
                           const VatRates& vat, PositionValues& v) {
    computeValues(rules, k, deliveryBrutto, vat, v);
}

// One stateless instance is built on the first call and lives until the program ends, so callers
// may keep the reference.
const VatRates& obliczVat() {
    static const VorrunVat rates;
    return rates;
}

Decimal combinedDiscount(const Decimal& rabat, const Decimal& rabat2) {
    // Discounts are negative, and the product term makes them compound: -10 and -5 give -14.5,
    // hence a factor of 0.855, the same as 0.9 times 0.95.
    return (rabat + rabat2 + rabat * rabat2 / kHundred).rounded(2);
}

bool printsNegative(std::string_view symbol, std::string_view rodzajPozycji) {
    const bool issue = symbol == "WZ" || symbol == "MW";
    const bool receipt = symbol == "PZ" || symbol == "MP";
    return (issue && rodzajPozycji == "P") || (receipt && rodzajPozycji == "R");
}

PositionValues valuePosition(const ValuationRules& rules, const PositionRow& row,
                             const std::optional<OtherUnit>& unit, const VatRates& vat) {
    PositionValues v;
    v.cenaNetto = row.cena1.abs().rounded(4);
    v.cenaBrutto = row.cena2.abs().rounded(4);
    v.ilosc = row.ilosc.rounded(4);
    v.kodVat = row.kodVat;
    Decimal rabat = row.rabat.rounded(2);
    Decimal rabat2 = row.rabat2.rounded(2);
    bool deliveryBrutto = false;
    if (rules.wycena == Wycena::Zakup) {
        // This pricing does not ask for a VAT rate in computeValues, so the dashes are only
        // printed; with deliveries a real code replaces them below.
        v.kodVat = "--";
        if (rules.poPozycjach) {
            if (row.dostawa) {
                v.kodVat = row.dostawa->kodVat;
                v.ilosc = row.dostawa->ilosc.rounded(4);
                v.cenaNetto = row.dostawa->cenaZakupu.rounded(4);
                v.cenaBrutto = row.dostawa->cenaZakupuBrutto.rounded(4);
                deliveryBrutto = row.dostawa->brutto;
            } else {
                // A position taken from no delivery (a service): its own quantity and VAT
                // code, no purchase price.
                v.kodVat = row.kodVat;
                v.cenaNetto = Decimal(0).rounded(4);
                v.cenaBrutto = Decimal(0).rounded(4);
            }
        }
    }
    // Only the document's own prices carry its discounts; clearing them makes k exactly 1 for the
    // other pricings.
    if (rules.wycena != Wycena::Sprzedaz) {
        rabat = Decimal(0);
        rabat2 = Decimal(0);
    }
    if (printsNegative(rules.symbol, row.rodzajPozycji)) {
        v.ilosc = -v.ilosc;
    }
    // Taken after the sign and before changeUnit, because the row's weight is per base unit: 0.5
    // times -24 is -12.000, whatever unit is printed.
    v.waga = (row.waga * v.ilosc).rounded(3);
    changeUnit(rules, unit, row.przelicznik.rounded(4), v);
    const Decimal k = Decimal(1) + combinedDiscount(rabat, rabat2) / kHundred;
    computeValues(rules, k, deliveryBrutto, vat, v);
    return v;
}

std::string quantityText(const Decimal& value) {
    std::string text = value.toPlainString();
    for (char& c : text) {
        if (c == '.') {
            c = ',';
        }
    }
    return text;
}

ReceiptValues valueReceiptPosition(const ReceiptRules& rules, const ReceiptRow& row,
                                   const std::optional<CorrectedPosition>& corrected,
                                   const VatRates& vat) {
    ReceiptValues v;
    Decimal rabat = rules.wycena != 0 ? Decimal(0) : row.rabat;
    Decimal rabat2 = rules.wycena != 0 ? Decimal(0) : row.rabat2;
    v.rabat = combinedDiscount(rabat, rabat2);
    v.ilosc = row.ilosc;
    Decimal cenaNetto = row.cenaNetto;
    Decimal cenaBrutto = row.cenaBrutto;
    if (printsNegative(rules.symbol, row.rodzajPozycji)) {
        v.ilosc = -v.ilosc;
    }
    // History prices already stand for what was paid, so this case drops the discount and takes
    // the quantity without its sign.
    const bool fromHistory = rules.context == ReceiptContext::IssueReturn && rules.purchaseHistory;
    if (fromHistory) {
        v.ilosc = v.ilosc.abs();
        v.rabat = Decimal(0).rounded(2);
    } else if (rules.context == ReceiptContext::ReceiptCorrection) {
        v.ilosc = v.ilosc.abs();
    }
    if (!row.przelicznik.isZero()) {
        v.ilosc = Decimal::divide(v.ilosc, row.przelicznik, 4);
    }
    if (rules.context == ReceiptContext::IssueReturn) {
        if (fromHistory) {
            // The history price is per base unit while the quantity was just divided by the
            // factor, so 2.50 at a factor of 12 becomes 30.00.
            cenaNetto = money(row.przelicznik * cenaNetto);
            cenaBrutto = money(row.przelicznik * cenaBrutto);
        } else {
            // The printed quantity is the issued one less this row's, both in their own document
            // units: 24 issued at a factor of 12 is 2, and a row of 1 leaves 1. Prices and
            // discount come from the issue position too.
            const CorrectedPosition issue = corrected.value_or(CorrectedPosition{});
            const Decimal issued = issue.przelicznik.isZero()
                                       ? issue.ilosc.rounded(4)
                                       : Decimal::divide(issue.ilosc, issue.przelicznik, 4);
            v.ilosc = issued - v.ilosc;
            cenaNetto = issue.cenaNetto.abs();
            cenaBrutto = issue.cenaBrutto.abs();
            v.rabat = combinedDiscount(issue.rabat, issue.rabat2);
        }
        // Nothing is left to print, so the prices and values stay unset; callers have to test
        // skipped before using them.
        if (v.ilosc.isZero()) {
            v.skipped = true;
            return v;
        }
    }
    const Decimal k = Decimal(1) + v.rabat / kHundred;
    if (!rules.dokumentBrutto) {
        v.wartoscNetto = money(money(k * cenaNetto) * v.ilosc);
        v.wartoscBrutto = vat.brutto(v.wartoscNetto, row.kodVat);
    } else {
        v.wartoscBrutto = money(money(k * cenaBrutto) * v.ilosc);
        v.wartoscNetto = vat.netto(v.wartoscBrutto, row.kodVat);
    }
    // Each price takes the discount on its own here, whereas computeValues derives one from the
    // other through VAT.
    v.cenaNetto = money(k * cenaNetto);
    v.cenaBrutto = money(k * cenaBrutto);
    return v;
}

}  // namespace qv::warehouse_docs
