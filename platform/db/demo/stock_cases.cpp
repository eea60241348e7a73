// What the stock level report and the price-change protocol must find, in the first company:
// - price kinds: "Hurtowa" of every company marked (CENA.ZAZNACZONA 1, the others 0) and a third
//   kind "Eksportowa EUR" (3) whose prices are in euro at a rate;
// - every article of every company: its record's purchase price net and gross (where empty:
//   its latest receipt's purchase price, else four fifths of its "Hurtowa" price; gross with its
//   purchase VAT rate), its default price kind "Hurtowa" (ID_CENY_DOM) and a category of a
//   three-level tree (ID_KATEGORII_TREE): the flat categories are spread over the leaves, every
//   ninth article stands on a leaf's parent and an article without a category on a root;
// - six articles of their own (names "… Stanowa/Stanowy …") in the first warehouse: coffee sold
//   in packs of ten (a sales unit of factor 10) with a euro price and a promotion running
//   through December 2026 and January 2027, received twice, corrected in price (a "PZk" of
//   quantity 0) and partly issued; a second coffee of the same name and catalogue index; tea
//   received and issued to a stock of 0, its promotion over in November; sugar issued past its
//   receipt (stock -2), its promotion still to come; flour without movement and with a purchase
//   unit whose factor is 0; a service;
// - two price changes of the first warehouse: "PRZ 1/12/2026" over "Hurtowa" and "Detaliczna"
//   (the case articles and a few others), "PRZ 2/12/2026" over "Detaliczna" and the euro kind.
//   Each line's stock is the article's stock in the warehouse at the change, the new prices are
//   the article's current ones. At scale 100 and above "PRZ 3/12/2026" changes both kinds of
//   every article of the first company (the benchmark).
//
// After the articles' stock is settled (settleOpeningBalances), an article whose stated stock
// differs from what its positions in its warehouse add up to (the stock some cases state
// without documents) gets the difference as an opening balance: a "BO" document ("Bilans
// otwarcia", a receipt type of its own) of its warehouse on the demo's first day, at the
// record's purchase price, so that the stock history adds up to the stock.
//
// Then, as the very last step (linkIssuesToDeliveries), every issue that names no delivery of its
// own is linked to the receipts of its article in its warehouse, first in, first out.
//
// This runs after everything else with a random stream of its own and new ids only, so that
// the rest of the database stays as the same seed made it before.

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/demo/bulk_insert.h"
#include "platform/db/demo/calendar.h"
#include "platform/db/demo/case_rows.h"
#include "platform/db/demo/generator_parts.h"
#include "platform/db/demo/sql_literals.h"
#include "platform/db/demo/tables.h"

namespace qv::db::demo {
namespace {

using sql_literals::m;
using sql_literals::n;
using sql_literals::q;

constexpr std::uint64_t kStockStream = 0x7374616e6d61677aULL;
constexpr long long kHurtowa = 1;
constexpr long long kDetaliczna = 2;
constexpr long long kEksportowa = 3;
constexpr double kEuroRate = 4.2731;
constexpr int kBenchScale = 100;

// The multi-level tree of every company: two roots, two branches under each, two leaves under
// each branch.
struct TreeNode {
    const char* name;
    int parent;  // index of the parent in the list, -1 for a root
};
constexpr TreeNode kTree[] = {{"Asortyment spożywczy", -1},
                              {"Napoje", 0},
                              {"Soki", 1},
                              {"Wody mineralne", 1},
                              {"Słodycze", 0},
                              {"Czekolady", 4},
                              {"Ciastka", 4},
                              {"Asortyment przemysłowy", -1},
                              {"Chemia", 7},
                              {"Środki czystości", 8},
                              {"Kosmetyki", 8},
                              {"Narzędzia", 7},
                              {"Narzędzia ręczne", 11},
                              {"Elektronarzędzia", 11}};

// Ids as an SQL list: "1,2,3".
std::string joinedIds(const std::vector<long long>& ids) {
    std::string list;
    for (long long id : ids) {
        if (!list.empty()) {
            list += ',';
        }
        list += std::to_string(id);
    }
    return list;
}

Grosze grossOf(Grosze net, int rate) {
    return net + (net * rate + 50) / 100;
}

// A statement prepared on the connection's own handle, finalised when it goes.
using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;
Statement prepare(Run& run, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(run.db.handle(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        throw Error(1, std::string("demo: ") + sqlite3_errmsg(run.db.handle()));
    }
    return Statement(raw, sqlite3_finalize);
}

class StockCases {
  public:
    explicit StockCases(Run& run)
        : run_(run),
          random_(run.options.seed ^ kStockStream),
          company_(run.companies.front()),
          warehouse_(company_.warehouses.front()),
          articles_(
              run.db, "ARTYKUL",
              {"ID_ARTYKULU", "ID_FIRMY", "ID_KATEGORII", "NAZWA", "NAZWA2", "INDEKS_KATALOGOWY",
               "INDEKS_HANDLOWY", "KOD_KRESKOWY", "PLU", "JEDNOSTKA", "RODZAJ_ARTYKULU",
               "VAT_SPRZEDAZY", "VAT_ZAKUPU", "JED_WAGI", "WAGA", "ID_CENY_DOM", "ZABLOKOWANY"}),
          units_(run.db, "JEDNOSTKA",
                 {"ID_JEDNOSTKI", "ID_FIRMY", "SKROT", "NAZWA", "PRZELICZNIK", "ID_ARTYKULU"}),
          prices_(run.db, "CENA_ARTYKULU", columns::joined(columns::kArticlePrice, {"KURS"})),
          positions_(run.db, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
                     columns::joined(columns::kWarehousePositionHead,
                                     {"WARTOSC_NETTO", "WARTOSC_BRUTTO", "CENA_ZAKUPU",
                                      "RODZAJ_ARTYKULU", "RODZAJ_POZYCJI", "TRYBREJESTRACJI",
                                      "ID_POZ_ORYGINALNEJ", "ID_POZ_KORYGOWANEJ", "POZ_KOREKTY"})),
          changeLines_(run.db, "PRZECENA_POZ",
                       {"ID_POZ_PRZECENY", "ID_PRZECENY", "ID_ARTYKULU", "ID_CENY", "STAN", "S_CN",
                        "S_CB", "N_CN", "N_CB", "SYM_WAL"}) {}

    void make() {
        markPriceKinds();
        addCaseArticles();
        addMovements();
        buildTrees();
        addPriceChanges();
        settlePurchasePrices();
        addVariants();
        run_.db.executeNative("update ARTYKUL set ID_CENY_DOM = " + n(kHurtowa) +
                              " where ID_CENY_DOM is null");
    }

  private:
    struct CaseArticle {
        long long id = 0;
        const char* name;
        const char* index;
        char kind;
        Grosze net;       // the "Hurtowa" net price
        Grosze purchase;  // the record's purchase price
        int promotionFrom = 0;
        int promotionTo = 0;
    };
    struct Movement {
        const CaseArticle* article;
        long long quantity;  // pieces
        Grosze price;        // purchase price per piece
    };

    void markPriceKinds() {
        run_.db.executeNative("update CENA set ZAZNACZONA = case when ID_CENY = " + n(kHurtowa) +
                              " then 1 else 0 end where ZAZNACZONA is null");
        run_.db.executeNative("insert into CENA (ID_FIRMY, ID_CENY, NAZWA, ZAZNACZONA) values (" +
                              n(company_.id) + ", " + n(kEksportowa) + ", 'Eksportowa EUR', 0)");
    }

    // Each company's tree; its flat categories spread over the leaves in the order of their ids.
    void buildTrees() {
        BulkInsert categories(run_.db, "KATEGORIA_ARTYKULU",
                              {"ID_KATEGORII", "ID_FIRMY", "ID_NADRZEDNEJ", "NAZWA"});
        for (const Company& company : run_.companies) {
            std::vector<long long> ids;
            std::vector<long long> leaves;
            for (const TreeNode& node : kTree) {
                ids.push_back(run_.newId());
                categories.row(ids.back(), company.id,
                               node.parent < 0 ? 0LL : ids[static_cast<std::size_t>(node.parent)],
                               node.name);
            }
            for (std::size_t i = 0; i < std::size(kTree); ++i) {
                const bool hasChild =
                    std::any_of(std::begin(kTree), std::end(kTree),
                                [&](const TreeNode& t) { return t.parent == static_cast<int>(i); });
                if (!hasChild) {
                    leaves.push_back(ids[i]);
                }
            }
            std::vector<long long> flat;
            auto cursor = run_.db.run(
                "select distinct ID_KATEGORII from ARTYKUL where ID_FIRMY = " + n(company.id) +
                " and ID_KATEGORII is not null and ID_KATEGORII_TREE is null order by 1");
            while (cursor->next()) {
                flat.push_back(std::stoll(cursor->text(0)));
            }
            for (std::size_t i = 0; i < flat.size(); ++i) {
                run_.db.executeNative(
                    "update ARTYKUL set ID_KATEGORII_TREE = " + n(leaves[i % leaves.size()]) +
                    " where ID_FIRMY = " + n(company.id) + " and ID_KATEGORII = " + n(flat[i]) +
                    " and ID_KATEGORII_TREE is null");
            }
            for (std::size_t i = 0; i < std::size(kTree); ++i) {
                if (kTree[i].parent >= 0 &&
                    std::find(leaves.begin(), leaves.end(), ids[i]) != leaves.end()) {
                    run_.db.executeNative("update ARTYKUL set ID_KATEGORII_TREE = " +
                                          n(ids[static_cast<std::size_t>(kTree[i].parent)]) +
                                          " where ID_KATEGORII_TREE = " + n(ids[i]) +
                                          " and ID_ARTYKULU % 9 = 0");
                }
            }
            run_.db.executeNative("update ARTYKUL set ID_KATEGORII_TREE = " + n(ids.front()) +
                                  " where ID_FIRMY = " + n(company.id) +
                                  " and ID_KATEGORII_TREE is null");
        }
    }

    void addCaseArticles() {
        const int dec1 = dayNumber(2026, 12, 1);
        coffee_ = {0,    "Kawa ziarnista Stanowa 1 kg", "ST-KAWA-1", 'T', 5990, 5000,
                   dec1, dayNumber(2027, 1, 31)};
        twin_ = {0, "Kawa ziarnista Stanowa 1 kg", "ST-KAWA-1", 'T', 6190, 5200};
        tea_ = {0,
                "Herbata Stanowa liściasta",
                "ST-HERB",
                'T',
                1290,
                800,
                dayNumber(2026, 11, 1),
                dayNumber(2026, 11, 30)};
        sugar_ = {0,
                  "Cukier Stanowy 1 kg",
                  "ST-CUK",
                  'T',
                  450,
                  300,
                  dayNumber(2027, 2, 1),
                  dayNumber(2027, 2, 28)};
        flour_ = {0, "Mąka Stanowa bez ruchu", "ST-MAKA", 'T', 390, 250};
        service_ = {0, "Usługa Stanowa montaż", "ST-USL", 'U', 15000, 0};
        const long long category =
            firstNumber(run_, "select min(ID_KATEGORII) from KATEGORIA_ARTYKULU where ID_FIRMY = " +
                                  n(company_.id));
        long long plu = 9100;
        for (CaseArticle* a : {&coffee_, &twin_, &tea_, &sugar_, &flour_, &service_}) {
            a->id = run_.newId();
            const long long weight = random_.between(200, 1200);
            articles_.row(a->id, company_.id, category, a->name, "stan magazynu", a->index,
                          std::string("H-") + a->index, "5909990" + n(a->id % 1000000), n(++plu),
                          "szt", std::string(1, a->kind), "23", "23", "kg",
                          static_cast<double>(weight) / 1000.0, a == &tea_ ? kDetaliczna : kHurtowa,
                          0);
            if (a->promotionFrom != 0) {
                const Grosze promotion = a->net * 85 / 100;
                run_.db.executeNative("update ARTYKUL set PROMOCJA_OD = " + n(a->promotionFrom) +
                                      ", PROMOCJA_DO = " + n(a->promotionTo) +
                                      ", CENA_PROMOCJI_N = " + m(promotion) +
                                      ", CENA_PROMOCJI_B = " + m(grossOf(promotion, 23)) +
                                      " where ID_ARTYKULU = " + n(a->id));
            }
            const Grosze retail = a->net * 125 / 100;
            prices_.row(run_.newId(), a->id, kHurtowa, "szt", 1.0, money(a->net),
                        money(grossOf(a->net, 23)), "PLN", 1.0);
            prices_.row(run_.newId(), a->id, kDetaliczna, "szt", 1.0, money(retail),
                        money(grossOf(retail, 23)), "PLN", 1.0);
            // The euro price: the złoty price at the rate, to the euro cent.
            const Grosze euro =
                static_cast<Grosze>(std::llround(static_cast<double>(a->net) * 1.1 / kEuroRate));
            prices_.row(run_.newId(), a->id, kEksportowa, "szt", 1.0, money(euro),
                        money(grossOf(euro, 23)), "EUR", kEuroRate);
        }
        // Coffee is sold in packs of ten; flour is bought in sacks of no stated factor.
        const long long pack = run_.newId();
        units_.row(pack, company_.id, "op10", "opakowanie 10 szt.", 10.0, coffee_.id);
        run_.db.executeNative("update ARTYKUL set ID_JEDNOSTKI_SPRZ = " + n(pack) +
                              " where ID_ARTYKULU = " + n(coffee_.id));
        const long long sack = run_.newId();
        units_.row(sack, company_.id, "wor", "worek", 0.0, flour_.id);
        run_.db.executeNative("update ARTYKUL set ID_JEDNOSTKI_ZAK = " + n(sack) +
                              " where ID_ARTYKULU = " + n(flour_.id));
        // Where the articles' purchase prices come from when no receipt states one.
        for (const CaseArticle* a : {&flour_, &service_}) {
            run_.db.executeNative("update ARTYKUL set CENA_ZAKUPU_NETTO = " + m(a->purchase) +
                                  ", CENA_ZAKUPU_BRUTTO = " + m(grossOf(a->purchase, 23)) +
                                  " where ID_ARTYKULU = " + n(a->id));
        }
    }

    // A warehouse document of the first warehouse with its positions (quantities in pieces);
    // corrected: the receipt position that a correction (quantity 0, a new price) corrects.
    // The ids of the positions.
    std::vector<long long> document(const char* signature, int day, bool issue,
                                    const std::vector<Movement>& lines, long long corrected = 0) {
        Grosze net = 0;
        for (const Movement& line : lines) {
            net += line.quantity * line.price;
        }
        const long long party = issue ? company_.customers.front() : company_.suppliers.front();
        const long long doc =
            warehouseDocument(run_, company_, signature, 0, party, net, grossOf(net, 23), day);
        if (corrected != 0) {
            run_.db.executeNative(
                "update DOKUMENT_MAGAZYNOWY set KOREKTA = 1, ID_DOK_ORYGINALNEGO = (select "
                "ID_DOK_MAGAZYNOWEGO from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_POZ_DOK_MAG = " +
                n(corrected) + ") where ID_DOK_MAGAZYNOWEGO = " + n(doc));
        }
        std::vector<long long> ids;
        long long lp = 0;
        for (const Movement& line : lines) {
            const long long id = run_.newId();
            ids.push_back(id);
            const Grosze value = line.quantity * line.price;
            positions_.row(id, doc, 0LL, warehouse_, line.article->id, ++lp,
                           static_cast<double>(line.quantity), "szt", 1.0, "23", money(line.price),
                           money(grossOf(line.price, 23)), money(value), money(grossOf(value, 23)),
                           money(line.price), "T", issue ? "R" : "P", 0,
                           corrected != 0 ? corrected : id, corrected != 0 ? corrected : id,
                           corrected != 0 ? 1 : 0);
        }
        return ids;
    }

    void addMovements() {
        document("PZ", dayNumber(2026, 11, 2), false,
                 {{&coffee_, 10, 5000}, {&tea_, 5, 800}, {&sugar_, 3, 300}});
        const auto second = document("PZ", dayNumber(2026, 11, 16), false, {{&coffee_, 20, 5500}});
        document("PZ", dayNumber(2026, 11, 17), false, {{&twin_, 4, 5200}});
        document("PZk", dayNumber(2026, 11, 20), false, {{&coffee_, 0, 5400}}, second.front());
        document("WZ", dayNumber(2026, 12, 1), true,
                 {{&coffee_, 15, 5000}, {&tea_, 5, 800}, {&sugar_, 5, 300}});
    }

    // Stock in the first warehouse up to the day, by article (pieces, to four places).
    std::map<long long, double> stockOn(int day, const std::string& articles) {
        std::map<long long, double> stock;
        auto cursor = run_.db.run(
            "select p.ID_ARTYKULU, round(sum(" + kStockChange +
            "), 4) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p cross join "
            "DOKUMENT_MAGAZYNOWY d where d.ID_DOK_MAGAZYNOWEGO = p.ID_DOK_MAGAZYNOWEGO and "
            "p.ID_MAGAZYNU = " +
            n(warehouse_) + " and d.DATA <= " + n(day) + " and p.ID_ARTYKULU in (" + articles +
            ") group by p.ID_ARTYKULU");
        while (cursor->next()) {
            stock[std::stoll(cursor->text(0))] = std::stod(cursor->text(1));
        }
        return stock;
    }

    long long priceChange(int day, int hour, const char* basis, const char* description) {
        const long long id = run_.newId();
        const int time = (hour * 3600 + 15 * 60) * 100 + 1;
        run_.db.executeNative(
            "insert into PRZECENA (ID_PRZECENY, ID_FIRMY, ID_MAGAZYNU, NUMER, DATA, GODZINA, "
            "NAZWA, OPIS) values (" +
            n(id) + ", " + n(company_.id) + ", " + n(warehouse_) + ", " +
            q(run_.documentNumber(company_.id, "PRZ", day)) + ", " + n(day) + ", " + n(time) +
            ", " + q(basis) + ", " + q(description) + ")");
        return id;
    }

    // Lines of a change for the articles and kinds: the new prices are the current ones, the old
    // ones lower by a drawn 5 to 15 per cent.
    void changeLines(long long change, int day, const std::vector<long long>& articles,
                     const std::vector<long long>& kinds) {
        const std::string list = joinedIds(articles);
        const auto stock = stockOn(day, list);
        const std::string kindList = joinedIds(kinds);
        auto cursor = run_.db.run(
            "select ID_ARTYKULU, ID_CENY, CENA_NETTO, CENA_BRUTTO, SYM_WALUTY from CENA_ARTYKULU "
            "where ID_ARTYKULU in (" +
            list + ") and ID_CENY in (" + kindList + ") order by ID_ARTYKULU, ID_CENY");
        while (cursor->next()) {
            const long long article = std::stoll(cursor->text(0));
            const double net = std::stod(cursor->text(2));
            const double gross = std::stod(cursor->text(3));
            const long long cut = random_.between(5, 15);
            const auto old = [&](double price) {
                return std::round(price * static_cast<double>(100 - cut)) / 100.0;
            };
            const auto found = stock.find(article);
            changeLines_.row(run_.newId(), change, article, std::stoll(cursor->text(1)),
                             found != stock.end() ? found->second : 0.0, old(net), old(gross), net,
                             gross, cursor->text(4));
        }
    }

    void addPriceChanges() {
        std::vector<long long> some = {coffee_.id, twin_.id, tea_.id, sugar_.id, flour_.id};
        for (std::size_t i = 0; i < 8 && i < company_.goods.size(); ++i) {
            some.push_back(company_.goods[i * 3 % company_.goods.size()].id);
        }
        const int dec1 = dayNumber(2026, 12, 1);
        changeLines(priceChange(dec1, 10, "Zmiana cen dostawcy", "Podwyżka cen kawy i herbaty"),
                    dec1, some, {kHurtowa, kDetaliczna});
        const int dec15 = dayNumber(2026, 12, 15);
        changeLines(priceChange(dec15, 14, "Cennik eksportowy", "Ceny detaliczne i w euro"), dec15,
                    {coffee_.id, tea_.id, sugar_.id, service_.id}, {kDetaliczna, kEksportowa});
        if (run_.options.scale >= kBenchScale) {
            addBenchChange(dayNumber(2026, 12, 16));
        }
    }

    // Both kinds of every article of the first company, the stock taken as the first
    // warehouse's, set-based.
    void addBenchChange(int day) {
        const long long change =
            priceChange(day, 9, "Przecena roczna", "Wszystkie artykuły, ceny hurtowe i detaliczne");
        run_.db.executeNative(
            "insert into PRZECENA_POZ (ID_PRZECENY, ID_ARTYKULU, ID_CENY, STAN, S_CN, S_CB, N_CN, "
            "N_CB, SYM_WAL) select " +
            n(change) +
            ", ca.ID_ARTYKULU, ca.ID_CENY, coalesce(s.STAN, 0), round(ca.CENA_NETTO * 0.9, 2), "
            "round(ca.CENA_BRUTTO * 0.9, 2), ca.CENA_NETTO, ca.CENA_BRUTTO, ca.SYM_WALUTY from "
            "CENA_ARTYKULU ca inner join ARTYKUL a on (a.ID_ARTYKULU = ca.ID_ARTYKULU) left outer "
            "join (select p.ID_ARTYKULU, round(sum(" +
            kStockChange +
            "), 4) as STAN from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p where "
            "p.ID_MAGAZYNU = " +
            n(warehouse_) +
            " group by p.ID_ARTYKULU) s on (s.ID_ARTYKULU = ca.ID_ARTYKULU) where a.ID_FIRMY = " +
            n(company_.id) + " and ca.ID_CENY in (" + n(kHurtowa) + ", " + n(kDetaliczna) +
            ") order by ca.ID_ARTYKULU, ca.ID_CENY");
    }

    // Two variants of the stock level report (21): the stock on 30 June 2026 with both purchase
    // values, grouped by category; the current stock with the delivery lines.
    void addVariants() {
        const std::string day = n(dayNumber(2026, 6, 30));
        writeVariant(run_, 21, "Stan na dzień z wartościami zakupu",
                     {{"Co_drukowac", "Stan magazynu"},
                      {"Drukuj_stan_magazynu", "1"},
                      {"Stan_na_dzien", "Na wybrany dzień"},
                      {"Data_stanu", day.c_str()},
                      {"Wariant_cen", "Netto"},
                      {"Drukuj_ceny_zakupu", "1"},
                      {"Drukuj_wartosc_zakupu_R", "1"},
                      {"Drukuj_wartosc_zakupu_E", "1"},
                      {"Grupuj_kategorie", "1"}});
        writeVariant(run_, 21, "Stan aktualny z dostawami",
                     {{"Co_drukowac", "Stan magazynu"},
                      {"Drukuj_stan_magazynu", "1"},
                      {"Stan_na_dzien", "Aktualny"},
                      {"Wariant_cen", "Netto"},
                      {"Drukuj_ceny_zakupu", "1"},
                      {"Drukuj_wartosc_zakupu_R", "1"},
                      {"Rozbijaj_na_dostawy", "1"}});
    }

    // The record's purchase price of every article that has none: its latest receipt's, else
    // four fifths of its "Hurtowa" price; gross with its purchase VAT rate.
    void settlePurchasePrices() {
        run_.db.executeNative(
            "update ARTYKUL set CENA_ZAKUPU_NETTO = s.CENA from (select p.ID_ARTYKULU, "
            "p.CENA_ZAKUPU as CENA, max(p.ID_POZ_DOK_MAG) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p "
            "where p.RODZAJ_POZYCJI = 'P' and p.CENA_ZAKUPU > 0 group by p.ID_ARTYKULU) s where "
            "ARTYKUL.CENA_ZAKUPU_NETTO is null and s.ID_ARTYKULU = ARTYKUL.ID_ARTYKULU");
        run_.db.executeNative(
            "update ARTYKUL set CENA_ZAKUPU_NETTO = round(ca.CENA_NETTO * 0.8, 2) from "
            "CENA_ARTYKULU "
            "ca where ARTYKUL.CENA_ZAKUPU_NETTO is null and ca.ID_ARTYKULU = ARTYKUL.ID_ARTYKULU "
            "and ca.ID_CENY = " +
            n(kHurtowa));
        run_.db.executeNative(
            "update ARTYKUL set CENA_ZAKUPU_NETTO = 0 where CENA_ZAKUPU_NETTO is null");
        run_.db.executeNative(
            "update ARTYKUL set CENA_ZAKUPU_BRUTTO = round(CENA_ZAKUPU_NETTO * (100 + "
            "coalesce((select v.STAWKA from STAWKA_VAT v where v.KOD_VAT = ARTYKUL.VAT_ZAKUPU), "
            "0)) / 100, 2) where CENA_ZAKUPU_BRUTTO is null");
    }

    Run& run_;
    Random random_;
    const Company& company_;
    long long warehouse_;
    BulkInsert articles_;
    BulkInsert units_;
    BulkInsert prices_;
    BulkInsert positions_;
    BulkInsert changeLines_;
    CaseArticle coffee_;
    CaseArticle twin_;
    CaseArticle tea_;
    CaseArticle sugar_;
    CaseArticle flour_;
    CaseArticle service_;
};

// A receipt still holding stock, in ten-thousandths of a storage unit.
struct Delivery {
    long long position;
    long long left;
    double price;
    double grossPrice;
    double factor;
    std::string vatCode;
    std::string mode;
};

long long tenThousandths(double quantity) {
    return std::llround(quantity * 10000.0);
}

}  // namespace

void generateStockCases(Run& run) {
    StockCases(run).make();
}

void settleOpeningBalances(Run& run) {
    struct Balance {
        long long company;
        long long warehouse;
        long long article;
        double quantity;
        double price;
        std::string unit;
        std::string vatCode;
        std::string kind;
    };
    std::vector<Balance> balances;
    auto cursor = run.db.run(
        "select a.ID_FIRMY, a.ID_MAGAZYNU, a.ID_ARTYKULU, round(a.STAN - coalesce(s.ILOSC, 0), 4), "
        "coalesce(a.CENA_ZAKUPU_NETTO, 0), coalesce(a.JEDNOSTKA, ''), coalesce(a.VAT_ZAKUPU, ''), "
        "coalesce(a.RODZAJ_ARTYKULU, 'T') from ARTYKUL a left outer join (select p.ID_ARTYKULU, "
        "p.ID_MAGAZYNU, sum(" +
        kStockChange +
        ") as "
        "ILOSC from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p group by p.ID_ARTYKULU, p.ID_MAGAZYNU) s on "
        "(s.ID_ARTYKULU = a.ID_ARTYKULU and s.ID_MAGAZYNU = a.ID_MAGAZYNU) where a.ID_MAGAZYNU is "
        "not null and abs(a.STAN - coalesce(s.ILOSC, 0)) >= 0.00005 order by a.ID_FIRMY, "
        "a.ID_MAGAZYNU, a.ID_ARTYKULU");
    while (cursor->next()) {
        balances.push_back({std::stoll(cursor->text(0)), std::stoll(cursor->text(1)),
                            std::stoll(cursor->text(2)), std::stod(cursor->text(3)),
                            std::stod(cursor->text(4)), cursor->text(5), cursor->text(6),
                            cursor->text(7)});
    }
    BulkInsert positions(run.db, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
                         columns::joined(columns::kWarehousePositionHead,
                                         {"WARTOSC_NETTO", "CENA_ZAKUPU", "RODZAJ_ARTYKULU",
                                          "RODZAJ_POZYCJI", "TRYBREJESTRACJI", "ID_POZ_ORYGINALNEJ",
                                          "ID_POZ_KORYGOWANEJ", "POZ_KOREKTY"}));
    std::map<long long, long long> types;  // by company
    std::map<long long, double> totals;    // net value by document
    long long document = 0;
    long long warehouse = -1;
    long long lp = 0;
    for (const Balance& b : balances) {
        if (!types.count(b.company)) {
            types[b.company] = run.newId();
            run.db.executeNative(
                "insert into TYP_DOKUMENTU_MAGAZYNOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, "
                "RODZAJ) values (" +
                n(types[b.company]) + ", " + n(b.company) +
                ", 'BO', 'Bilans otwarcia', 'Przychód')");
        }
        if (b.warehouse != warehouse) {
            warehouse = b.warehouse;
            document = run.newId();
            lp = 0;
            run.db.executeNative(
                "insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, "
                "ID_TYPU, NUMER, DATA, ID_KONTRAHENTA, ID_DOKUMENTU_HANDLOWEGO, ID_UZYTKOWNIKA, "
                "TRYBREJESTRACJI, WARTOSC_NETTO, WARTOSC_BRUTTO, DOK_ZABLOKOWANY) values (" +
                n(document) + ", " + n(b.company) + ", " + n(b.warehouse) + ", " +
                n(types[b.company]) + ", " + q(run.documentNumber(b.company, "BO", run.firstDay)) +
                ", " + n(run.firstDay) + ", 0, 0, 1, 0, 0, 0, 0)");
        }
        const long long id = run.newId();
        const double value = std::round(b.quantity * b.price * 100.0) / 100.0;
        positions.row(id, document, 0LL, b.warehouse, b.article, ++lp, b.quantity, b.unit, 1.0,
                      b.vatCode, b.price, b.price, value, b.price, b.kind, "P", 0, id, id, 0);
        totals[document] += value;
    }
    for (const auto& [id, total] : totals) {
        run.db.executeNative("update DOKUMENT_MAGAZYNOWY set WARTOSC_NETTO = round(" +
                             std::to_string(total) + ", 2) where ID_DOK_MAGAZYNOWEGO = " + n(id));
    }
}

void linkIssuesToDeliveries(Run& run) {
    // Every position of goods (a service is not kept in stock) by article and warehouse in the
    // order of their days, receipts and issues by id within a day; what the cases already took from
    // a receipt (their links, or their delivery rows where they wrote no links) is gone from it,
    // and their issues are left as they are.
    Statement positions = prepare(
        run,
        "select p.ID_ARTYKULU, p.ID_MAGAZYNU, p.ID_POZ_DOK_MAG, p.RODZAJ_POZYCJI = 'P', p.ILOSC, "
        "coalesce(p.CENA_ZAKUPU, 0), coalesce(p.PRZELICZNIK, 1), coalesce(p.KOD_VAT, ''), "
        "coalesce(d.BRUTTO_NETTO, 'Netto'), round(coalesce(p.CENA_ZAKUPU, 0) * (100 + "
        "coalesce(v.STAWKA, 0)) / 100, 2), coalesce(t.ILOSC, hp.ILOSC, 0), h.ID_POZ_ROZCH is not "
        "null or r.ID_POZ_DOK_ROZCH is not null from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p cross join "
        "DOKUMENT_MAGAZYNOWY d left outer join STAWKA_VAT v on (v.KOD_VAT = p.KOD_VAT) left outer "
        "join (select ID_POZ_DOK_PRZYCH, sum(ILOSC) as ILOSC from TABELA_POWIAZAN_POZYCJI group "
        "by ID_POZ_DOK_PRZYCH) t on (t.ID_POZ_DOK_PRZYCH = p.ID_POZ_DOK_MAG) left outer join "
        "(select ID_POZ_PRZYCH, sum(ILOSC) as ILOSC from HIST_MAG_POM_POZ where ILOSC > 0 group "
        "by ID_POZ_PRZYCH) hp on (hp.ID_POZ_PRZYCH = p.ID_POZ_DOK_MAG) left outer join "
        "(select distinct ID_POZ_ROZCH from HIST_MAG_POM_POZ) h on (h.ID_POZ_ROZCH = "
        "p.ID_POZ_DOK_MAG) left outer join (select distinct ID_POZ_DOK_ROZCH from "
        "TABELA_POWIAZAN_POZYCJI) r on (r.ID_POZ_DOK_ROZCH = p.ID_POZ_DOK_MAG) where "
        "d.ID_DOK_MAGAZYNOWEGO = p.ID_DOK_MAGAZYNOWEGO and not exists (select 1 from ARTYKUL a "
        "where a.ID_ARTYKULU = p.ID_ARTYKULU and a.RODZAJ_ARTYKULU = 'U') order by p.ID_ARTYKULU, "
        "p.ID_MAGAZYNU, "
        "d.DATA, p.ID_POZ_DOK_MAG");
    BulkInsert links(run.db, "TABELA_POWIAZAN_POZYCJI",
                     {"ID_POZ_DOK_ROZCH", "ID_POZ_DOK_PRZYCH", "ILOSC"});
    BulkInsert history(run.db, "HIST_MAG_POM_POZ", columns::kStockHistory);
    std::deque<Delivery> open;
    long long article = -1;
    long long warehouse = -1;
    sqlite3_stmt* s = positions.get();
    const auto text = [s](int column) {
        const unsigned char* t = sqlite3_column_text(s, column);
        return std::string(t != nullptr ? reinterpret_cast<const char*>(t) : "");
    };
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(s)) == SQLITE_ROW) {
        const long long rowArticle = sqlite3_column_int64(s, 0);
        const long long rowWarehouse = sqlite3_column_int64(s, 1);
        if (rowArticle != article || rowWarehouse != warehouse) {
            open.clear();
            article = rowArticle;
            warehouse = rowWarehouse;
        }
        const long long position = sqlite3_column_int64(s, 2);
        const long long quantity = tenThousandths(sqlite3_column_double(s, 4));
        if (sqlite3_column_int(s, 3) != 0) {
            const long long left = quantity - tenThousandths(sqlite3_column_double(s, 10));
            if (left > 0) {
                open.push_back({position, left, sqlite3_column_double(s, 5),
                                sqlite3_column_double(s, 9), sqlite3_column_double(s, 6), text(7),
                                text(8)});
            }
            continue;
        }
        if (sqlite3_column_int(s, 11) != 0 || quantity <= 0) {
            continue;
        }
        long long wanted = quantity;
        while (wanted > 0 && !open.empty()) {
            Delivery& from = open.front();
            const long long taken = std::min(wanted, from.left);
            const double amount = static_cast<double>(taken) / 10000.0;
            links.row(position, from.position, amount);
            history.row(run.newId(), position, from.position, amount, from.price, from.grossPrice,
                        from.factor, from.vatCode, from.mode,
                        std::round(amount * from.price * 100.0) / 100.0,
                        std::round(amount * from.grossPrice * 100.0) / 100.0);
            wanted -= taken;
            from.left -= taken;
            if (from.left == 0) {
                open.pop_front();
            }
        }
    }
    if (step != SQLITE_DONE) {
        throw Error(1, std::string("demo: ") + sqlite3_errmsg(run.db.handle()));
    }
}

}  // namespace qv::db::demo
