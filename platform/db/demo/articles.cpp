// Article categories, articles with their prices, and the price lists agreed with a price
// group and with single contractors.

#include <cstdio>
#include <string>

#include "platform/db/demo/bulk_insert.h"
#include "platform/db/demo/generator_parts.h"
#include "platform/db/demo/polish_data.h"
#include "platform/db/demo/tables.h"

namespace qv::db::demo {
namespace {

// The price kinds every company has (CENA), by their ids.
constexpr long long kHurtowa = 1;
constexpr long long kDetaliczna = 2;

int vatRate(std::string_view code) {
    // A code other than these three gives 0, so the gross price of such an article equals its net
    // price.
    return code == "23" ? 23 : code == "8" ? 8 : code == "5" ? 5 : 0;
}

// An EAN-13 code of the Polish prefix 590 with its check digit.
std::string ean13(long long number) {
    char text[16];
    // The remainder keeps the number to nine digits, so the text is exactly the twelve characters
    // the loop below reads. Numbers a multiple of 1000000000 apart get the same code.
    std::snprintf(text, sizeof text, "590%09lld", number % 1000000000LL);
    int sum = 0;
    for (int i = 0; i < 12; ++i) {
        // Digits weigh 1 and 3 in turn from the left. For number 1 the text is 590000000001 and
        // the sum is 5 + 27 + 3 = 35, so the check digit is 5.
        sum += (text[i] - '0') * (i % 2 == 0 ? 1 : 3);
    }
    std::string code(text, 12);
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten: number 6 gives the
    // sum 50 and the check digit 0.
    return code + static_cast<char>('0' + (10 - sum % 10) % 10);
}

// Writes an article together with its wholesale and retail price rows, and hands back the Article
// that the caller keeps in the company's lists. One writer serves all companies.
class ArticleWriter {
  public:
    explicit ArticleWriter(Run& run)
        : run_(run),
          articles_(run.db, "ARTYKUL",
                    {"ID_ARTYKULU",
                     "ID_FIRMY",
                     "ID_KATEGORII",
                     "NAZWA",
                     "NAZWA2",
                     "INDEKS_KATALOGOWY",
                     "INDEKS_HANDLOWY",
                     "KOD_KRESKOWY",
                     "PKWIU",
                     "SWWKU",
                     "KOD_CN",
                     "PLU",
                     "LOKALIZACJA",
                     "JEDNOSTKA",
                     "RODZAJ_ARTYKULU",
                     "VAT_SPRZEDAZY",
                     "VAT_ZAKUPU",
                     "JED_WAGI",
                     "WAGA",
                     "NAZWA_CERTYFIKATU",
                     "ZABLOKOWANY"}),
          prices_(run.db, "CENA_ARTYKULU", columns::kArticlePrice) {}

    Article add(const Company& company, const Product& product, std::string_view brand,
                long long category) {
        Random& random = run_.random;
        const long long id = run_.newId();
        // These draws come from the run's shared stream. Adding, dropping or reordering one
        // changes the values drawn after it for the same seed.
        const long long factor = random.between(80, 130);
        const long long margin = random.between(15, 30);
        const long long shelf = random.between(1, 40);
        const long long level = random.between(1, 5);
        // The chance is drawn only for products of category 0, so the number of draws per article
        // depends on the category.
        const bool certified = product.category == 0 && random.chance(0.3);
        Article article;
        article.id = id;
        // Only goods vary, between 80 and 130 per cent of the listed price; services and packaging
        // keep it. The division drops fractions of a grosz.
        article.netPrice =
            product.kind == 'T' ? product.netPriceGrosze * factor / 100 : product.netPriceGrosze;
        // The margin is a share of the sale price, not a markup on the purchase: net 970 with
        // margin 20 gives 970 * 80 / 100 = 776 grosze.
        article.purchasePrice = article.netPrice * (100 - margin) / 100;
        article.vatCode = std::string(product.vatCode);
        article.vatRate = vatRate(product.vatCode);
        article.unit = std::string(product.unit);
        article.kind = product.kind;
        article.dated = product.category <= 1;
        std::string name(product.name);
        if (!brand.empty()) {
            name += " ";
            name += brand;
        }
        char index[32];
        std::snprintf(index, sizeof index, "ART-%06lld", id);
        char location[32];
        std::snprintf(location, sizeof location, "R%02lld-P%lld", shelf, level);
        const double weight = static_cast<double>(product.weightGrams) / 1000.0;
        // The values must stand in the order of the column list in the constructor. PLU is the
        // id's last four digits without leading zeros, so ids 10000 apart share one.
        articles_.row(id, company.id, category, name, product.kind == 'U' ? "" : "(towar krajowy)",
                      index, "H" + std::to_string(id), ean13(id),
                      product.kind == 'U' ? "49.41.19.0" : "10.51.11.0", "", "0401 20 11",
                      std::to_string(id % 10000), location, product.unit,
                      std::string(1, product.kind), product.vatCode, product.vatCode, "kg", weight,
                      certified ? "Certyfikat jakości Q-PL" : "", 0);
        // Retail is a quarter above wholesale, cut to the grosz: 970 gives 1212, not 1212.5.
        const Grosze retail = article.netPrice * 125 / 100;
        prices_.row(run_.newId(), id, kHurtowa, product.unit, 1.0, money(article.netPrice),
                    money(gross(article.netPrice, article.vatRate)), "PLN");
        prices_.row(run_.newId(), id, kDetaliczna, product.unit, 1.0, money(retail),
                    money(gross(retail, article.vatRate)), "PLN");
        return article;
    }

  private:
    // Adding 50 before the division rounds a net price of 0 or more to the nearest grosz: 1212 at
    // 23 per cent gives a tax of 27926 / 100 = 279, so 1491.
    static Grosze gross(Grosze net, int rate) { return net + (net * rate + 50) / 100; }

    Run& run_;
    BulkInsert articles_;
    BulkInsert prices_;
};

// Needs the company's goods filled and its contractor groups already in the database, as the group
// is looked up there by name.
void addPriceLists(Run& run, const Company& company) {
    BulkInsert groupPrices(run.db, "CENNIK_INDYWIDUALNY",
                           {"ID_CENNIKA", "ID_GRUPY", "ID_ARTYKULU", "SPRZEDAZ_ZAKUP",
                            "NAZWA_ARTYKULU", "INDEKS", "CENA_NETTO"});
    BulkInsert ownPrices(run.db, "CENNIK_KONTRAHENTA", columns::kContractorPriceList);
    auto cursor = run.db.run("select min(ID_GRUPY) from GRUPA_KONTRAHENTA where ID_FIRMY = " +
                             std::to_string(company.id) + " and NAZWA = 'Sieci handlowe'");
    const long long chainGroup = cursor->next() ? std::stoll(cursor->text(0)) : 0;
    const std::size_t count = std::min<std::size_t>(company.goods.size(), 20);
    for (std::size_t i = 0; i < count; ++i) {
        const Article& article = company.goods[i];
        // The group pays 97 per cent of the wholesale price, cut to the grosz: 970 becomes 940.
        groupPrices.row(run.newId(), chainGroup, article.id, 0, "", "SIEC-" + std::to_string(i),
                        money(article.netPrice * 97 / 100));
        // The first five articles also get a price of the first customer's own, at 95 per cent; a
        // company without customers gets none.
        if (i < 5 && !company.customers.empty()) {
            ownPrices.row(run.newId(), company.customers.front(), article.id, 0,
                          "Towar klienta nr " + std::to_string(i + 1),
                          "KL-" + std::to_string(article.id), money(article.netPrice * 95 / 100));
        }
    }
}

}  // namespace

void generateArticles(Run& run) {
    BulkInsert categoryRows(run.db, "KATEGORIA_ARTYKULU",
                            {"ID_KATEGORII", "ID_FIRMY", "ID_NADRZEDNEJ", "NAZWA"});
    BulkInsert priceKinds(run.db, "CENA", {"ID_FIRMY", "ID_CENY", "NAZWA"});
    ArticleWriter writer(run);
    for (Company& company : run.companies) {
        priceKinds.row(company.id, kHurtowa, "Hurtowa");
        priceKinds.row(company.id, kDetaliczna, "Detaliczna");
        // Holds the ids in the order of categories(), because a product's category is used as an
        // index into it.
        std::vector<long long> categoryIds;
        for (std::string_view name : categories()) {
            categoryIds.push_back(run.newId());
            categoryRows.row(categoryIds.back(), company.id, 0LL, name);
        }
        // Goods come in brands; the count grows with the scale, names repeat past the
        // product and brand list as they do in a real catalogue.
        const long long goods = (company.id == 1 ? 120 : 40) * run.options.scale;
        const auto productList = products();
        long long made = 0;
        // Each pass gives one brand to the whole list of goods. The loop ends only by making
        // articles, so the product list must hold at least one of kind 'T'.
        for (std::size_t b = 0; made < goods; ++b) {
            for (const Product& product : productList) {
                // The count is checked here too, so the last brand may stop partway through the
                // list and the total is met exactly.
                if (product.kind != 'T' || made >= goods) {
                    continue;
                }
                const std::string_view brand = brands()[b % brands().size()];
                company.goods.push_back(
                    writer.add(company, product, brand, categoryIds[product.category]));
                ++made;
            }
        }
        // Services and packaging are added once each, without a brand and whatever the scale.
        // Services join company.goods behind the goods, so code that walks that list must check
        // the kind; packaging has its own list.
        for (const Product& product : productList) {
            if (product.kind == 'U') {
                company.goods.push_back(
                    writer.add(company, product, "", categoryIds[product.category]));
            } else if (product.kind == 'O') {
                company.packaging.push_back(
                    writer.add(company, product, "", categoryIds[product.category]));
            }
        }
        addPriceLists(run, company);
    }
}

}  // namespace qv::db::demo
