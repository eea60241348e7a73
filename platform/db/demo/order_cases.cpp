// The orders the order printouts must show, in the first company:
// - "ZO/W/1/2026", a customer's order in złoty in the first warehouse with 45 positions:
//   discounts and mark-ups (NARZUT, some with two decimals), a price with four decimals,
//   quantities with a fraction, a name edited on the order over 120 characters and one over 35,
//   the customer's own names and indexes (some equal to the article's name, some not), barcodes,
//   descriptions over several CR LF lines, positions delivered, half delivered and open with
//   their reservations, serial codes delivered and still to deliver, the three classifier
//   values, an employee, the customer's own order number, remarks and an advance;
// - "ZO/W/2/2026" and "ZD/W/2/2026", a customer's and a supplier's order in EUR (DOK_WAL 1)
//   priced in euro and in złoty at the order's rate;
// - "ZD/W/1/2026", a supplier's order in złoty, one price with four decimals;
// - "ZO/W/3/2026" twice in the first warehouse (two customers) and once in the second;
// - "ZO/W/4'A/2026", a number with an apostrophe.
// Each position's values are its prices after NARZUT, rounded to 0.0001 half away from zero,
// times its quantity, to the grosz (as POZYCJA_ZAMOWIENIA_V computes those prices); an order's
// values are the sums of its positions'. The serial codes delivered name a warehouse position
// id of their own: the deliveries themselves are not part of the demo, so no printed warehouse
// or trade document gains a code.
//
// At scale 100 and above (the benchmarks use 310) the first warehouse (ID_MAGAZYNU 1) also
// holds "ZO/W/2000/2026", a customer's order of 2,000 positions made as the first order's are.
//
// The order list's and the article order reports' cases follow in a later step of their own
// (generateOrderReportCases, another random stream): a busy article ordered by customers and
// from suppliers through 2026, fulfilled, partly delivered with reservations and open; an order
// in another registration mode and one in the second warehouse; an order with an article listed
// twice, services, a position in an alternative unit of its article and an advance; an order in
// euro for a customer abroad in the EU; goods taken back, the values below zero under an advance.
// At scale 100 and above, ten orders a unit of scale over both years, each with the busy
// article.
//
// This runs after everything else with a random stream of its own and new ids only, so that
// the rest of the database stays as the same seed made it before.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/db/demo/bulk_insert.h"
#include "platform/db/demo/calendar.h"
#include "platform/db/demo/case_rows.h"
#include "platform/db/demo/generator_parts.h"
#include "platform/db/demo/tables.h"

namespace qv::db::demo {
namespace {

constexpr std::uint64_t kOrderStream = 0x7a616d6f7769656eULL;
constexpr std::uint64_t kOrderReportStream = 0x72617a616d6f7769ULL;
constexpr std::size_t kBusyGoods = 3;  // the goods most ordered in the report cases
constexpr int kRichPositions = 45;
constexpr int kBenchPositions = 2000;
constexpr int kBenchScale = 100;
constexpr long long kEuroRate = 42731;  // złoty per euro, in ten-thousandths

// a / b rounded half away from zero (b > 0).
long long roundedDiv(long long a, long long b) {
    return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b);
}

// A unit price (ten-thousandths) after NARZUT (hundredths of a percent), in ten-thousandths.
long long afterNarzut(long long price4, long long narzut100) {
    return roundedDiv(price4 * (10000 + narzut100), 10000);
}

// A net price (ten-thousandths) with its VAT, rounded to the grosz, in ten-thousandths.
long long grossOf(long long price4, int rate) {
    return roundedDiv(price4 * (100 + rate), 10000) * 100;
}

// A price in ten-thousandths times a quantity in thousandths, to the grosz.
Grosze valueOf(long long price4, long long quantityMilli) {
    return roundedDiv(price4 * quantityMilli, 100000);
}

double price4Value(long long price4) {
    return static_cast<double>(price4) / 10000.0;
}

double quantityValue(long long milli) {
    return static_cast<double>(milli) / 1000.0;
}

// An article as the order positions name it.
struct Goods {
    const Article* article = nullptr;
    std::string name;
    std::string index;
    std::string barcode;
};

// One position being made; prices in ten-thousandths of the currency, quantities in
// thousandths.
struct Position {
    const Goods* goods = nullptr;
    std::string name;
    std::string ownName;
    std::string ownIndex;
    std::string barcode;
    std::string description;
    long long quantity = 0;
    long long delivered = 0;
    long long reserved = 0;
    std::string unit;         // the position's unit; empty: the article's
    long long price4 = 0;     // net, in złoty
    long long price4Wal = 0;  // net, in the order's currency
    long long narzut100 = 0;  // hundredths of a percent, below 0 a discount
    int deliveredCodes = 0;
    int codesToDeliver = 0;
};

struct Order {
    long long warehouse = 0;
    int placed = 0;  // issue and due day; 0: the printouts' days in December 2026
    int due = 0;
    std::string status = "otwarte";
    long long registration = 0;  // TRYBREJESTRACJI of its positions
    const char* kind = "O";
    std::string number;
    std::string customerNumber;
    long long contractor = 0;
    long long employee = 0;
    long long account = 0;
    Grosze advance = 0;
    std::string currency = "PLN";
    long long rate4 = 10000;
    std::string remarks;
    std::vector<std::string> classifiers;
};

// What one position adds to its order's values.
struct Values {
    Grosze net = 0;
    Grosze gross = 0;
    Grosze netWal = 0;
    Grosze grossWal = 0;
};

class OrderCases {
  public:
    OrderCases(Run& run, std::uint64_t stream)
        : run_(run),
          random_(run.options.seed ^ stream),
          company_(run.companies.front()),
          placed_(dayNumber(2026, 12, 10)),
          due_(dayNumber(2026, 12, 18)),
          orders_(run.db, "ZAMOWIENIE",
                  columns::joined(columns::kOrder, {"ID_PRACOWNIKA", "ID_RACHUNKU", "BRUTTO_NETTO",
                                                    "WARTOSC_NETTO_WAL", "WARTOSC_BRUTTO_WAL",
                                                    "ZALICZKA", "SYM_WAL", "KURS_WAL", "DOK_WAL"})),
          positions_(
              run.db, "POZYCJA_ZAMOWIENIA",
              columns::joined(
                  columns::kOrderPosition,
                  {"NAZWA", "NAZWA_INDYWIDUALNA", "INDEKS_INDYWIDUALNY", "KOD_KRESKOWY", "OPIS",
                   "ZAREZERWOWANO", "DO_REZERWACJI", "CENA_NETTO_WAL", "CENA_BRUTTO_WAL", "NARZUT",
                   "WARTOSC_NETTO_WAL", "WARTOSC_BRUTTO_WAL", "VAT", "TRYBREJESTRACJI"})),
          codes_(run.db, "KOD_EGZEMPLARZA",
                 columns::joined(columns::kSerialCode, {"ID_POZYCJI_ZAMOWIENIA"})),
          values_(run.db, "KLASYFIKATOR_WARTOSC", columns::kClassifierValue) {}

    void generate() {
        readGoods();
        addClassifierColumns();
        const long long main = company_.warehouses.front();
        const long long customer = contractorWithMail("ODBIORCA");
        const long long supplier = contractorWithMail("DOSTAWCA");
        const long long nowak =
            firstNumber(run_, "select min(ID_PRACOWNIKA) from PRACOWNIK where NAZWISKO = 'Nowak'");
        const long long zielinski = firstNumber(
            run_, "select min(ID_PRACOWNIKA) from PRACOWNIK where NAZWISKO = 'Zieliński'");

        Order rich = customerOrder(main, "ZO/W/1/2026", customer);
        rich.customerNumber = "ZK/2026/7781";
        rich.employee = nowak;
        rich.account =
            firstNumber(run_, "select min(ID_RACHUNKU) from RACHUNEK_FIRMY where ID_FIRMY = " +
                                  std::to_string(company_.id));
        rich.advance = 50000;
        rich.remarks = "Prosimy o dostawę w godzinach 8-14.\r\nRozładunek od strony rampy.";
        rich.classifiers = {"Kurier DPD", "Jan Kowalski", "Wysoki"};
        write(rich, richPositions(kRichPositions));

        Order euro = customerOrder(main, "ZO/W/2/2026", customer);
        euro.employee = zielinski;
        inEuro(euro);
        euro.classifiers = {"Odbiór własny", "", "Normalny"};
        write(euro, plainPositions(5, 7, false));

        Order supply = supplierOrder(main, "ZD/W/1/2026", supplier);
        supply.employee = nowak;
        supply.classifiers = {"Transport dostawcy"};
        write(supply, supplierPositions());

        Order supplyEuro = supplierOrder(main, "ZD/W/2/2026", supplier);
        inEuro(supplyEuro);
        write(supplyEuro, plainPositions(3, 20, true));

        sameNumber(main, customer);
        write(customerOrder(main, "ZO/W/4'A/2026", customer), plainPositions(1, 30, false));
        if (run_.options.scale >= kBenchScale) {
            // The benchmarks' order: ID_MAGAZYNU 1, number "ZO/W/2000/2026".
            write(customerOrder(main, "ZO/W/2000/2026", customer), richPositions(kBenchPositions));
        }
    }

    // The order reports' cases; see generateOrderReportCases.
    void generateReportCases() {
        readGoods();
        readArticles('U', services_);
        const long long main = company_.warehouses.front();
        const Goods& busy = goods_.at(kBusyGoods);
        nameOriginals();
        busyCustomerOrders(main, busy);
        busySupplierOrders(main, busy);

        Order otherMode = customerOrder(main, "ZO/W/18/2026", company_.customers.at(0));
        otherMode.registration = 1;
        otherMode.placed = workingDayOn(dayNumber(2026, 11, 16));
        write(otherMode, {plain(busy, 7000), plain(goods_.at(kBusyGoods + 1), 2000)});

        Order elsewhere =
            customerOrder(company_.warehouses.at(1), "ZO/W/19/2026", company_.customers.at(1));
        elsewhere.placed = workingDayOn(dayNumber(2026, 11, 18));
        write(elsewhere, {plain(busy, 9000)});

        mixedOrder(main);
        foreignOrder(main);
        returnOrder(main);
        if (run_.options.scale >= kBenchScale) {
            benchOrders(main, busy);
        }
    }

  private:
    // A working day on or next to the day: Saturday to Friday, Sunday to Monday.
    static int workingDayOn(int day) {
        switch (weekday(day)) {
            case 5:
                return day - 1;
            case 6:
                return day + 1;
            default:
                return day;
        }
    }

    // The original (producer's) name of a few goods, the busy one first.
    void nameOriginals() {
        for (std::size_t k = kBusyGoods; k < kBusyGoods + 4; ++k) {
            run_.db.executeNative(
                "update ARTYKUL set NAZWA_ORYG = 'Original ' || NAZWA where "
                "ID_ARTYKULU = " +
                std::to_string(goods_.at(k).article->id));
        }
    }

    // The m-th of the busy article's orders of 2026 from customers (the first six in turn) or
    // to suppliers (the first three), placed on a working day and due so many days later.
    Order busyOrder(bool supply, long long main, int m, int placed, int dueAfter) {
        const std::vector<long long>& parties = supply ? company_.suppliers : company_.customers;
        const std::size_t turn = std::min<std::size_t>(parties.size(), supply ? 3 : 6);
        const std::string number =
            std::string(supply ? "ZD/W/" : "ZO/W/") + std::to_string(10 + m) + "/2026";
        const long long party = parties.at(static_cast<std::size_t>(m) % turn);
        Order order =
            supply ? supplierOrder(main, number, party) : customerOrder(main, number, party);
        order.placed = workingDayOn(placed);
        order.due = workingDayOn(order.placed + dueAfter);
        return order;
    }

    // Customers' orders of the busy article through 2026: fulfilled, partly delivered with
    // reservations, open with what is still to reserve, a quantity with a fraction, advances.
    void busyCustomerOrders(long long main, const Goods& busy) {
        for (int m = 0; m < 8; ++m) {
            Order order =
                busyOrder(false, main, m, dayNumber(2026, 2 + m, 5 + 2 * m), 14 + 7 * (m % 3));
            Position p = plain(busy, m == 4 ? 12500 : random_.between(2, 20) * 1000);
            if (m < 3) {
                order.status = "zrealizowane";
                p.delivered = p.quantity;
            } else if (m < 6) {
                p.delivered = p.quantity / 4;
                p.reserved = (p.quantity - p.delivered) / 2;
            }
            if (m % 3 == 0) {
                order.advance = random_.between(5, 40) * 1000;
            }
            std::vector<Position> positions = {p};
            positions.push_back(plain(goods_.at(kBusyGoods + 1 + static_cast<std::size_t>(m) % 3),
                                      random_.between(1, 6) * 1000));
            write(order, positions);
        }
    }

    // Orders of the busy article to suppliers: delivered, part delivered and open.
    void busySupplierOrders(long long main, const Goods& busy) {
        for (int m = 0; m < 4; ++m) {
            Order order = busyOrder(true, main, m, dayNumber(2026, 3 + 2 * m, 12), 10);
            Position p = plain(busy, random_.between(10, 40) * 1000);
            atPurchasePrice(p);
            if (m == 0) {
                order.status = "zrealizowane";
                p.delivered = p.quantity;
            } else if (m == 1) {
                p.delivered = p.quantity / 2;
            }
            write(order, {p});
        }
    }

    // One order with an article listed twice, services, a position in an alternative unit of
    // its article (a carton of 12, JEDNOSTKA.ID_ARTYKULU) and an advance.
    void mixedOrder(long long main) {
        const Goods& twice = goods_.at(kBusyGoods + 4);
        const Goods& boxed = goods_.at(kBusyGoods + 5);
        const long long carton = run_.newId();
        BulkInsert units(
            run_.db, "JEDNOSTKA",
            {"ID_JEDNOSTKI", "ID_FIRMY", "SKROT", "NAZWA", "PRZELICZNIK", "ID_ARTYKULU"});
        units.row(carton, company_.id, "krt12", "karton 12 szt.", 12.0, boxed.article->id);

        Order order = customerOrder(main, "ZO/W/20/2026", company_.customers.at(2));
        order.placed = workingDayOn(dayNumber(2026, 12, 1));
        order.advance = 20000;
        std::vector<Position> positions = {plain(twice, 4000), plain(twice, 6000)};
        for (std::size_t k = 0; k < std::min<std::size_t>(services_.size(), 2); ++k) {
            positions.push_back(plain(services_[k], 1000));
        }
        Position cartons = plain(boxed, 3000);
        cartons.unit = "krt12";
        cartons.price4 *= 12;
        cartons.price4Wal = cartons.price4;
        positions.push_back(cartons);
        write(order, positions);
    }

    // A customer abroad (in the EU, its EU VAT number) ordering in euro.
    void foreignOrder(long long main) {
        const long long abroad =
            firstNumber(run_, "select min(ID_KONTRAHENTA) from KONTRAHENT where ID_FIRMY = " +
                                  std::to_string(company_.id) +
                                  " and ODBIORCA = 1 and KONTRAHENTUE = 1 and SYM_KRAJU <> 'PL'");
        Order order = customerOrder(main, "ZO/W/21/2026", abroad);
        inEuro(order);
        order.placed = workingDayOn(dayNumber(2026, 12, 3));
        write(order, plainPositions(3, kBusyGoods + 6, false));
    }

    // Goods taken back on an order: its values below zero and its advance above them.
    void returnOrder(long long main) {
        Order order = customerOrder(main, "ZO/W/22/2026", company_.customers.at(3));
        order.placed = workingDayOn(dayNumber(2026, 12, 7));
        order.advance = 10000;
        write(order, {plain(goods_.at(kBusyGoods + 9), -2000)});
    }

    // The benchmarks' orders: ten a unit of scale over both years, customers' and suppliers',
    // each with the busy article and two others.
    void benchOrders(long long main, const Goods& busy) {
        const long long count = 10 * run_.options.scale;
        for (long long i = 0; i < count; ++i) {
            const bool supply = i % 3 == 2;
            const std::string number = (supply ? "ZD/W/" : "ZO/W/") + std::to_string(3000 + i) +
                                       "/" + (i < count / 2 ? "2025" : "2026");
            Order order =
                supply ? supplierOrder(
                             main, number,
                             company_.suppliers.at(random_.skewed(company_.suppliers.size())))
                       : customerOrder(
                             main, number,
                             company_.customers.at(random_.skewed(company_.customers.size())));
            const int span = run_.lastDay - run_.firstDay - 30;
            order.placed = workingDayOn(run_.firstDay + static_cast<int>(i * span / count));
            order.due = workingDayOn(order.placed + 14);
            std::vector<Position> positions = {plain(busy, random_.between(1, 30) * 1000)};
            for (int k = 0; k < 2; ++k) {
                positions.push_back(
                    plain(goods_[random_.skewed(goods_.size())], random_.between(1, 12) * 1000));
            }
            for (Position& p : positions) {
                if (supply) {
                    atPurchasePrice(p);
                } else if (random_.chance(0.4)) {
                    p.delivered = p.quantity;
                } else if (random_.chance(0.5)) {
                    p.reserved = p.quantity / 2;
                }
            }
            write(order, positions);
        }
    }

    // The company's goods (not services or packaging) with the texts the positions copy.
    void readGoods() { readArticles('T', goods_); }

    // The company's articles of a kind with the texts the positions copy.
    void readArticles(char kind, std::vector<Goods>& into) {
        std::map<long long, const Article*> byId;
        for (const Article& article : company_.goods) {
            if (article.kind == kind) {
                byId[article.id] = &article;
            }
        }
        auto cursor = run_.db.run(
            "select ID_ARTYKULU, NAZWA, isnull(INDEKS_KATALOGOWY, ''), isnull(KOD_KRESKOWY, '') "
            "from ARTYKUL where ID_FIRMY = " +
            std::to_string(company_.id) + " order by ID_ARTYKULU");
        while (cursor->next()) {
            const auto found = byId.find(std::stoll(cursor->text(0)));
            if (found != byId.end()) {
                into.push_back({found->second, cursor->text(1), cursor->text(2), cursor->text(3)});
            }
        }
    }

    long long contractorWithMail(const char* side) {
        return firstNumber(run_, std::string("select min(ID_KONTRAHENTA) from KONTRAHENT where "
                                             "ID_FIRMY = ") +
                                     std::to_string(company_.id) + " and " + side +
                                     " = 1 and isnull(ADRES_EMAIL, '') <> ''");
    }

    void addClassifierColumns() {
        BulkInsert columns(run_.db, "KLASYFIKATOR_KOLUMNA", columns::kClassifierColumn);
        columns.row("Zamowienie", 1, "Sposób dostawy", 1);
        columns.row("Zamowienie", 2, "Osoba kontaktowa", 1);
        columns.row("Zamowienie", 3, "Priorytet", 1);
    }

    Order customerOrder(long long warehouse, const std::string& number, long long customer) {
        Order order;
        order.warehouse = warehouse;
        order.number = number;
        order.contractor = customer;
        return order;
    }

    Order supplierOrder(long long warehouse, const std::string& number, long long supplier) {
        Order order = customerOrder(warehouse, number, supplier);
        order.kind = "D";
        return order;
    }

    static void inEuro(Order& order) {
        order.currency = "EUR";
        order.rate4 = kEuroRate;
    }

    // One number twice in the first warehouse (two customers) and once in the second; the
    // first of the two carries serial codes delivered and to deliver.
    void sameNumber(long long main, long long customer) {
        const long long other = company_.customers.at(1) == customer ? company_.customers.at(2)
                                                                     : company_.customers.at(1);
        std::vector<Position> first = plainPositions(3, 40, false);
        first[0].deliveredCodes = 2;
        first[0].codesToDeliver = 1;
        first[1].codesToDeliver = 2;
        write(customerOrder(main, "ZO/W/3/2026", customer), first);
        write(customerOrder(main, "ZO/W/3/2026", other), plainPositions(2, 50, false));
        write(customerOrder(company_.warehouses.at(1), "ZO/W/3/2026", customer),
              plainPositions(2, 60, false));
    }

    // The order of many cases; its first positions carry the long names.
    std::vector<Position> richPositions(int count) {
        static constexpr long long kNarzut[] = {0, -500, -1250, 1000, -333, 250};
        std::vector<Position> positions;
        for (int i = 0; i < count; ++i) {
            const Goods& goods = goods_[static_cast<std::size_t>(i) % goods_.size()];
            Position p = plain(goods, i % 4 == 0 ? 2500 : (1 + i % 7) * 1000);
            p.narzut100 = kNarzut[i % 6];
            ownTexts(p, i);
            progress(p, i);
            if (i % 4 == 1) {
                p.description = "Dostawa częściowa dopuszczalna.\r\nTermin uzgodnić z magazynem.";
            }
            if (i % 5 == 4) {
                p.barcode.clear();
            }
            positions.push_back(p);
        }
        firstPositions(positions);
        return positions;
    }

    // The customer's own name and index: a name of their own on every third position, the
    // article's own name on the next, none on the third.
    static void ownTexts(Position& p, int i) {
        if (i % 3 == 0) {
            p.ownName = "Poz. klienta " + std::to_string(1000 - i) + " " + p.name;
            p.ownIndex = "KL-" + std::to_string(1000 - i);
        } else if (i % 3 == 1) {
            p.ownName = p.name;
            p.ownIndex = "KL-" + std::to_string(2000 + i);
        }
    }

    // Delivered in full, half, or not at all; what is open reserved on every third position.
    void progress(Position& p, int i) {
        if (i % 5 == 0) {
            p.delivered = p.quantity;
        } else if (i % 5 == 1) {
            p.delivered = p.quantity / 2;
        }
        if (i % 3 == 0) {
            p.reserved = p.quantity - p.delivered;
        }
        if (i % 10 == 7) {
            p.deliveredCodes = 1 + static_cast<int>(random_.between(0, 1));
            p.codesToDeliver = 1;
        }
    }

    static void firstPositions(std::vector<Position>& positions) {
        if (positions.size() < 7) {
            return;
        }
        positions[0].name =
            positions[0].name +
            " - partia specjalna dla sieci handlowej, pakowana w zgrzewki po dwanaście sztuk z "
            "nadrukiem promocyjnym klienta";
        positions[0].description =
            "Towar wydawać wyłącznie z bieżącej dostawy.\r\nKażdą zgrzewkę oznaczyć etykietą "
            "klienta z numerem zamówienia.\r\nPalety nie wyższe niż 1,6 m, folia stretch "
            "przezroczysta.\r\nDokumenty przewozowe w dwóch egzemplarzach.";
        positions[0].deliveredCodes = 3;
        positions[0].codesToDeliver = 2;
        positions[1].name = positions[1].name + " - wersja eksportowa";
        positions[2].price4 += 56;  // a price with four decimals
        positions[2].price4Wal = positions[2].price4;
        positions[5].name = "Pozycja z nazwą zmienioną na zamówieniu";
        positions[6].codesToDeliver = 2;
    }

    // A position of the goods in złoty at the article's price, without a discount.
    static Position plain(const Goods& goods, long long quantity) {
        Position p;
        p.goods = &goods;
        p.name = goods.name;
        p.barcode = goods.barcode;
        p.quantity = quantity;
        p.price4 = goods.article->netPrice * 100;
        p.price4Wal = p.price4;
        return p;
    }

    // Priced at the article's purchase price, as an order to a supplier is.
    static void atPurchasePrice(Position& p) {
        p.price4 = p.goods->article->purchasePrice * 100;
        p.price4Wal = p.price4;
    }

    // A few positions from the goods at `from` on, with discounts and mark-ups; priced at
    // the purchase price for a supplier.
    std::vector<Position> plainPositions(int count, int from, bool purchase) {
        std::vector<Position> positions;
        for (int i = 0; i < count; ++i) {
            const Goods& goods = goods_[static_cast<std::size_t>(from + i) % goods_.size()];
            Position p = plain(goods, random_.between(1, 12) * 1000);
            if (purchase) {
                atPurchasePrice(p);
            }
            p.narzut100 = i % 2 == 0 ? -random_.between(1, 20) * 100 : random_.between(0, 8) * 50;
            positions.push_back(p);
        }
        return positions;
    }

    // An order to a supplier: purchase prices, one with four decimals, a long edited name.
    std::vector<Position> supplierPositions() {
        std::vector<Position> positions = plainPositions(4, 10, true);
        positions[0].price4 = 123456;
        positions[0].price4Wal = positions[0].price4;
        positions[0].narzut100 = 0;
        positions[1].name = positions[1].name + " - opakowanie zbiorcze dla hurtowni";
        positions[2].description = "Dostarczyć razem z certyfikatem.\r\nPaleta EUR.";
        return positions;
    }

    void write(const Order& order, std::vector<Position> positions) {
        const long long id = run_.newId();
        Values total;
        for (Position& p : positions) {
            if (order.currency != "PLN") {
                // Priced in the order's currency; the złoty prices follow at its rate.
                const long long cents = roundedDiv(p.price4 * 100, order.rate4);
                p.price4Wal = cents * 100;
                p.price4 = roundedDiv(cents * order.rate4, 10000) * 100;
            }
            const Values v = writePosition(order, id, p);
            total.net += v.net;
            total.gross += v.gross;
            total.netWal += v.netWal;
            total.grossWal += v.grossWal;
        }
        const bool foreign = order.currency != "PLN";
        orders_.row(
            id, company_.id, order.warehouse, order.kind, order.number, order.customerNumber,
            static_cast<long long>(order.placed > 0 ? order.placed : placed_),
            static_cast<long long>(order.due > 0 ? order.due : due_), order.contractor, 2LL,
            order.status, money(total.net), money(total.gross), order.remarks, 0LL, order.employee,
            order.account, "Netto", money(total.netWal), money(total.grossWal),
            money(order.advance), order.currency, price4Value(order.rate4), foreign ? 1LL : 0LL);
        writeClassifiers(id, order.classifiers);
    }

    Values writePosition(const Order& order, long long orderId, const Position& p) {
        const long long id = run_.newId();
        const Article& article = *p.goods->article;
        const long long gross4 = grossOf(p.price4, article.vatRate);
        const long long gross4Wal = grossOf(p.price4Wal, article.vatRate);
        Values v;
        v.net = valueOf(afterNarzut(p.price4, p.narzut100), p.quantity);
        v.gross = valueOf(afterNarzut(gross4, p.narzut100), p.quantity);
        v.netWal = valueOf(afterNarzut(p.price4Wal, p.narzut100), p.quantity);
        v.grossWal = valueOf(afterNarzut(gross4Wal, p.narzut100), p.quantity);
        const bool customer = std::string(order.kind) == "O";
        // What is open is reserved or still to reserve; a returned quantity leaves nothing.
        const long long toReserve = std::max(0LL, p.quantity - p.delivered - p.reserved);
        positions_.row(
            id, orderId, article.id, quantityValue(p.quantity), quantityValue(p.delivered),
            p.unit.empty() ? article.unit : p.unit, article.vatCode, price4Value(p.price4),
            price4Value(gross4), money(v.net), money(v.gross), p.name, p.ownName, p.ownIndex,
            p.barcode, p.description, quantityValue(customer ? p.reserved : 0),
            quantityValue(customer ? toReserve : 0), price4Value(p.price4Wal),
            price4Value(gross4Wal), static_cast<double>(p.narzut100) / 100.0, money(v.netWal),
            money(v.grossWal), static_cast<double>(article.vatRate), order.registration);
        writeCodes(id, p);
        return v;
    }

    void writeCodes(long long position, const Position& p) {
        const long long delivery = p.deliveredCodes > 0 ? run_.newId() : 0;
        for (int k = 0; k < p.deliveredCodes + p.codesToDeliver; ++k) {
            const std::string code = "SN-2026-" + std::to_string(100000 + ++codeNumber_);
            if (k < p.deliveredCodes) {
                codes_.row(run_.newId(), delivery, code, position);
            } else {
                codes_.row(run_.newId(), Null{}, code, position);
            }
        }
    }

    void writeClassifiers(long long order, const std::vector<std::string>& classifiers) {
        for (std::size_t k = 0; k < classifiers.size(); ++k) {
            if (!classifiers[k].empty()) {
                values_.row("Zamowienie", order, static_cast<long long>(k + 1), classifiers[k]);
            }
        }
    }

    Run& run_;
    Random random_;
    const Company& company_;
    const int placed_;
    const int due_;
    std::vector<Goods> goods_;
    std::vector<Goods> services_;
    long long codeNumber_ = 0;
    BulkInsert orders_;
    BulkInsert positions_;
    BulkInsert codes_;
    BulkInsert values_;
};

}  // namespace

void generateOrderCases(Run& run) {
    OrderCases(run, kOrderStream).generate();
}

void generateOrderReportCases(Run& run) {
    OrderCases(run, kOrderReportStream).generateReportCases();
}

}  // namespace qv::db::demo
