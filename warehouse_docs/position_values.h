#pragma once
// The arithmetic of one printed position of a warehouse document: its quantity in the unit the
// variant asks for, its prices and values in the chosen pricing, its discount and its weight.
// Everything is exact (Decimal), rounded where the printouts round: money to 0.01, quantities to
// 0.0001, weights to 0.001.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/values/decimal.h"

namespace qv::warehouse_docs {

// The pricing of a printout (variant key Wycena).
enum class Wycena : std::uint8_t {
    Sprzedaz = 0,   // the document's own (sales) prices
    Zakup = 1,      // the purchase prices of the deliveries
    Kartoteka = 2,  // a price of the article's price list
    BezCen = 3,     // no prices
};

// The unit quantities and prices are printed in (variant key Jednostki).
enum class Jednostki : std::uint8_t { Dokumentu = 0, Magazynowania = 1, Sprzedazy = 2 };

// What a run fixes for every position.
struct ValuationRules {
    Wycena wycena = Wycena::Sprzedaz;
    bool poPozycjach = false;  // with Zakup: one line per delivery
    Jednostki jednostki = Jednostki::Dokumentu;
    bool dokumentBrutto = false;     // the document's prices are gross ("Brutto")
    std::string_view symbol = "WZ";  // the document's symbol: WZ, MW, PZ, MP
};

// A row of the positions query, read from its text columns.
struct PositionRow {
    Decimal cena1;  // column 4: net price, or net purchase value
    Decimal cena2;  // column 5: gross price, or gross purchase value
    Decimal ilosc;  // column 6: in the article's base unit
    Decimal przelicznik;
    Decimal rabat;
    Decimal rabat2;
    std::string kodVat;
    std::string rodzajPozycji;  // "P" receipt, "R" issue
    Decimal waga;               // weight of one base unit
    // The delivery of the line (pricing Zakup with poPozycjach); nothing for a position that
    // has none (a service), which prints with its own quantity and VAT code at no price.
    struct Delivery {
        Decimal ilosc;
        Decimal cenaZakupu;
        Decimal cenaZakupuBrutto;
        std::string kodVat;
        bool brutto = false;
    };
    std::optional<Delivery> dostawa;
};

// The unit a position is printed in when the variant asks for another one: its abbreviation
// and (the default sales unit) its factor. Nothing when the unit was not found.
struct OtherUnit {
    std::string skrot;
    Decimal przelicznik;  // zero for the storage unit
};

// Gross and net of an amount at the rate of a VAT code, as the run-time library's
// OBLICZBRUTTO and OBLICZNETTO give them (rounded to the grosz).
struct VatRates {
    virtual ~VatRates() = default;
    virtual Decimal brutto(const Decimal& netto, std::string_view kodVat) const = 0;
    virtual Decimal netto(const Decimal& brutto, std::string_view kodVat) const = 0;
};
// OBLICZBRUTTO and OBLICZNETTO of the current connection.
const VatRates& obliczVat();

struct PositionValues {
    Decimal ilosc;  // in the printed unit, signed
    Decimal cenaNetto;
    Decimal cenaBrutto;
    Decimal wartoscNetto;
    Decimal wartoscBrutto;
    Decimal waga;        // round(weight of a unit × quantity, 0.001), before any unit change
    std::string kodVat;  // as printed: "--" for purchase values without deliveries
    std::optional<std::string> jednostka;  // the unit text, when another unit was asked for
};

// D = round(d1 + d2 + d1·d2/100, 0.01): two signed discounts combined.
Decimal combinedDiscount(const Decimal& rabat, const Decimal& rabat2);

// True when the position prints with a negative quantity: a receipt position ("P") on an issue
// document (WZ, MW) or an issue position ("R") on a receipt document (PZ, MP).
bool printsNegative(std::string_view symbol, std::string_view rodzajPozycji);

// The position's values. `unit` is what the unit lookup of the variant's unit found (nothing
// when it found nothing, or when the document's unit is printed).
PositionValues valuePosition(const ValuationRules& rules, const PositionRow& row,
                             const std::optional<OtherUnit>& unit, const VatRates& vat);

// The values of a position whose quantity and prices are already in the printed unit: by
// delivery (`deliveryBrutto` its mode), from purchase values, or from the prices with the
// discount factor k; with the document's own prices the printed prices take the discount.
void computePositionValues(const ValuationRules& rules, const Decimal& k, bool deliveryBrutto,
                           const VatRates& vat, PositionValues& v);

// A quantity as the printouts write it: plain decimal text with a comma ("1,5", "3").
std::string quantityText(const Decimal& value);

// The goods-receipt note's positions. Where it is printed from decides the quantities: a
// receipt as it stands, a receipt correction with every quantity positive, a return of issued
// goods (an issue correction) against the issue position it corrects.
enum class ReceiptContext { Receipt, ReceiptCorrection, IssueReturn };

struct ReceiptRules {
    std::uint8_t wycena = 0;  // 0 the document's purchase prices, 1 to 3 others
    ReceiptContext context = ReceiptContext::Receipt;
    bool purchaseHistory = false;  // a return priced from the stock history ("z")
    bool dokumentBrutto = false;   // the document's prices are gross ("Brutto")
    std::string_view symbol = "PZ";
};

// A row of the receipt positions query, and the issue position a return corrects.
struct ReceiptRow {
    Decimal cenaNetto;
    Decimal cenaBrutto;
    Decimal ilosc;  // in the article's base unit
    Decimal przelicznik;
    Decimal rabat;
    Decimal rabat2;
    std::string kodVat;
    std::string rodzajPozycji;
};
struct CorrectedPosition {
    Decimal cenaNetto;
    Decimal cenaBrutto;
    Decimal ilosc;
    Decimal przelicznik;
    Decimal rabat;
    Decimal rabat2;
};

struct ReceiptValues {
    bool skipped = false;  // a return that leaves nothing to print (still counted)
    Decimal ilosc;         // in the position's unit
    Decimal rabat;         // the combined discount
    Decimal cenaNetto;     // printed unit prices, discounts applied
    Decimal cenaBrutto;
    Decimal wartoscNetto;
    Decimal wartoscBrutto;
};

// One receipt position. `corrected`: the issue position a return corrects, as read (only
// for a return not priced from the stock history; nothing when it was not found).
ReceiptValues valueReceiptPosition(const ReceiptRules& rules, const ReceiptRow& row,
                                   const std::optional<CorrectedPosition>& corrected,
                                   const VatRates& vat);

}  // namespace qv::warehouse_docs
