// The packaging settlement cases, in the first company in December 2026. The articles are two
// returnable packagings (a crate and a pallet with a sales unit of five) priced per piece;
// prices are net, discounts signed (a discount is below 0), the stored values are the
// discounted price times the quantity, and a document's value is the sum of its positions with
// receipt ("P") positions counted negative. The received packaging of a position is stored as
// entered: mostly positive, once negative.

#include "platform/db/demo/packaging_cases.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/db/demo/bulk_insert.h"
#include "platform/db/demo/calendar.h"
#include "platform/db/demo/generator_parts.h"
#include "platform/db/demo/tables.h"

namespace qv::db::demo {
namespace {

// XORed with the run's seed, so the Random here starts from another value than the bare seed,
// while equal seeds still give equal input.
constexpr std::uint64_t kPackagingStream = 0x6f70616b6f77616eULL;

// Rounds to two decimals with halves going away from zero, so a negative amount rounds as the
// mirror image of the positive one. Every stored amount that is calculated here passes through it.
double round2(double value) {
    return std::round(value * 100.0) / 100.0;
}

// One document line as entered. Quantities stay positive even for kind 'P'; addDocument applies
// the minus sign to the values only. The text members are bare pointers, so what they point to
// must outlive the Pos, as the string literals used here do.
struct Pos {
    long long article = 0;
    double quantity = 0;
    double price = 0;  // net per piece
    char kind = 'R';
    // Both discounts are percentages: -10 takes ten percent off the price.
    double discount = 0;
    double discount2 = 0;
    double issued = 0;    // packaging issued
    double received = 0;  // packaging taken back, as stored
    const char* description = "";
    const char* lot = "";
    int expiry = 0;
    // Each pair becomes one stock history row of the position; an empty list writes none.
    std::vector<std::pair<double, double>> deliveries;  // quantity, purchase price
};

// Fills the fields that the cases vary and leaves the texts, expiry and deliveries at their
// defaults, to be set afterwards. The last four arguments are all doubles, so a swapped pair would
// still compile.
Pos pos(long long article, double quantity, double price, char kind, double discount,
        double discount2, double issued, double received) {
    Pos line;
    line.article = article;
    line.quantity = quantity;
    line.price = price;
    line.kind = kind;
    line.discount = discount;
    line.discount2 = discount2;
    line.issued = issued;
    line.received = received;
    return line;
}

// Holds one insert per table and the state shared between the steps of make(). addDocument writes
// positions and their document while adding up net and gross; it leaves the number and gross value
// for addSettlement and the invoice's running net for finishTrade. Those two must therefore run
// after the documents they draw on.
class PackagingCases {
  public:
    // Needs at least one company in the run, since front() is taken unchecked. The column lists
    // fix the argument order of the row() calls below, so a column added here needs its value at
    // the same place there.
    explicit PackagingCases(Run& run)
        : run_(run),
          random_(run.options.seed ^ kPackagingStream),
          company_(run.companies.front()),
          day_(dayNumber(2026, 12, 16)),
          units_(run.db, "JEDNOSTKA", columns::kUnit),
          articles_(
              run.db, "ARTYKUL",
              {"ID_ARTYKULU", "ID_FIRMY", "NAZWA", "NAZWA2", "INDEKS_KATALOGOWY", "INDEKS_HANDLOWY",
               "KOD_KRESKOWY", "SWWKU", "LOKALIZACJA", "JEDNOSTKA", "RODZAJ_ARTYKULU",
               "VAT_SPRZEDAZY", "JED_WAGI", "WAGA", "ID_JEDNOSTKI", "ID_JEDNOSTKI_SPRZ"}),
          prices_(run.db, "CENA_ARTYKULU", columns::kArticlePrice),
          trade_(run.db, "DOKUMENT_HANDLOWY",
                 {"ID_DOKUMENTU_HANDLOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "TYP_DOKUMENTU",
                  "NUMER", "DATA_WYSTAWIENIA", "DATA_SPRZEDAZY", "ID_KONTRAHENTA", "BRUTTO_NETTO",
                  "WARTOSC_NETTO", "WARTOSC_BRUTTO", "SYM_WAL", "DOK_KOREKTY"}),
          vatRows_(run.db, "INTER_DOKH_VAT", columns::kTradeDocumentVat),
          documents_(run.db, "DOKUMENT_MAGAZYNOWY",
                     {"ID_DOK_MAGAZYNOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_MAGAZYNU_DOCELOWEGO",
                      "ID_TYPU", "NUMER", "DATA", "ID_KONTRAHENTA", "ID_DOKUMENTU_HANDLOWEGO",
                      "ID_RO", "ID_PRACOWNIKA", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "UWAGI",
                      "BRUTTO_NETTO", "ID_DOK_ORYGINALNEGO", "TRYBREJESTRACJI"}),
          positions_(
              run.db, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
              columns::joined(columns::kWarehousePositionHead,
                              {"RABAT", "RABAT2", "WARTOSC_NETTO", "WARTOSC_BRUTTO",
                               "RODZAJ_ARTYKULU", "RODZAJ_POZYCJI", "OPIS", "NR_SERII",
                               "DATA_WAZNOSCI", "OPAKOWANIA_WYDANO", "OPAKOWANIA_PRZYJETO"})),
          deliveries_(run.db, "HIST_MAG_POM_POZ", columns::kStockHistory),
          settlements_(run.db, "ROZRACHUNEK",
                       {"ID_ROZRACHUNKU", "ID_FIRMY", "TYP_DOK", "ID_DOKUMENTU", "NUMER",
                        "DATA_WYSTAWIENIA", "TERMIN_PLATNOSCI", "TYP_PLATNIKA", "ID_PLATNIKA",
                        "RODZAJ", "WARTOSC_BRUTTO", "RAZEM_ZAPLACONO", "POZOSTALO", "SYM_WAL"}) {}

    void make() {
        // A position that corrects none carries no correction mark (NULL, not 0): the
        // collective goods-issue list refuses any position with a mark.
        run_.db.executeNative(
            "update POZYCJA_DOKUMENTU_MAGAZYNOWEGO set POZ_KOREKTY = null where POZ_KOREKTY = 0");
        // The cases need two contractors for the two goods issues and a second warehouse as the
        // target of the transfer. With fewer, no articles or documents are made, but the update
        // above has already run.
        if (company_.customers.size() < 2 || company_.warehouses.size() < 2) {
            return;
        }
        const long long first = company_.customers[0];
        const long long second = company_.customers[1];
        // Has to come before the first pos() call: the article ids are copied into each Pos, and
        // both are 0 until this sets them.
        addArticles();
        // Goods issues of two contractors, packaging issued and taken back on them.
        const long long issueA = addDocument(
            "WZ", first, 0, 0, 0,
            {pos(crate_, 20, 10.0, 'R', 0, 0, 20, 0), pos(pallet_, 4, 100.0, 'R', 0, 0, 4, 2),
             pos(crate_, 3, 10.0, 'P', 0, 0, 0, 3)});
        const long long issueB = addDocument(
            "WZ", second, 0, 0, 0,
            {pos(crate_, 6, 10.0, 'R', 0, 0, 6, 0), pos(pallet_, 1, 100.0, 'R', -10, 0, 1, -1)});
        // The settlement of the first issue, with a settlement row.
        Pos described = pos(pallet_, 3, 100.0, 'R', -10, -5, 2.5, 0);
        described.description = "Palety zwrotne\r\ndo kaucji";
        described.lot = "PAL-2026";
        described.expiry = day_ + 180;
        Pos delivered = pos(pallet_, 5, 100.0, 'R', 0, 0, 5, 1);
        // The delivered quantities, 2 and 3, add up to the position's quantity of 5.
        delivered.deliveries = {{2, 60.0}, {3, 62.5}};
        const long long ro =
            addDocument("RO", first, issueA, 0, 0,
                        {pos(crate_, 10, 10.0, 'R', 0, 0, 10, 0),
                         pos(crate_, 2, 10.0, 'P', 0, 0, 0, -4), described, delivered});
        addSettlement(ro, first);
        // The settlement of the second issue, without one: more taken back than issued.
        addDocument("RO", second, issueB, 0, 0,
                    {pos(crate_, 5, 10.0, 'P', 0, 0, 0, 5), pos(crate_, 1, 10.0, 'R', 0, 0, 1, 0)});
        // A transfer of packaging to the second warehouse.
        addDocument("MW", 0, issueA, 0, company_.warehouses[1],
                    {pos(pallet_, 2, 100.0, 'R', 0, 0, 2, 0)});
        // A sales invoice with two settlements of its own (its packaging sold is the crates
        // issued less those taken back, the take-back stored negative).
        const long long invoice = addTrade();
        addDocument("RO", first, 0, invoice, 0, {pos(crate_, 4, 10.0, 'R', 0, 0, 4, 0)});
        addDocument(
            "RO", first, 0, invoice, 0,
            {pos(pallet_, 1, 100.0, 'R', 0, 0, 1, 0), pos(crate_, 1, 10.0, 'P', 0, 0, 0, -1)});
        finishTrade(invoice, first);
    }

  private:
    void addArticles() {
        const long long piece = run_.newId();
        units_.row(piece, company_.id, "szt", "sztuka", 1.0);
        const long long set = run_.newId();
        units_.row(set, company_.id, "kpl5", "komplet pięciu", 5.0);
        crate_ = run_.newId();
        articles_.row(crate_, company_.id, "Skrzynka plastikowa zwrotna", "", "OP-SKRZ-01",
                      "H-SKRZ", "5900000000011", "", "OPK-1", "szt", "O", "23", "kg", 1.2, piece,
                      piece);
        // Kept in pieces but sold in the unit of five, hence the two different unit ids at the
        // end; the crate uses the piece for both.
        pallet_ = run_.newId();
        articles_.row(pallet_, company_.id, "Paleta drewniana EUR 1200x800 zwrotna",
                      "certyfikowana EPAL", "OP-PAL-02", "H-PAL", "5900000000028", "", "OPK-2",
                      "szt", "O", "23", "kg", 25.0, piece, set);
        // Takes the company's price with the lowest id. If it has none, the articles remain
        // without price rows; the documents are unaffected, as their positions carry their own
        // prices.
        const std::vector<std::string> price = firstRow(
            "select top 1 ID_CENY from CENA where ID_FIRMY = " + std::to_string(company_.id) +
            " order by ID_CENY");
        if (!price.empty()) {
            // Both pairs must have the same type for the braced list to compile, so the prices
            // need their decimal point: 100 instead of 100.0 would make a pair with an int.
            for (const auto& [article, net] :
                 {std::pair{crate_, 12.0}, std::pair{pallet_, 100.0}}) {
                prices_.row(run_.newId(), article, std::stoll(price[0]), "szt", 1.0, net,
                            round2(net * 1.23), "PLN");
            }
        }
    }

    // A sales invoice; its value and VAT row follow from the settlements' positions
    // (finishTrade).
    long long addTrade() {
        const long long id = run_.newId();
        tradeNet_[id] = 0;
        return id;
    }

    // Call it once all documents of the invoice are added, because later ones would no longer
    // reach the stored value. VAT is calculated on the rounded total, not summed from the
    // positions. An unknown document type is stored as 0.
    void finishTrade(long long id, long long contractor) {
        const auto type = company_.tradeTypes.find("FV");
        const double net = round2(tradeNet_[id]);
        const double vat = round2(net * 0.23);
        trade_.row(id, company_.id, company_.warehouses[0],
                   type == company_.tradeTypes.end() ? 0LL : type->second, "s",
                   run_.documentNumber(company_.id, "FV", day_), day_, day_, contractor, "Netto",
                   net, round2(net + vat), "PLN", 0LL);
        vatRows_.row(id, "23", net, vat, net, vat);
    }

    // Writes a document with its positions and returns its id. In linked, trade and target, 0
    // means there is none; linked goes into ID_RO. The document row follows the positions because
    // its totals come out of the loop.
    long long addDocument(const std::string& signature, long long contractor, long long linked,
                          long long trade, long long target, const std::vector<Pos>& lines) {
        const long long id = run_.newId();
        const auto type = company_.warehouseTypes.find(signature);
        double net = 0;
        double gross = 0;
        int lp = 0;
        for (const Pos& line : lines) {
            // The second discount applies to the already reduced price. For -10 and -5 the
            // combined percentage is -15 + 0.5 = -14.5, so k is 0.855.
            const double k =
                1 +
                round2(line.discount + line.discount2 + line.discount * line.discount2 / 100) / 100;
            // The unit price is rounded before it is multiplied, so the value agrees with the
            // price in whole cents: 100 becomes 85.50, times 3 is 256.50.
            const double value = round2(round2(line.price * k) * line.quantity);
            const double valueGross = round2(value * 1.23);
            const double sign = line.kind == 'P' ? -1 : 1;
            net += sign * value;
            gross += sign * valueGross;
            // Documents without an invoice add up under key 0, which finishTrade is never asked
            // for.
            tradeNet_[trade] += sign * value;
            const long long position = run_.newId();
            // The sign goes into the two values only; quantity, discounts and packaging counts are
            // stored as given.
            positions_.row(position, id, trade, company_.warehouses[0], line.article, ++lp,
                           line.quantity, "szt", 1.0, "23", line.price, round2(line.price * 1.23),
                           line.discount, line.discount2, sign * value, sign * valueGross, "O",
                           std::string(1, line.kind), line.description, line.lot, line.expiry,
                           line.issued, line.received);
            for (const auto& [quantity, cost] : line.deliveries) {
                deliveries_.row(run_.newId(), position, run_.newId(), quantity, cost,
                                round2(cost * 1.23), 1.0, "23", "Netto", round2(quantity * cost),
                                round2(quantity * cost * 1.23));
            }
        }
        const std::string number = run_.documentNumber(company_.id, signature, day_);
        // The random day in the remark is the only use of random_, one draw per document, so
        // inserting a document shifts the remarks of those after it.
        documents_.row(id, company_.id, company_.warehouses[0], target,
                       type == company_.warehouseTypes.end() ? 0LL : type->second, number, day_,
                       contractor, trade, linked, 0LL, round2(net), round2(gross),
                       "Zwrot opakowań do " + std::to_string(random_.between(1, 28)) + " stycznia",
                       "Netto", id, 0LL);
        numbers_[id] = number;
        values_[id] = round2(gross);
        return id;
    }

    // The document must come from addDocument first: an unknown id would silently yield an empty
    // number and a value of 0. Nothing is paid yet, so the remaining amount equals the full gross,
    // due after 14 days.
    void addSettlement(long long document, long long contractor) {
        settlements_.row(run_.newId(), company_.id, "m", document, numbers_[document], day_,
                         day_ + 14, "k", contractor, "N", values_[document], 0.0, values_[document],
                         "PLN");
    }

    // Returns the first row's columns as text, or an empty vector when the query finds nothing,
    // which is how the caller detects a missing price.
    std::vector<std::string> firstRow(const std::string& sql) {
        auto cursor = run_.db.run(sql);
        std::vector<std::string> values;
        if (cursor->next()) {
            for (int i = 0; i < cursor->columnCount(); ++i) {
                values.push_back(cursor->text(i));
            }
        }
        return values;
    }

    Run& run_;
    Random random_;
    const Company& company_;
    int day_;
    long long crate_ = 0;
    long long pallet_ = 0;
    std::map<long long, std::string> numbers_;
    std::map<long long, double> values_;
    std::map<long long, double> tradeNet_;  // the net of each invoice's settlement positions
    BulkInsert units_;
    BulkInsert articles_;
    BulkInsert prices_;
    BulkInsert trade_;
    BulkInsert vatRows_;
    BulkInsert documents_;
    BulkInsert positions_;
    BulkInsert deliveries_;
    BulkInsert settlements_;
};

}  // namespace

// The object is a temporary, so its inserts and maps are destroyed before this function returns.
void generatePackagingCases(Run& run) {
    PackagingCases(run).make();
}

}  // namespace qv::db::demo
