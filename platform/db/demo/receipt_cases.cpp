// The documents the receipt printout must show, in the first company's first warehouse in
// December 2026: a gross-priced receipt with a returned position ("P") and a position sold in
// a unit of six (and 10.00 net at 23 % three times: 12,30 and 36,90), a receipt with
// returnable packaging, a net purchase invoice with a position returned to the supplier ("R"),
// and an unregistered sale (TRYBREJESTRACJI 1), which the receipt refuses. Returned positions
// keep a positive quantity and negative values; the stored VAT rows are the positions' own,
// packaging included.
//
// This runs after everything else with a random stream of its own and new ids only, so that
// the rest of the database stays as the same seed made it before.

#include <algorithm>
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

constexpr std::uint64_t kReceiptStream = 0x506172616730ULL;

struct Line {
    const Article* article;
    char kind;            // 'R' issued, 'P' taken back
    long long quantity;   // in units of the line
    int factor;           // base units per unit
    Grosze netPrice = 0;  // per unit; 0 = the article's price times the factor
};

struct ReceiptCase {
    const char* signature;
    const char* kind;  // "s" sale, "z" purchase
    const char* prices;
    int mode;  // TRYBREJESTRACJI
    int issued;
    std::vector<Line> lines;
};

Grosze rounded(Grosze times100, int divisor) {
    // A value in grosze times a whole factor, divided and rounded half away from zero.
    return times100 >= 0 ? (times100 + divisor / 2) / divisor
                         : -((-times100 + divisor / 2) / divisor);
}

// The VAT of a rate's sum: from the net sum, or split back from the gross sum.
Grosze vatOf(Grosze amount, int rate, bool net) {
    return net ? rounded(amount * rate, 100) : rounded(amount * rate, 100 + rate);
}

class ReceiptCases {
  public:
    explicit ReceiptCases(Run& run)
        : run_(run),
          random_(run.options.seed ^ kReceiptStream),
          company_(run.companies.front()),
          trade_(run.db, "DOKUMENT_HANDLOWY",
                 {"ID_DOKUMENTU_HANDLOWEGO",
                  "ID_FIRMY",
                  "ID_MAGAZYNU",
                  "ID_TYPU",
                  "TYP_DOKUMENTU",
                  "DOK_HANDLOWY",
                  "NUMER",
                  "NUMER_PARAGONU",
                  "MIEJSCE",
                  "DATA_WYSTAWIENIA",
                  "DATA_SPRZEDAZY",
                  "DATA_WPLYWU",
                  "TERMIN_PLAT",
                  "FORMA_PLATNOSCI",
                  "ID_KONTRAHENTA",
                  "TYP_PLATNIKA",
                  "ID_PLATNIKA",
                  "ID_UZYTKOWNIKA",
                  "BRUTTO_NETTO",
                  "WARTOSC_NETTO",
                  "WARTOSC_BRUTTO",
                  "WARTOSC_NETTO_WAL",
                  "WARTOSC_BRUTTO_WAL",
                  "ZAPLACONO",
                  "ZAPLACONO_WAL",
                  "SYM_WAL",
                  "KURS_WAL",
                  "ID_OSTATNIEJ_WERSJI",
                  "TRYBREJESTRACJI",
                  "DOK_ZABLOKOWANY",
                  "FISKALNY_OK"}),
          vat_(run.db, "INTER_DOKH_VAT", columns::kTradeDocumentVat),
          warehouse_(run.db, "DOKUMENT_MAGAZYNOWY", columns::kWarehouseDocumentShort),
          positions_(run.db, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
                     columns::joined(
                         columns::kWarehousePositionHead,
                         {"WARTOSC_NETTO", "WARTOSC_BRUTTO", "WARTOSC_NETTO_WAL",
                          "WARTOSC_BRUTTO_WAL", "CENA_ZAKUPU", "RODZAJ_ARTYKULU", "RODZAJ_POZYCJI",
                          "TRYBREJESTRACJI", "OPAKOWANIA_WYDANO", "OPAKOWANIA_PRZYJETO"})) {}

    void write() {
        const Article& full = goodsAt(23);
        const Article& reduced = goodsAt(5);
        const Article& second = goodsAt(23, &full);
        const int day = dayNumber(2026, 12, 14) + static_cast<int>(random_.between(0, 2));
        const std::vector<ReceiptCase> cases = {
            {"PR",
             "s",
             "Brutto",
             0,
             day,
             {{&full, 'R', 3, 1, 1000},
              {&second, 'R', 2, 1},
              {&second, 'P', 1, 1},
              {&reduced, 'R', 2, 6}}},
            {"PR",
             "s",
             "Brutto",
             0,
             day,
             {{&full, 'R', 4, 1}, {&company_.packaging.front(), 'R', 2, 1}}},
            {"FZ", "z", "Netto", 0, day, {{&full, 'P', 10, 1}, {&second, 'R', 2, 1}}},
            {"FV", "s", "Netto", 1, day, {{&reduced, 'R', 5, 1}}},
        };
        for (const ReceiptCase& c : cases) {
            document(c);
        }
    }

  private:
    // The crates a packaging line hands out (`out` 1) or takes back (0); none for other lines.
    static std::optional<double> crates(const Article& a, const Line& l, int out) {
        if (a.kind != 'O') {
            return std::nullopt;
        }
        const bool issued = l.kind == 'R';
        return static_cast<double>(issued == (out == 1) ? l.quantity * l.factor : 0);
    }

    // A good of the rate (other than `not`), the first of the company's list.
    const Article& goodsAt(int rate, const Article* not_ = nullptr) const {
        for (const Article& a : company_.goods) {
            if (a.kind == 'T' && a.vatRate == rate && &a != not_) {
                return a;
            }
        }
        return company_.goods.front();
    }

    struct Values {
        Grosze netPrice;
        Grosze grossPrice;
        Grosze net;
        Grosze gross;
    };

    // A line's prices and values as the document stores them: per unit, the value of the
    // quantity, negative for a line taken back on a sale or issued on a purchase.
    static Values values(const Line& l, bool sale, bool netPriced) {
        const int rate = l.article->vatRate;
        Values v{};
        // Whole złoty net prices split into net and VAT to the grosz at 23, 8 and 5 %, so that
        // the values agree whether summed net or gross, per position or per rate.
        v.netPrice = l.netPrice != 0
                         ? l.netPrice
                         : std::max<Grosze>(100, l.article->netPrice * l.factor / 100 * 100);
        v.grossPrice = v.netPrice + rounded(v.netPrice * rate, 100);
        const bool back = sale ? l.kind == 'P' : l.kind == 'R';
        const long long quantity = back ? -l.quantity : l.quantity;
        if (netPriced) {
            v.net = v.netPrice * quantity;
            v.gross = v.net + vatOf(v.net, rate, true);
        } else {
            v.gross = v.grossPrice * quantity;
            v.net = v.gross - vatOf(v.gross, rate, false);
        }
        return v;
    }

    long long party(bool sale, bool receipt) {
        if (receipt) {
            return company_.retailCustomer;
        }
        const auto& list = sale ? company_.customers : company_.suppliers;
        return list[static_cast<std::size_t>(random_.between(0, 4)) % list.size()];
    }

    void document(const ReceiptCase& c) {
        const bool sale = c.kind[0] == 's';
        const bool netPriced = std::string(c.prices) == "Netto";
        const long long id = run_.newId();
        const long long moved = run_.newId();
        const long long contractor = party(sale, std::string(c.signature) == "PR");
        const long long warehouse = company_.warehouses.front();
        std::map<std::string, std::pair<int, Grosze>> rates;  // code -> rate, summed amount
        Grosze net = 0;
        Grosze gross = 0;
        int lp = 0;
        for (const Line& l : c.lines) {
            const Values v = values(l, sale, netPriced);
            const Article& a = *l.article;
            const std::string unit = l.factor == 1 ? a.unit : "opak";
            positions_.row(run_.newId(), moved, id, warehouse, a.id, ++lp,
                           static_cast<double>(l.quantity * l.factor), unit,
                           static_cast<double>(l.factor), a.vatCode, money(v.netPrice),
                           money(v.grossPrice), money(v.net), money(v.gross), money(v.net),
                           money(v.gross), money(a.purchasePrice * l.factor),
                           std::string(1, a.kind), std::string(1, l.kind), c.mode, crates(a, l, 1),
                           crates(a, l, 0));
            auto& rate = rates[a.vatCode];
            rate.first = a.vatRate;
            rate.second += netPriced ? v.net : v.gross;
        }
        for (const auto& [code, rate] : rates) {
            const Grosze vat = vatOf(rate.second, rate.first, netPriced);
            const Grosze rateNet = netPriced ? rate.second : rate.second - vat;
            vat_.row(id, code, money(rateNet), money(vat), money(rateNet), money(vat));
            net += rateNet;
            gross += rateNet + vat;
        }
        const std::string number = run_.documentNumber(company_.id, c.signature, c.issued);
        trade_.row(id, company_.id, warehouse, company_.tradeTypes.at(c.signature), c.kind, 1,
                   number, "", company_.city, c.issued, c.issued, c.issued,
                   c.issued + (sale ? 0 : 14), sale ? "gotówka" : "przelew", contractor, "k",
                   contractor, 2LL, c.prices, money(net), money(gross), money(net), money(gross),
                   0.0, 0.0, "PLN", 1.0, id, c.mode, 0, std::string(c.signature) == "PR" ? 1 : 0);
        const std::string signature = sale ? "WZ" : "PZ";
        warehouse_.row(moved, company_.id, warehouse, company_.warehouseTypes.at(signature),
                       run_.documentNumber(company_.id, signature, c.issued), c.issued, contractor,
                       id, 2LL, c.mode, money(net), money(gross), 0);
    }

    Run& run_;
    Random random_;
    Company& company_;
    BulkInsert trade_;
    BulkInsert vat_;
    BulkInsert warehouse_;
    BulkInsert positions_;
};

}  // namespace

void generateReceiptCases(Run& run) {
    ReceiptCases(run).write();
}

}  // namespace qv::db::demo
