// The production orders of the first company, for the production order printout and the
// open-production analysis: products with variants (one yields 2 per pass) and definitions of
// two components and a service, components with their stock, edited and reserved quantities
// and purchase prices in both warehouses; assembly, dismantling and closed orders in both
// warehouses with lines open (status null or "O") and closed ("Z"), a line with nothing to
// produce, unit factors 1, 2 and 0, descriptions longer than 40 characters over several lines,
// products with a second name; an order without lines; the order classifier columns; and, in
// the second warehouse, 1,000 open order lines per unit of scale.
//
// This runs after everything else with a random stream of its own and new ids only, so that
// the rest of the database stays as the same seed made it before.

#include <string>
#include <vector>

#include "platform/db/demo/bulk_insert.h"
#include "platform/db/demo/calendar.h"
#include "platform/db/demo/generator_parts.h"
#include "platform/db/demo/tables.h"

namespace qv::db::demo {
namespace {

constexpr std::uint64_t kProductionStream = 0x70726f64756b6369ULL;
constexpr const char* kAssembly = "Montaż";
constexpr const char* kDismantling = "Demontaż";
constexpr int kBulkLinesPerScale = 1000;
constexpr int kBulkLinesPerOrder = 4;

struct Part {
    long long id = 0;
    long long unit = 0;
};

class ProductionCases {
  public:
    explicit ProductionCases(Run& run)
        : run_(run),
          random_(run.options.seed ^ kProductionStream),
          company_(run.companies.front()),
          day_(dayNumber(2026, 12, 14)),
          units_(run.db, "JEDNOSTKA", columns::kUnit),
          articles_(run.db, "ARTYKUL",
                    {"ID_ARTYKULU", "ID_FIRMY", "NAZWA", "NAZWA2", "INDEKS_KATALOGOWY", "JEDNOSTKA",
                     "RODZAJ_ARTYKULU", "VAT_SPRZEDAZY", "VAT_ZAKUPU", "ID_JEDNOSTKI", "STAN",
                     "ZAREZERWOWANO", "ILOSC_EDYTOWANA", "ID_ARTYKULU_PROD", "RODZAJ",
                     "CENA_ZAKUPU_NETTO", "ID_MAGAZYNU", "ZABLOKOWANY"}),
          variants_(run.db, "PRODUKT_WARIANT",
                    {"ID_WARIANTU", "ID_ARTYKULU", "NAZWA", "ILOSC_PROD"}),
          definitions_(run.db, "DEFINICJA_PRODUKTU",
                       {"ID_DEFINICJI", "ID_ARTYKULU", "ID_WARIANTU", "ID_SKLADNIKA", "ILOSC"}),
          orders_(run.db, "ZLECENIE_PRODUKCYJNE",
                  {"ID_ZLECENIA", "ID_FIRMY", "ID_MAGAZYNU", "NUMER", "DATA", "DATA_REALIZACJI",
                   "STATUS", "UWAGI", "RODZAJ_ZLECENIA"}),
          lines_(run.db, "POZYCJE_ZLECENIA",
                 {"ID_POZYCJI", "ID_ZLECENIA", "ID_ARTYKULU", "ID_WARIANTU", "JEDNOSTKA",
                  "DO_PRODUKCJI", "WYPRODUKOWANO", "PRZELICZNIK", "OPIS", "STATUS"}),
          columns_(run.db, "KLASYFIKATOR_KOLUMNA", columns::kClassifierColumn),
          values_(run.db, "KLASYFIKATOR_WARTOSC", columns::kClassifierValue) {}

    void generate() {
        const long long main = company_.warehouses.front();
        const long long other = company_.warehouses.back();
        piece_ = unit("szt", "sztuka");
        const long long kg = unit("kg", "kilogram");
        const long long set = unit("kpl", "komplet");

        // Components: stock 20 less 4 edited and 1 reserved, stock 10, a service.
        const Part board = component("Deska sosnowa 20 mm", "DS-20", piece_, 20, 4, 1, 200, main);
        const Part screws = component("Wkręty 4x40 (opak.)", "WK-440", piece_, 10, 0, 0, 100, main);
        const Part glue = component("Klej do drewna", "KL-01", kg, 3.5, 0.5, 0, 2450, other);
        const Part service =
            component("Usługa lakierowania", "US-LAK", piece_, 0, 0, 0, 1500, main, "Usługa");

        // Products: a garden set with a second name (2 per pass), a shelf, a chair.
        const long long gardenSet =
            product("Zestaw ogrodowy Sosna", "Stół i cztery krzesła", "ZO-SOSNA", "kpl", set);
        const long long shelf = product("Regał magazynowy R-4", "", "RG-R4", "szt", piece_);
        const long long chair =
            product("Krzesło ogrodowe", "Krzesło składane sosnowe", "KR-OGR", "szt", piece_);
        const long long gardenPair = variant(gardenSet, "Standard", 2);
        definition(gardenSet, gardenPair, board.id, 3);
        definition(gardenSet, gardenPair, screws.id, 1);
        definition(gardenSet, gardenPair, service.id, 1);
        const long long shelfOne = variant(shelf, "Standard", 1);
        definition(shelf, shelfOne, board.id, 2);
        definition(shelf, shelfOne, glue.id, 0.25);
        const long long chairOne = variant(chair, "Standard", 1);
        definition(chair, chairOne, board.id, 1);
        definition(chair, chairOne, screws.id, 0.5);

        const std::string longText =
            "Deski szlifować przed montażem, krawędzie fazować.\r\nKolor: orzech "
            "jasny.\r\nPakować po dwa komplety.";
        // Assembly, open, with the classifier fields.
        const long long first =
            order(main, "ZP/M/1/12/2026", "O", kAssembly, "Pilne - termin klienta");
        line(first, gardenSet, gardenPair, "kpl", 10, 4, 2, longText, nullptr);
        line(first, shelf, shelfOne, "szt", 4, 0, 1, "Krótki opis", "O");
        line(first, chair, chairOne, "szt", 6, 6, 1, "Zamknięta pozycja", "Z");
        line(first, shelf, shelfOne, "szt", 0, 0, 1, "", "O");
        classifiers(first, {"Wysoki", "Linia 2"});
        // Assembly whose status was never set.
        const long long second = order(main, "ZP/M/2/12/2026", nullptr, kAssembly, "");
        line(second, chair, chairOne, "szt", 8, 0, 1, "", nullptr);
        // Closed assembly.
        const long long closed = order(main, "ZP/M/3/12/2026", "Z", kAssembly, "Zrealizowane");
        line(closed, shelf, shelfOne, "szt", 2, 2, 1, "", "Z");
        // Dismantling: a factor of 0 keeps base units, a second name alone, three further lines.
        const long long dismantling = order(main, "ZP/D/1/12/2026", "O", kDismantling, "");
        line(dismantling, shelf, shelfOne, "szt", 10, 0, 0, "", "O");
        line(dismantling, chair, chairOne, "szt", 3, 1, 1, "", "O");
        line(dismantling, gardenSet, gardenPair, "kpl", 2, 0, 1,
             "                                        Rozebrać ostrożnie.\r\nElementy "
             "posortować.\r\nŚruby zachować.",
             "O");
        // An order without lines and an assembly of the other warehouse.
        order(main, "ZP/M/4/12/2026", "O", kAssembly, "Bez pozycji");
        const long long elsewhere = order(other, "ZP/M/1/12/2026/MH", "O", kAssembly, "");
        line(elsewhere, shelf, shelfOne, "szt", 5, 0, 1, "", "O");

        columns_.row("Zlecenie_produkcyjne", 1, "Priorytet", 1);
        columns_.row("Zlecenie_produkcyjne", 2, "Linia produkcyjna", 1);
        columns_.row("Zlecenie_produkcyjne", 3, "Nieużywana", 0);

        bulk(other, {board, screws, glue});
    }

  private:
    long long unit(const char* symbol, const char* name) {
        const long long id = run_.newId();
        units_.row(id, company_.id, symbol, name, 1.0);
        return id;
    }

    Part component(const char* name, const char* index, long long unitId, double stock,
                   double edited, double reserved, Grosze price, long long warehouse,
                   const char* kind = "Towar") {
        const long long id = run_.newId();
        articles_.row(id, company_.id, name, "", index, unitId == piece_ ? "szt" : "kg",
                      std::string(kind) == "Usługa" ? "U" : "T", "23", "23", unitId, stock,
                      reserved, edited, Null{}, kind, money(price), warehouse, 0);
        return {id, unitId};
    }

    long long product(const char* name, const char* name2, const char* index, const char* unitText,
                      long long unitId) {
        const long long id = run_.newId();
        articles_.row(id, company_.id, name, name2, index, unitText, "T", "23", "23", unitId, 0.0,
                      0.0, 0.0, id, "Produkt", 0.0, company_.warehouses.front(), 0);
        return id;
    }

    long long variant(long long product, const char* name, double yield) {
        const long long id = run_.newId();
        variants_.row(id, product, name, yield);
        return id;
    }

    void definition(long long product, long long variantId, long long component, double quantity) {
        definitions_.row(run_.newId(), product, variantId, component, quantity);
    }

    long long order(long long warehouse, const std::string& number, const char* status,
                    const char* kind, const char* remarks) {
        const long long id = run_.newId();
        if (status == nullptr) {
            orders_.row(id, company_.id, warehouse, number, day_, day_ + 7, Null{}, remarks, kind);
        } else {
            orders_.row(id, company_.id, warehouse, number, day_, day_ + 7, status, remarks, kind);
        }
        return id;
    }

    // Quantities in base units; factor: base units per unit of the line.
    void line(long long orderId, long long product, long long variantId, const char* unitText,
              double toProduce, double produced, double factor, const std::string& description,
              const char* status) {
        const long long id = run_.newId();
        if (status == nullptr) {
            lines_.row(id, orderId, product, variantId, unitText, toProduce, produced, factor,
                       description, Null{});
        } else {
            lines_.row(id, orderId, product, variantId, unitText, toProduce, produced, factor,
                       description, status);
        }
    }

    void classifiers(long long orderId, const std::vector<std::string>& values) {
        for (std::size_t n = 0; n < values.size(); ++n) {
            values_.row("Zlecenie_produkcyjne", orderId, static_cast<long long>(n + 1), values[n]);
        }
    }

    // Open assembly orders of the warehouse at scale, each line a product of two components.
    void bulk(long long warehouse, const std::vector<Part>& parts) {
        std::vector<std::pair<long long, long long>> products;  // product, variant
        for (int i = 1; i <= 12; ++i) {
            const std::string name = "Wyrób seryjny " + std::to_string(i);
            const long long id =
                product(name.c_str(), "", ("WS-" + std::to_string(i)).c_str(), "szt", piece_);
            const long long v = variant(id, "Standard", static_cast<double>(random_.between(1, 4)));
            const std::size_t a = static_cast<std::size_t>(random_.between(0, 2));
            definition(id, v, parts[a].id, static_cast<double>(random_.between(1, 6)));
            definition(id, v, parts[(a + 1) % parts.size()].id,
                       static_cast<double>(random_.between(1, 3)) / 2.0);
            products.emplace_back(id, v);
        }
        const int lines = kBulkLinesPerScale * run_.options.scale;
        long long orderId = 0;
        for (int n = 0; n < lines; ++n) {
            if (n % kBulkLinesPerOrder == 0) {
                orderId =
                    order(warehouse, "ZP/S/" + std::to_string(n / kBulkLinesPerOrder + 1) + "/2026",
                          "O", kAssembly, "");
            }
            const auto& [product, v] = products[static_cast<std::size_t>(
                random_.between(0, static_cast<long long>(products.size()) - 1))];
            line(orderId, product, v, "szt", static_cast<double>(random_.between(1, 50)), 0, 1, "",
                 "O");
        }
    }

    Run& run_;
    Random random_;
    const Company& company_;
    int day_;
    long long piece_ = 0;
    BulkInsert units_;
    BulkInsert articles_;
    BulkInsert variants_;
    BulkInsert definitions_;
    BulkInsert orders_;
    BulkInsert lines_;
    BulkInsert columns_;
    BulkInsert values_;
};

}  // namespace

void generateProductionCases(Run& run) {
    ProductionCases(run).generate();
}

}  // namespace qv::db::demo
