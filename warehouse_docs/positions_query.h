#pragma once
// The positions query of the warehouse document printouts: one statement per document, in the
// customer-specific form (names and identifiers of the contractor's and its price group's own
// price lists) when the configuration says "DrukujIndKontr", otherwise the plain form; the
// identifier, symbol, sort column and pricing fragments chosen by the variant. Ids and the
// price id enter as plain numbers.

#include <cstdint>
#include <string>
#include <string_view>

#include "warehouse_docs/position_values.h"

namespace qv::warehouse_docs {

// The sort column of a Sortowanie text: one of the five sorts, else the insertion order.
std::string sortColumn(std::string_view sortowanie);

// The pricing fragments of a run (they enter every positions query).
struct PricingFragments {
    std::string priceColumns;     // columns 4 and 5
    std::string join;             // the pricing join, or empty
    std::string deliveryColumns;  // columns 17 to 22
    std::string column28;         // the delivery's net/gross mode
    std::string text;             // the pricing description
};
// The printouts that share the statement differ in it: the packaging settlement reads the
// price list from its table, takes only positions issued from a delivery with the purchase
// prices by delivery, and ends in the packaging issued and received instead of the free stock.
enum class QueryForm { IssueNote, PackagingSettlement };

// idCeny: the price of the price list (Kartoteka), a whole id.
PricingFragments pricingFragments(Wycena wycena, bool poPozycjach, double idCeny,
                                  QueryForm form = QueryForm::IssueNote);

struct PositionsQuery {
    bool indywidualnyKontrahenta = false;  // "DrukujIndKontr" is "Tak"
    std::uint8_t drukujIndeks = 0;         // 0 catalogue, 1 trade number, 2 and 3 barcode
    std::uint8_t drukujPkwSww = 0;         // 0 SWW/KU, 1 PKWiU, 2 CN, 3 PLU, 4 and more none
    std::uint8_t sprzedazZakup = 0;        // the price lists' side: 0 sale, 1 purchase
    PricingFragments pricing;
    std::string sort = "p.id_poz_dok_mag";
    QueryForm form = QueryForm::IssueNote;
};

// The columns of a row of that statement (0-based); the last ones depend on its form.
namespace position_column {
enum Column : int {
    kNazwa = 0,
    kJednostka,
    kKodVat,
    kCena1,
    kCena2,
    kIlosc,
    kPrzelicznik,
    kIndeks,
    kRodzajArtykulu,
    kRabat,
    kNazwa2,
    kOpis,
    kRodzajPozycji,
    kRabat2,
    kLokalizacja,
    kIdPozycji,
    kDostawaIlosc,
    kDostawaCena,
    kDostawaCenaBrutto,
    kDostawaPrzelicznik,
    kDostawaKodVat,
    kDostawaPrzyjecie,
    kJedWagi,
    kWaga,
    kSymbol,
    kDataWaznosci,
    kNrSerii,
    kTrybDostawy,
    kIdJednostki,
    kIdJednostkiSprz,
    // IssueNote: the free stock.
    kWolnyStan = 30,
    // PackagingSettlement: the packaging issued and received.
    kOpakowaniaWydano = 30,
    kOpakowaniaPrzyjeto = 31,
};
}  // namespace position_column

// The statement for one document. groupId: the contractor's price-list group.
std::string positionsSql(const PositionsQuery& query, double documentId, double contractorId,
                         double groupId);

// The goods-receipt note's form of the statement: twenty columns (name, unit, the four pricing
// columns, factor, identifier, article kind, discount, second name, description, position kind,
// position id, second discount, serial number, expiry date, corrected position, symbol,
// location), the price lists of the purchase side.
struct ReceiptPricing {
    std::string columns;  // VAT code, net price, gross price, quantity
    std::string join;
    std::string text;  // the pricing description
};
// wycena 0 to 3 (above 3 as 0); `purchaseHistory`: the returns' prices and quantities from the
// stock history of the issue positions (the description stays the pricing's).
ReceiptPricing receiptPricing(std::uint8_t wycena, double idCeny, bool purchaseHistory);
// Insertion order, name, catalogue or trade index; any other text is the insertion order.
std::string receiptSortColumn(std::string_view sortowanie);

struct ReceiptQuery {
    bool indywidualnyKontrahenta = false;
    std::uint8_t drukujIndeks = 0;  // 0 catalogue, 1 trade number, 2 and more barcode
    std::uint8_t drukujPkwSww = 0;  // 0 SWW/KU, 1 PKWiU, 2 CN, 3 and more PLU
    ReceiptPricing pricing;
    std::string condition;        // the launch context's position condition, or empty
    bool correctionOnly = false;  // a correction document: its correction positions only
    std::string sort = "p.id_poz_dok_mag";
    // The column the id names: a warehouse document's, or a trade document's for the
    // collective receipt.
    std::string keyColumn = "p.id_dok_magazynowego";
};
// The columns of a row of that statement (0-based).
namespace receipt_column {
enum Column : int {
    kNazwa = 0,
    kJednostka,
    kKodVat,
    kCenaNetto,
    kCenaBrutto,
    kIlosc,
    kPrzelicznik,
    kIndeks,
    kRodzajArtykulu,
    kRabat,
    kNazwa2,
    kOpis,
    kRodzajPozycji,
    kIdPozycji,
    kRabat2,
    kNrSerii,
    kDataWaznosci,
    kIdPozKorygowanej,
    kSymbol,
    kLokalizacja,
};
}  // namespace receipt_column
std::string receiptPositionsSql(const ReceiptQuery& query, double documentId, double contractorId,
                                double groupId);

}  // namespace qv::warehouse_docs
