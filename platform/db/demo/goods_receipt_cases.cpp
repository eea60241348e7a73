// The warehouse documents the goods-receipt note and the collective goods receipt must show, in
// the first company in December 2026: a purchase invoice with two receipts (discounts of −10 %
// and −5 %, a unit of six, sale prices of the receipt, a long serial number, an expiry date,
// serial codes, quantities of nine characters, a customs declaration), a VAT-RR purchase with
// one receipt, an inter-warehouse receipt (MP), a receipt with a position issued back ("R"),
// corrections of the first receipt (a price alone; a quantity returned to the supplier), an
// issue of 10 and 6 pieces with its correction taking 7 and 6 back (its sales correction
// invoice, the stock history of the returns), the VAT rows of the invoices, and variants of
// reports 2, 4, 53, 57 and 58.
//
// Prices are per unit of the position and discounts signed (a discount is below 0); a value is
// the price with its discounts, rounded, times the quantity in the position's unit.
//
// This runs after everything else with a random stream of its own and new ids only, so that
// the rest of the database stays as the same seed made it before.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/demo/bulk_insert.h"
#include "platform/db/demo/calendar.h"
#include "platform/db/demo/generator_parts.h"
#include "platform/db/demo/tables.h"

namespace qv::db::demo {
namespace {

constexpr std::uint64_t kGoodsReceiptStream = 0x70727a796a656369ULL;

// Integer division rounded to the nearest, halves away from zero, for a denominator above 0.
// Working on the magnitude keeps both signs symmetric: 150 / 100 gives 2 and -150 / 100 gives -2,
// so a returned value mirrors the value it takes back.
Grosze rounded(long long numerator, long long denominator) {
    return numerator >= 0 ? (numerator + denominator / 2) / denominator
                          : -((-numerator + denominator / 2) / denominator);
}

// An article as findGoods reads it from the database. The VAT code is kept as text for the rows,
// and the rate beside it as a whole percent for the arithmetic.
struct Goods {
    long long id = 0;
    std::string vatCode;
    int rate = 0;
    std::string unit;
};

// One position. Quantities are in ten-thousandths of the position's unit.
struct Line {
    // Points at one of the Goods members of the class, which must be filled before a document uses
    // the line. The lines are written as positional lists, so a field added or moved here shifts
    // the meaning of the values in make() and addIssueWithReturn().
    const Goods* goods;
    long long quantity;  // ten-thousandths
    Grosze price;        // net per unit of the position
    // Base units in one unit of the position. The sweets line of 4 "kart" with factor 6 is stored
    // as a quantity of 24.
    long long factor = 1;
    // When null, the article's own unit is written.
    const char* unit = nullptr;
    // A whole percent, negative for a reduction: -10 takes 10 % off. The second discount applies
    // to the price already reduced by the first.
    long long discount = 0;
    long long discount2 = 0;
    // 'P' for a receipt, 'R' for an issue.
    char kind = 'P';
    const char* lot = "";
    // Days from the document's day to the expiry date; 0 writes 0 as the date.
    int expiryDays = 0;
    // How many serial codes to make for the position; it is set apart from the quantity and not
    // checked against it.
    int codes = 0;
    long long corrected = 0;  // the corrected position
    Grosze salePrice = 0;     // the sale price written on the receipt
};

// The ids of a stored warehouse document. The positions stand in the order of the lines passed in,
// so a correction can name the position it corrects by index.
struct Written {
    long long id = 0;
    std::vector<long long> positions;
};

// Builds the cases in memory order but stores the two sides at different times. Warehouse
// documents and their positions are written at once by addDocument, which also adds their net
// values to the trade document they belong to. Trade documents are only reserved by addTrade,
// because their totals are not known until the last receipt is in; writeVariants writes them at
// the end. All documents share one day and the first company.
class GoodsReceiptCases {
  public:
    explicit GoodsReceiptCases(Run& run)
        : run_(run),
          random_(run.options.seed ^ kGoodsReceiptStream),
          company_(run.companies.front()),
          day_(dayNumber(2026, 12, 16)),
          trade_(run.db, "DOKUMENT_HANDLOWY",
                 {"ID_DOKUMENTU_HANDLOWEGO",
                  "ID_FIRMY",
                  "ID_MAGAZYNU",
                  "ID_TYPU",
                  "TYP_DOKUMENTU",
                  "NUMER",
                  "MIEJSCE",
                  "DATA_WYSTAWIENIA",
                  "DATA_SPRZEDAZY",
                  "TERMIN_PLAT",
                  "FORMA_PLATNOSCI",
                  "ID_KONTRAHENTA",
                  "BRUTTO_NETTO",
                  "WARTOSC_NETTO",
                  "WARTOSC_BRUTTO",
                  "SYM_WAL",
                  "TRYBREJESTRACJI",
                  "DOK_ZABLOKOWANY",
                  "DOK_HANDLOWY",
                  "DOK_KOREKTY"}),
          warehouse_(run.db, "DOKUMENT_MAGAZYNOWY",
                     {"ID_DOK_MAGAZYNOWEGO",
                      "ID_FIRMY",
                      "ID_MAGAZYNU",
                      "ID_MAGAZYNU_DOCELOWEGO",
                      "ID_TYPU",
                      "NUMER",
                      "DATA",
                      "ID_KONTRAHENTA",
                      "ID_DOKUMENTU_HANDLOWEGO",
                      "ID_PRACOWNIKA",
                      "ID_UZYTKOWNIKA",
                      "TRYBREJESTRACJI",
                      "WARTOSC_NETTO",
                      "WARTOSC_BRUTTO",
                      "UWAGI",
                      "DOK_ZABLOKOWANY",
                      "ID_DOK_ORYGINALNEGO",
                      "BRUTTO_NETTO",
                      "KOREKTA",
                      "ID_SADU"}),
          positions_(run.db, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
                     columns::joined(columns::kWarehousePositionHead,
                                     {"RABAT", "RABAT2", "WARTOSC_NETTO", "WARTOSC_BRUTTO",
                                      "CENA_ZAKUPU", "CN_SPRZ_PZ", "CB_SPRZ_PZ", "RODZAJ_ARTYKULU",
                                      "RODZAJ_POZYCJI", "TRYBREJESTRACJI", "ID_POZ_KORYGOWANEJ",
                                      "POZ_KOREKTY", "NR_SERII", "DATA_WAZNOSCI"})),
          history_(run.db, "HIST_MAG_POM_POZ", columns::kStockHistory),
          codes_(run.db, "KOD_EGZEMPLARZA", columns::kSerialCode),
          vat_(run.db, "INTER_DOKH_VAT", columns::kTradeDocumentVat) {}

    // The order matters: the articles, supplier and customer must be known before the first
    // document, a receipt must exist before its corrections, and writeVariants must come last
    // because it closes the totals of the trade documents. The company needs at least two
    // suppliers and two warehouses, otherwise at() throws.
    void make() {
        findGoods();
        supplier_ = company_.suppliers.at(0);
        customer_ = company_.customers.at(0);
        const long long invoice = addTrade("FZ", "FZ", supplier_);
        const Written first =
            addDocument("PZ", invoice, supplier_, 0, 0,
                        {{&coffee_, 20000, 10000, 1, nullptr, -10, -5, 'P',
                          "PARTIA-2026/12/KAWA-ARABICA-SANTOS-0001", 400, 2, 0, 13000},
                         {&sweets_, 40000, 14400, 6, "kart", 0, 0, 'P', "", 0, 0, 0, 18000}});
        // A quantity of 12345678 ten-thousandths is 1234.5678. At 2.80 the first line is worth
        // 3456.79. Both receipts name the same invoice, so their values meet in its totals. The
        // last argument is a fresh id written to ID_SADU.
        addDocument("PZ", invoice, supplier_, 0, 0,
                    {{&flour_, 12345678, 280, 1, nullptr, 0, 0, 'P', "M-12", 0, 0, 0, 0},
                     {&flour_, 12345678, 290, 1, nullptr, 0, 0, 'P', "", 0, 0, 0, 0}},
                    run_.newId());
        // The type stays "FZ", so the document is stored as an ordinary purchase type; only its
        // number carries the signature FVRR.
        const long long rr = addTrade("FZ", "FVRR", company_.suppliers.at(1));
        addDocument("PZ", rr, company_.suppliers.at(1), 0, 0,
                    {{&flour_, 500000, 250, 1, nullptr, 0, 0, 'P', "", 0, 0, 0, 0}});
        // There is no trade document and no contractor. The second warehouse goes into
        // ID_MAGAZYNU_DOCELOWEGO, while the document and its position stay in the first.
        addDocument("MP", 0, 0, company_.warehouses.at(1), 0,
                    {{&sweets_, 30000, 1500, 1, nullptr, 0, 0, 'P', "", 0, 0, 0, 0}});
        // Five pieces received and one issued back on the same receipt: 350.00 less 70.00 leaves a
        // net value of 280.00.
        addDocument("PZ", 0, supplier_, 0, 0,
                    {{&coffee_, 50000, 7000, 1, nullptr, 0, 0, 'P', "", 0, 0, 0, 0},
                     {&coffee_, 10000, 7000, 1, nullptr, 0, 0, 'R', "", 0, 0, 0, 0}});
        // The first receipt corrected: a price alone, then two pieces back to the supplier.
        correction("PZk", first, 0,
                   {{&coffee_, 0, 9500, 1, nullptr, -10, -5, 'P', "", 0, 0, first.positions[0]}});
        // Both corrections name the first position of the original receipt, not each other. The
        // price correction above has a quantity of 0, so it carries the new price of 95.00 but a
        // value of 0; this one carries 2 pieces at the old price.
        correction(
            "PZk", first, 0,
            {{&coffee_, 20000, 10000, 1, nullptr, -10, -5, 'R', "", 0, 0, first.positions[0]}});
        addIssueWithReturn();
        writeVariants();
    }

  private:
    // Looks the articles up by their exact names in the first company. generateWarehouseCases must
    // have run before, and renaming an article there without changing the name here stops the
    // whole generation with an error.
    void findGoods() {
        const auto find = [&](const char* name, Goods& goods) {
            auto cursor = run_.db.run(
                "select ID_ARTYKULU, VAT_ZAKUPU, JEDNOSTKA from ARTYKUL where NAZWA = '" +
                std::string(name) + "' and ID_FIRMY = " + std::to_string(company_.id));
            if (!cursor->next()) {
                throw Error(1, "the goods-receipt cases need the warehouse cases' articles");
            }
            goods.id = std::stoll(cursor->text(0));
            goods.vatCode = cursor->text(1);
            // stoi reads the leading digits, so the code must begin with a number; a code made of
            // letters alone would throw.
            goods.rate = std::stoi(goods.vatCode);
            goods.unit = cursor->text(2);
        };
        find("Kawa ziarnista Arabica 500 g", coffee_);
        find("Cukierki czekoladowe w pudełku", sweets_);
        find("Mąka pszenna typ 650 luzem", flour_);
        auto cursor = run_.db.run("select min(ID_PRACOWNIKA) from PRACOWNIK where ID_FIRMY = " +
                                  std::to_string(company_.id));
        employee_ = cursor->next() ? std::stoll(cursor->text(0)) : 0;
    }

    // Reserves an id and a number but writes no row. `type` picks the document type when the row
    // is written, `signature` only the number series. The id goes into order_ too, since
    // writeVariants writes just the documents listed there.
    long long addTrade(const char* type, const char* signature, long long contractor) {
        const long long id = run_.newId();
        trades_[id] = {type, run_.documentNumber(company_.id, signature, day_), contractor, {}};
        order_.push_back(id);
        return id;
    }

    static Grosze value(const Line& line, Grosze price) {
        // The combined discount in hundredths of a percent. For -10 and -5 it is -1000 - 500 + 50
        // = -1450, so a price of 100.00 becomes 85.50, the same as taking 10 % off and then 5 %
        // off the rest.
        const long long d = line.discount * 100 + line.discount2 * 100 +
                            rounded(line.discount * line.discount2 * 100, 100);
        const Grosze discounted = rounded(price * (10000 + d), 10000);
        // The discounted price is already rounded to a grosz before it is multiplied, as a printed
        // unit price would be. At 0.99 less 5 %, ten units give 0.94 x 10 = 9.40, not 9.41.
        return rounded(discounted * line.quantity, 10000);
    }

    Grosze gross(Grosze net, int rate) const { return net + rounded(net * rate, 100); }

    // Writes one warehouse document with its positions and serial codes and returns their ids.
    // `trade` is 0 or an id from addTrade; `original` is 0 for a document that corrects nothing.
    // The positions go to their insert before the document's own row, whose totals are summed from
    // them.
    Written addDocument(const char* signature, long long trade, long long contractor,
                        long long target, long long original, const std::vector<Line>& lines,
                        long long customs = 0, bool correctionDocument = false) {
        Written doc;
        doc.id = run_.newId();
        Grosze net = 0;
        Grosze total = 0;
        int lp = 0;
        for (const Line& line : lines) {
            const Goods& g = *line.goods;
            // Only an issued line on a plain "PZ" counts against the document. On PZk, WZ and WZk
            // an 'R' line keeps a positive value, so the kind and the document type tell its
            // direction.
            const int sign = line.kind == 'R' && std::string(signature) == "PZ" ? -1 : 1;
            const Grosze lineNet = sign * value(line, line.price);
            // The documents are priced net: the gross value is the net value with its VAT.
            const Grosze lineGross = gross(lineNet, g.rate);
            net += lineNet;
            total += lineGross;
            if (trade != 0) {
                // Sums the net values per VAT code for the trade document. Its tax is worked out
                // later from these sums, not from the line values here.
                auto& rate = trades_[trade].byRate[g.vatCode];
                rate.first += lineNet;
                rate.second = g.rate;
            }
            const long long position = run_.newId();
            doc.positions.push_back(position);
            // The quantity is stored in base units while the net price stays per unit of the
            // position. The purchase price is brought down to the base unit: 144.00 for a unit of
            // six gives 24.00. That division is in whole grosze, so a remainder would be dropped.
            // The sale price is written as given.
            positions_.row(position, doc.id, trade, company_.warehouses.front(), g.id, ++lp,
                           static_cast<double>(line.quantity * line.factor) / 10000.0,
                           line.unit != nullptr ? line.unit : g.unit.c_str(),
                           static_cast<double>(line.factor), g.vatCode, money(line.price),
                           money(gross(line.price, g.rate)), static_cast<double>(line.discount),
                           static_cast<double>(line.discount2), money(lineNet), money(lineGross),
                           money(line.price / line.factor), money(line.salePrice),
                           money(gross(line.salePrice, g.rate)), "T", std::string(1, line.kind),
                           1LL, line.corrected, line.corrected != 0 ? 1LL : 0LL, line.lot,
                           line.expiryDays > 0 ? day_ + line.expiryDays : 0);
            for (int c = 0; c < line.codes; ++c) {
                codes_.row(run_.newId(), position,
                           "SN-" + std::to_string(random_.between(100000, 999999)));
            }
        }
        // A document that corrects nothing names itself in ID_DOK_ORYGINALNEGO; a correction names
        // the document it corrects.
        warehouse_.row(doc.id, company_.id, company_.warehouses.front(), target,
                       company_.warehouseTypes.at(signature),
                       run_.documentNumber(company_.id, signature, day_), day_, contractor, trade,
                       employee_, 1LL, 0, money(net), money(total), "Dostawa paletowa", 0,
                       original != 0 ? original : doc.id, "Netto", correctionDocument ? 1LL : 0LL,
                       customs);
        return doc;
    }

    // For corrections of the supplier's receipts only, as the contractor is fixed. The correction
    // of the customer's issue calls addDocument directly.
    void correction(const char* signature, const Written& of, long long trade,
                    const std::vector<Line>& lines) {
        addDocument(signature, trade, supplier_, 0, of.id, lines, 0, true);
    }

    // An issue of 10 and 6 pieces and its correction taking all 6 and 7 of the 10 back, with a
    // sales correction invoice and the stock history of the returns.
    void addIssueWithReturn() {
        const Written issue =
            addDocument("WZ", 0, customer_, 0, 0,
                        {{&coffee_, 100000, 10000, 1, nullptr, 0, 0, 'R', "", 0, 0, 0, 0},
                         {&sweets_, 60000, 2400, 1, nullptr, 0, 0, 'R', "", 0, 0, 0, 0}});
        const long long invoice = addTrade("FVk", "FVk", customer_);
        // The correction lists the sweets first, the reverse of the issue, so its lines refer to
        // positions 1 and 0 of the issue.
        const Written back = addDocument(
            "WZk", invoice, customer_, 0, issue.id,
            {{&sweets_, 60000, 2400, 1, nullptr, 0, 0, 'R', "", 0, 0, issue.positions[1], 0},
             {&coffee_, 70000, 10000, 1, nullptr, 0, 0, 'R', "", 0, 0, issue.positions[0], 0}},
            0, true);
        // Quantity and unit cost of each return, in the order of the correction's lines; changing
        // one order means changing the other, and the article choice in the loop. The costs differ
        // from the sale prices on the document.
        const std::array<std::pair<long long, Grosze>, 2> returned = {
            {{60000, 1700}, {70000, 7000}}};
        for (std::size_t i = 0; i < returned.size(); ++i) {
            const Goods& g = i == 0 ? sweets_ : coffee_;
            const double quantity = -static_cast<double>(returned[i].first) / 10000.0;
            const Grosze cost = returned[i].second;
            // Returns enter the history with negative quantity and value: 6 sweets at 17.00 give
            // -102.00, and 7 coffees at 70.00 give -490.00.
            const Grosze value = -rounded(cost * returned[i].first, 10000);
            history_.row(run_.newId(), back.positions[i], run_.newId(), quantity, money(cost),
                         money(gross(cost, g.rate)), 1.0, g.vatCode, "Netto", money(value),
                         money(gross(value, g.rate)));
        }
    }

    // Writes the reserved trade documents with their VAT rows, then the report variants. The
    // settling steps of generate() later fill RODZAJ_PLAT, DOK_WAL and DATA_WPLYWU where they are
    // null.
    void writeVariants() {
        for (long long id : order_) {
            const Trade& t = trades_[id];
            Grosze net = 0;
            Grosze tax = 0;
            for (const auto& [code, sum] : t.byRate) {
                // Tax is rounded once per rate, so the invoice's gross value can differ by a grosz
                // or so from the sum of its receipts. Two lines of 0.10 at 23 % give 0.02 each by
                // line, but 0.05 from their sum of 0.20.
                const Grosze v = rounded(sum.first * sum.second, 100);
                vat_.row(id, code, money(sum.first), money(v), money(sum.first), money(v));
                net += sum.first;
                tax += v;
            }
            // Comparing with a std::string compares the text; two bare const char* would compare
            // addresses.
            const bool correction = t.type == std::string("FVk");
            trade_.row(id, company_.id, company_.warehouses.front(), company_.tradeTypes.at(t.type),
                       correction ? "ks" : "z", t.number, "Warszawa", day_, day_, day_ + 14,
                       "przelew", t.contractor, "Netto", money(net), money(net + tax), "PLN", 1LL,
                       0, correction ? 0 : 1, correction ? std::optional<int>(1) : std::nullopt);
        }
        BulkInsert variants(run_.db, "WARIANT", columns::kVariant);
        BulkInsert parameters(run_.db, "WARIANT_PARAMETR", columns::kVariantParameter);
        // Stores one variant and its settings, each setting as a row of key and value text under
        // the variant's id.
        const auto variant = [&](long long report, const char* name,
                                 std::vector<std::pair<const char*, const char*>> keys) {
            const long long id = run_.newId();
            variants.row(id, report, name);
            for (const auto& [key, value] : keys) {
                parameters.row(id, key, value);
            }
        };
        const std::vector<std::pair<const char*, const char*>> full = {
            {"Wycena", "0"},         {"DrukujVat", "1"},          {"DrukujKodyEgz", "1"},
            {"DrukujNrSerii", "1"},  {"DrukujDateWaznosci", "1"}, {"DrukujSpecIlosci", "1"},
            {"DrukujUwagi", "1"},    {"DrukujPracownika", "1"},   {"DrukujOpisWyceny", "1"},
            {"DrukujIdKlienta", "1"}};
        for (long long report : {4LL, 53LL, 57LL, 58LL}) {
            variant(report, "Ceny zakupu ze specyfikacjami", full);
        }
        variant(4, "W cenach sprzedaży z dokumentu", {{"Wycena", "2"}, {"DrukujVat", "1"}});
        variant(4, "Wydruk bez cen", {{"Wycena", "3"}, {"Lokalizacja", "1"}});
        variant(58, "W cenach sprzedaży z dokumentu", {{"Wycena", "2"}, {"DrukujVat", "1"}});
        // Report 2 chooses its prices by the key WJakichCenach with a letter, where the variants
        // above use Wycena with a number.
        variant(2, "Zwrot w cenach sprzedaży", {{"WJakichCenach", "s"}, {"DrukujNrSerii", "1"}});
        variant(2, "Zwrot w cenach zakupu", {{"WJakichCenach", "z"}});
    }

    // A trade document waiting to be written. byRate holds the net sum and the percent for each
    // VAT code, and being a map it yields the VAT rows in the order of the codes.
    struct Trade {
        const char* type = "FZ";
        std::string number;
        long long contractor = 0;
        std::map<std::string, std::pair<Grosze, int>> byRate;
    };

    Run& run_;
    Random random_;
    // Refers into run.companies, so that vector must not grow while the cases are being made.
    Company& company_;
    int day_;
    BulkInsert trade_;
    BulkInsert warehouse_;
    BulkInsert positions_;
    BulkInsert history_;
    BulkInsert codes_;
    BulkInsert vat_;
    Goods coffee_;
    Goods sweets_;
    Goods flour_;
    long long supplier_ = 0;
    long long customer_ = 0;
    long long employee_ = 0;
    std::map<long long, Trade> trades_;
    std::vector<long long> order_;
};

}  // namespace

void generateGoodsReceiptCases(Run& run) {
    // The temporary lives until the end of this statement, so its bulk inserts are destroyed only
    // after make() has finished.
    GoodsReceiptCases(run).make();
}

}  // namespace qv::db::demo
