// The stocktaking printouts' and the quantity-value statement's cases:
// - a stocktaking document type ("INW", "Inwentaryzacja") in every company, and a stocktaking
//   document of 30 December 2026 in every warehouse ("INW 1/12/2026" in a company's first,
//   "INW 2/12/2026" in the first company's second) whose rows (REM_ARTYKUL) hold
//   a stock of 0 before and after, 0 before, 0 after, 5 → 7 and 5 → 3 at a purchase price of
//   2,00, a stock below 0, an article in two deliveries (two rows of one name and unit) and
//   a few more goods at their book stock; in the first warehouse also a row of 10 in a carton
//   of 4 ("krt4") whose article's default price is 6,00 a piece, and an article without a
//   default price (its default price kind has no price of it);
// - the sort order of the list of stocktaking articles saved for the three users
//   (PARAMETR_OKNA, "Artykul_Remanentu_Brw", "sortowanie": "wg nazwy", "wg indeksu
//   katalogowego", "wg porządku wpisywania");
// - in the first warehouse, for the quantity-value statement: an article with stock from
//   February 2025 and no movement after it (opening stock only), and screws received in cartons
//   of 4 in November 2026, issued by the piece and corrected: the delivery repriced (a "PZk" of
//   quantity 0, correction code 2, after 8 pieces were issued from it), one more carton received
//   ("PZk", code 1), two more pieces issued ("WZk", code 1) and the sale repriced ("WZk" of
//   quantity 0, code 2); the issues name their deliveries (HIST_MAG_POM_POZ,
//   TABELA_POWIAZAN_POZYCJI).
// At scale 100 and above (the benchmarks use 310) the first warehouse also holds "INW 3/12/2026",
// a stocktaking of every article of the warehouse at its book stock.
//
// This runs after everything else with a random stream of its own and new ids only, so that
// the rest of the database stays as the same seed made it before. The new articles copy the
// first goods of the first company and state their own stock.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/demo/calendar.h"
#include "platform/db/demo/generator_parts.h"
#include "platform/db/demo/sql_literals.h"

namespace qv::db::demo {
namespace {

using sql_literals::m;
using sql_literals::n;
using sql_literals::q;

constexpr std::uint64_t kStocktakingStream = 0x72656d616e656e74ULL;
constexpr int kBenchScale = 100;
// The goods counted at their book stock in every warehouse's stocktaking (the first seven make
// the cases).
constexpr std::size_t kCountedFrom = 7;
constexpr std::size_t kCountedTo = 12;

// One stocktaking row: quantities in storage units, prices per unit of the row in grosze.
struct Row {
    long long article = 0;
    double before = 0;
    double after = 0;
    double factor = 1;
    std::string unit;  // empty: the article's own
    Grosze net = 0;
    Grosze gross = 0;
    int delivered = 0;
};

class StocktakingCases {
  public:
    explicit StocktakingCases(Run& run)
        : run_(run),
          random_(run.options.seed ^ kStocktakingStream),
          company_(run.companies.front()),
          day_(dayNumber(2026, 12, 30)) {}

    void generate() {
        for (const Article& a : company_.goods) {
            if (a.kind == 'T' && (model_ == nullptr || a.unit == "szt")) {
                model_ = &a;
                if (a.unit == "szt") {
                    break;
                }
            }
        }
        readBookStocks();
        addDocumentTypes();
        addWindowSettings();
        const long long warehouse = company_.warehouses.front();
        addOpeningStockArticle(warehouse);
        const long long screws = addCorrectedScrews(warehouse);
        const long long unpriced =
            copyArticle("Uszczelki gumowe – bez ceny domyślnej", "REM-USZ-01");
        for (const Company& company : run_.companies) {
            for (const long long w : company.warehouses) {
                std::vector<Row> rows = caseRows(company, w);
                if (w == warehouse) {
                    rows.push_back({screws, 10, 12, 4, "krt4", 2000, 2460, dayNumber(2026, 11, 2)});
                    rows.push_back({unpriced, 6, 6, 1, "", 150, 185, dayNumber(2026, 5, 4)});
                }
                writeStocktaking(company, w, rows);
            }
        }
        if (run_.options.scale >= kBenchScale) {
            writeWholeWarehouse(warehouse);
        }
    }

  private:
    void addDocumentTypes() {
        for (Company& company : run_.companies) {
            const long long id = run_.newId();
            company.warehouseTypes["INW"] = id;
            run_.db.executeNative(
                "insert into TYP_DOKUMENTU_MAGAZYNOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, "
                "RODZAJ) values (" +
                n(id) + ", " + n(company.id) + ", 'INW', 'Inwentaryzacja', 'Inwentaryzacja')");
        }
    }

    void addWindowSettings() {
        const char* orders[] = {"wg nazwy", "wg indeksu katalogowego", "wg porządku wpisywania"};
        for (int user = 1; user <= 3; ++user) {
            run_.db.executeNative(
                "insert into PARAMETR_OKNA (ID_UZYTKOWNIKA, OKNO, KLUCZ, WARTOSC) values (" +
                n(user) + ", 'Artykul_Remanentu_Brw', 'sortowanie', " + q(orders[user - 1]) + ")");
        }
    }

    // A new article of the first company, a copy of its first goods under a name and catalogue
    // index of its own; its stock is set by the caller.
    long long copyArticle(const std::string& name, const std::string& index) {
        const long long id = run_.newId();
        const long long model = model_->id;
        run_.db.executeNative(
            "create temp table REM_WZOR as select * from ARTYKUL where "
            "ID_ARTYKULU = " +
            n(model));
        run_.db.executeNative("update REM_WZOR set ID_ARTYKULU = " + n(id) +
                              ", NAZWA = " + q(name) + ", INDEKS_KATALOGOWY = " + q(index) +
                              ", INDEKS_HANDLOWY = " + q("H-" + index) +
                              ", KOD_KRESKOWY = null, STAN = 0, ZAREZERWOWANO = 0");
        run_.db.executeNative("insert into ARTYKUL select * from REM_WZOR");
        run_.db.executeNative("drop table REM_WZOR");
        return id;
    }

    // A net amount with its VAT at the rate, to the grosz.
    static Grosze withVat(Grosze net, int rate) {
        const Grosze tax = net * rate;
        return net + (tax >= 0 ? tax + 50 : tax - 50) / 100;
    }
    // A net amount of the new articles with their VAT.
    Grosze gross(Grosze net) const { return withVat(net, model_->vatRate); }

    long long addDocument(long long warehouse, const char* signature, int day, bool correction,
                          long long original = 0) {
        const long long id = run_.newId();
        run_.db.executeNative(
            "insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU, "
            "NUMER, DATA, ID_KONTRAHENTA, ID_DOKUMENTU_HANDLOWEGO, ID_UZYTKOWNIKA, "
            "TRYBREJESTRACJI, WARTOSC_NETTO, WARTOSC_BRUTTO, UWAGI, DOK_ZABLOKOWANY, "
            "ID_DOK_KORYGOWANEGO, ID_DOK_ORYGINALNEGO, BRUTTO_NETTO, KOREKTA, DOK_KOREKTY) "
            "values (" +
            n(id) + ", " + n(company_.id) + ", " + n(warehouse) + ", " +
            n(company_.warehouseTypes.at(signature)) + ", " +
            q(run_.documentNumber(company_.id, signature, day)) + ", " + n(day) + ", " +
            n(company_.suppliers.front()) + ", 0, 1, 0, 0, 0, '', 0, " + n(original) + ", " +
            n(original != 0 ? original : id) + ", 'Netto', " + (correction ? "1, 1" : "0, null") +
            ")");
        return id;
    }

    struct Position {
        long long document = 0;
        long long article = 0;
        const char* kind = "P";
        double quantity = 0;  // storage units
        double factor = 1;
        const char* unit = nullptr;  // the article's own
        Grosze price = 0;            // per unit of the position, before the discount
        int discount = 0;            // RABAT, below 0 a discount
        Grosze value = 0;
        Grosze purchase = 0;  // per storage unit
        long long corrected = 0;
    };

    long long addPosition(long long warehouse, const Position& p) {
        const long long id = run_.newId();
        run_.db.executeNative(
            "insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, "
            "ID_DOK_HANDLOWEGO, ID_MAGAZYNU, ID_ARTYKULU, LP, ILOSC, JEDNOSTKA, PRZELICZNIK, "
            "KOD_VAT, CENA_NETTO, CENA_BRUTTO, RABAT, RABAT2, WARTOSC_NETTO, WARTOSC_BRUTTO, "
            "CENA_ZAKUPU, RODZAJ_ARTYKULU, RODZAJ_POZYCJI, TRYBREJESTRACJI, ID_POZ_ORYGINALNEJ, "
            "ID_POZ_KORYGOWANEJ, POZ_KOREKTY) values (" +
            n(id) + ", " + n(p.document) + ", 0, " + n(warehouse) + ", " + n(p.article) + ", 1, " +
            std::to_string(p.quantity) + ", " + q(p.unit != nullptr ? p.unit : model_->unit) +
            ", " + std::to_string(p.factor) + ", " + q(model_->vatCode) + ", " + m(p.price) + ", " +
            m(gross(p.price)) + ", " + n(p.discount) + ", 0, " + m(p.value) + ", " +
            m(gross(p.value)) + ", " + m(p.purchase) + ", 'T', '" + p.kind + "', 0, " +
            n(p.corrected != 0 ? p.corrected : id) + ", " + n(p.corrected != 0 ? p.corrected : id) +
            ", " + (p.corrected != 0 ? "1" : "null") + ")");
        return id;
    }

    // An issue position taken from a delivery: its purchase value and the link.
    void link(long long issue, long long delivery, double quantity, Grosze purchase) {
        run_.db.executeNative(
            "insert into HIST_MAG_POM_POZ (ID_HIST, ID_POZ_ROZCH, ID_POZ_PRZYCH, ILOSC, "
            "CENA_ZAKUPU, CENA_ZAKUPU_BRUTTO, PRZELICZNIK, KOD_VAT, BRUTTO_NETTO, WARTOSC_ZAKUPU, "
            "WARTOSC_ZAKUPU_BRUTTO) values (" +
            n(run_.newId()) + ", " + n(issue) + ", " + n(delivery) + ", " +
            std::to_string(quantity) + ", " + m(purchase) + ", " + m(gross(purchase)) + ", 1, " +
            q(model_->vatCode) + ", 'Netto', " + m(static_cast<Grosze>(quantity) * purchase) +
            ", " + m(static_cast<Grosze>(quantity) * gross(purchase)) + ")");
        run_.db.executeNative(
            "insert into TABELA_POWIAZAN_POZYCJI (ID_POZ_DOK_ROZCH, ID_POZ_DOK_PRZYCH, ILOSC) "
            "values (" +
            n(issue) + ", " + n(delivery) + ", " + std::to_string(quantity) + ")");
    }

    void addOpeningStockArticle(long long warehouse) {
        const long long article =
            copyArticle("Kawa zbożowa – stan z bilansu otwarcia", "REM-KZB-01");
        const long long pz = addDocument(warehouse, "PZ", dayNumber(2025, 2, 3), false);
        addPosition(warehouse, {pz, article, "P", 12, 1, nullptr, 450, 0, 5400, 450, 0});
        setStock(article, 12, 450);
    }

    // Screws in cartons of 4: 10 cartons received at 20,00, 8 pieces issued at 9,00 less 10%,
    // then the four corrections.
    long long addCorrectedScrews(long long warehouse) {
        const long long article =
            copyArticle("Wkręty do drewna 4x40 – karton 4 op.", "REM-WKR-440");
        const long long pz = addDocument(warehouse, "PZ", dayNumber(2026, 11, 2), false);
        const long long delivery =
            addPosition(warehouse, {pz, article, "P", 40, 4, "krt4", 2000, 0, 20000, 500, 0});
        const long long wz = addDocument(warehouse, "WZ", dayNumber(2026, 11, 4), false);
        const long long issue =
            addPosition(warehouse, {wz, article, "R", 8, 1, nullptr, 900, -10, 6480, 500, 0});
        link(issue, delivery, 8, 500);
        const long long price = addDocument(warehouse, "PZk", dayNumber(2026, 11, 9), true, pz);
        addPosition(warehouse, {price, article, "P", 0, 4, "krt4", 1800, 0, 0, 450, delivery});
        const long long more = addDocument(warehouse, "PZk", dayNumber(2026, 11, 10), true, pz);
        addPosition(warehouse, {more, article, "P", 4, 4, "krt4", 1800, 0, 1800, 450, delivery});
        const long long extra = addDocument(warehouse, "WZk", dayNumber(2026, 11, 12), true, wz);
        const long long second = addPosition(
            warehouse, {extra, article, "R", 2, 1, nullptr, 900, -10, 1620, 500, issue});
        link(second, delivery, 2, 500);
        const long long repriced = addDocument(warehouse, "WZk", dayNumber(2026, 11, 13), true, wz);
        addPosition(warehouse, {repriced, article, "R", 0, 1, nullptr, 950, -10, 0, 500, issue});
        setStock(article, 40 - 8 + 4 - 2, 450);
        // The default price of a piece, of the copied kind or else the company's first.
        run_.db.executeNative(
            "update ARTYKUL set ID_CENY_DOM = (select min(c.ID_CENY) from CENA c where "
            "c.ID_FIRMY = ARTYKUL.ID_FIRMY) where ID_CENY_DOM is null and ID_ARTYKULU = " +
            n(article));
        run_.db.executeNative(
            "insert into CENA_ARTYKULU (ID_CENY_ARTYKULU, ID_ARTYKULU, ID_CENY, JEDNOSTKA, "
            "PRZELICZNIK, CENA_NETTO, CENA_BRUTTO, SYM_WALUTY) select " +
            n(run_.newId()) + ", ID_ARTYKULU, ID_CENY_DOM, " + q(model_->unit) + ", 1, 6.00, " +
            m(gross(600)) +
            ", 'PLN' from ARTYKUL "
            "where ID_ARTYKULU = " +
            n(article) + " and ID_CENY_DOM is not null");
        return article;
    }

    void setStock(long long article, double stock, Grosze purchase) {
        run_.db.executeNative("update ARTYKUL set STAN = " + std::to_string(stock) +
                              ", CENA_ZAKUPU_NETTO = " + m(purchase) + ", CENA_ZAKUPU_BRUTTO = " +
                              m(gross(purchase)) + " where ID_ARTYKULU = " + n(article));
    }

    // The cases every warehouse's stocktaking holds, on the company's goods in order, and a
    // few more goods at their book stock in the warehouse, counted a little off.
    std::vector<Row> caseRows(const Company& company, long long warehouse) {
        const std::vector<const Article*> goods = goodsOf(company);
        const auto row = [&](std::size_t i, double before, double after, Grosze net) {
            const Article& a = *goods.at(i);
            const int month = static_cast<int>(random_.between(1, 11));
            return Row{a.id,
                       before,
                       after,
                       1,
                       "",
                       net,
                       withVat(net, a.vatRate),
                       dayNumber(2026, month, 2)};
        };
        std::vector<Row> rows = {row(0, 0, 0, goods[0]->purchasePrice),
                                 row(1, 0, 3, goods[1]->purchasePrice),
                                 row(2, 4, 0, goods[2]->purchasePrice),
                                 row(3, 5, 7, 200),
                                 row(4, 5, 3, 200),
                                 row(5, -2, 0, goods[5]->purchasePrice)};
        Row first = row(6, 3, 3, 150);
        Row second = row(6, 2, 2, 170);
        first.delivered = dayNumber(2026, 3, 2);
        second.delivered = dayNumber(2026, 6, 1);
        rows.push_back(first);
        rows.push_back(second);
        for (std::size_t i = kCountedFrom; i < goods.size() && i < kCountedTo; ++i) {
            const auto found = bookStocks_.find({goods[i]->id, warehouse});
            const double stock = found != bookStocks_.end() ? found->second : 0.0;
            const double counted = stock + static_cast<double>(random_.between(-2, 2));
            rows.push_back(row(i, stock, counted, goods[i]->purchasePrice));
        }
        return rows;
    }

    // The book stock of the goods counted at it (caseRows' goods from the eighth on) in every
    // warehouse, in one pass over the positions (the tables have no indexes yet).
    void readBookStocks() {
        std::string ids;
        for (const Company& company : run_.companies) {
            const std::vector<const Article*> goods = goodsOf(company);
            for (std::size_t i = kCountedFrom; i < goods.size() && i < kCountedTo; ++i) {
                ids += (ids.empty() ? "" : ", ") + n(goods[i]->id);
            }
        }
        if (ids.empty()) {
            return;
        }
        auto cursor =
            run_.db.run("select p.ID_ARTYKULU, p.ID_MAGAZYNU, round(sum(" + kStockChange +
                        "), 4) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where p.ID_ARTYKULU in (" +
                        ids + ") group by p.ID_ARTYKULU, p.ID_MAGAZYNU");
        while (cursor->next()) {
            bookStocks_[{std::stoll(cursor->text(0)), std::stoll(cursor->text(1))}] =
                std::stod(cursor->text(2));
        }
    }

    static std::vector<const Article*> goodsOf(const Company& company) {
        std::vector<const Article*> goods;
        for (const Article& a : company.goods) {
            if (a.kind == 'T') {
                goods.push_back(&a);
            }
        }
        return goods;
    }

    long long addStocktakingDocument(const Company& company, long long warehouse) {
        const long long id = run_.newId();
        run_.db.executeNative(
            "insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU, "
            "NUMER, DATA, ID_KONTRAHENTA, ID_DOKUMENTU_HANDLOWEGO, ID_UZYTKOWNIKA, "
            "TRYBREJESTRACJI, WARTOSC_NETTO, WARTOSC_BRUTTO, UWAGI, DOK_ZABLOKOWANY, "
            "ID_DOK_ORYGINALNEGO, KOREKTA) values (" +
            n(id) + ", " + n(company.id) + ", " + n(warehouse) + ", " +
            n(company.warehouseTypes.at("INW")) + ", " +
            q(run_.documentNumber(company.id, "INW", day_)) + ", " + n(day_) +
            ", 0, 0, 1, 0, 0, 0, 'Inwentaryzacja roczna', 0, " + n(id) + ", 0)");
        return id;
    }

    void writeStocktaking(const Company& company, long long warehouse,
                          const std::vector<Row>& rows) {
        const long long document = addStocktakingDocument(company, warehouse);
        for (const Row& r : rows) {
            run_.db.executeNative(
                "insert into REM_ARTYKUL (ID_REM, ID_DOK_MAGAZYNOWEGO, ID_MAGAZYNU, "
                "ID_ARTYKULU, NAZWA, JEDNOSTKA, INDEKS_KATALOGOWY, INDEKS_HANDLOWY, STAN, STAN_PO, "
                "PRZELICZNIK, CENA_ZAKUPU_NETTO, CENA_ZAKUPU_BRUTTO, DATA_DOSTAWY) select " +
                n(run_.newId()) + ", " + n(document) + ", " + n(warehouse) +
                ", a.ID_ARTYKULU, a.NAZWA, " + (r.unit.empty() ? "a.JEDNOSTKA" : q(r.unit)) +
                ", a.INDEKS_KATALOGOWY, a.INDEKS_HANDLOWY, " + std::to_string(r.before) + ", " +
                std::to_string(r.after) + ", " + std::to_string(r.factor) + ", " + m(r.net) + ", " +
                m(r.gross) + ", " + n(r.delivered) +
                " from ARTYKUL a where a.ID_ARTYKULU = " + n(r.article));
        }
    }

    // Every article of the warehouse at its book stock, counted off by a piece or found
    // missing on a few; the rows in the order of the names.
    void writeWholeWarehouse(long long warehouse) {
        const long long document = addStocktakingDocument(company_, warehouse);
        auto cursor =
            run_.db.run("select count(*) from ARTYKUL where ID_MAGAZYNU = " + n(warehouse));
        const long long count = cursor->next() ? std::stoll(cursor->text(0)) : 0;
        cursor.reset();
        const long long first = run_.nextId;
        run_.nextId += count;
        run_.db.executeNative(
            "insert into REM_ARTYKUL (ID_REM, ID_DOK_MAGAZYNOWEGO, ID_MAGAZYNU, "
            "ID_ARTYKULU, NAZWA, JEDNOSTKA, INDEKS_KATALOGOWY, INDEKS_HANDLOWY, STAN, STAN_PO, "
            "PRZELICZNIK, CENA_ZAKUPU_NETTO, CENA_ZAKUPU_BRUTTO, DATA_DOSTAWY) select " +
            n(first - 1) + " + row_number() over (order by a.NAZWA, a.ID_ARTYKULU), " +
            n(document) + ", " + n(warehouse) +
            ", a.ID_ARTYKULU, a.NAZWA, a.JEDNOSTKA, a.INDEKS_KATALOGOWY, a.INDEKS_HANDLOWY, "
            "a.STAN, case a.ID_ARTYKULU % 7 when 0 then a.STAN + 1 when 1 then a.STAN - 1 when 2 "
            "then 0 else a.STAN end, 1, coalesce(a.CENA_ZAKUPU_NETTO, 0), "
            "coalesce(a.CENA_ZAKUPU_BRUTTO, 0), " +
            n(dayNumber(2026, 12, 1)) + " from ARTYKUL a where a.ID_MAGAZYNU = " + n(warehouse));
    }

    Run& run_;
    Random random_;
    Company& company_;
    const int day_;
    const Article* model_ = nullptr;  // the goods the new articles copy
    std::map<std::pair<long long, long long>, double> bookStocks_;  // (article, warehouse)
};

}  // namespace

void generateStocktakingCases(Run& run) {
    StocktakingCases(run).generate();
}

}  // namespace qv::db::demo
