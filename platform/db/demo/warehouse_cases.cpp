// The warehouse documents the goods-issue note must show, in the first company in December
// 2026: an invoice issued with three goods issues (the last to another recipient), final
// invoices with one, two and four advance invoices, an advance invoice with an issue of its
// own, a transfer (MW) to the second warehouse, a correction chain of an issue, discounts of
// −10 % and −5 % on one position, unit factors 1, 2 and 6, a service,
// descriptions over two lines (CR LF), lots and expiry dates, serial codes, issues taken from
// two deliveries, order links, weights in g, dkg, kg, t and another unit, the units of the
// articles, their price-list prices, the classifier columns of the warehouse documents and
// their values, variants of the note and a user without the right to see purchase prices
// ("ArtykCenOZ").
//
// Prices are per unit of the position, discounts signed (a discount is below 0), and every
// position's value is its price with its discounts, rounded, times its quantity in its own
// unit; a document's stored value is the sum of its positions. The documents state their price
// mode (BRUTTO_NETTO), which tells them from the rest of the database.
//
// This runs after everything else with a random stream of its own and new ids only, so that
// the rest of the database stays as the same seed made it before.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/db/demo/bulk_insert.h"
#include "platform/db/demo/calendar.h"
#include "platform/db/demo/generator_parts.h"
#include "platform/db/demo/tables.h"

namespace qv::db::demo {
namespace {

constexpr std::uint64_t kWarehouseStream = 0x77617265686f7573ULL;

// Money in grosze rounded half away from zero.
Grosze rounded(long long numerator, long long denominator) {
    return numerator >= 0 ? (numerator + denominator / 2) / denominator
                          : -((-numerator + denominator / 2) / denominator);
}

struct CaseArticle {
    const char* name;
    const char* name2;
    const char* unit;  // the article's base unit
    char kind;         // 'T' goods, 'U' service
    const char* vatCode;
    int rate;
    Grosze price;  // net per base unit
    const char* weightUnit;
    double weight;  // of one base unit
    const char* location;
};

const std::array<CaseArticle, 7> kArticles = {{
    {"Kawa ziarnista Arabica 500 g", "palona średnio", "szt", 'T', "23", 23, 10000, "kg", 0.5,
     "R01-P1"},
    {"Cukierki czekoladowe w pudełku", "", "szt", 'T', "8", 8, 2400, "g", 100.0, "R02-P3"},
    {"Mąka pszenna typ 650 luzem", "", "kg", 'T', "5", 5, 320, "dkg", 100.0, "R03-P1"},
    {"Cement portlandzki CEM I 42,5", "worek 25 kg", "szt", 'T', "23", 23, 2850, "t", 0.025,
     "PLAC-2"},
    {"Farba akrylowa biała", "do wnętrz", "szt", 'T', "23", 23, 4990, "l", 2.5, "R05-P2"},
    {"Transport towaru do klienta", "", "usł", 'U', "23", 23, 15000, "", 0.0, ""},
    {"Woda mineralna 1,5 l", "niegazowana", "szt", 'T', "5", 5, 150, "kg", 1.5, "R07-P4"},
}};

// One position of a case document.
struct Line {
    int article;                 // index in kArticles
    long long quantity;          // in units of the position
    long long factor = 1;        // base units per unit of the position
    const char* unit = nullptr;  // the position's unit (the article's when null)
    long long discount = 0;      // per cent, signed
    long long discount2 = 0;
    char kind = 'R';  // 'R' issued, 'P' taken back
    const char* description = "";
    const char* lot = "";
    int expiryDays = 0;  // after the document's day; 0 none
    int codes = 0;       // serial codes
    int deliveries = 1;  // the deliveries the issue was taken from
};

struct Trade {
    long long id;
    const char* signature;
    long long contractor;
    long long finalInvoice;
    int mode;  // TRYBREJESTRACJI: 3 an advance invoice
    std::string number;
    std::map<std::string, std::pair<Grosze, int>> byRate;  // code -> net, rate
};

class WarehouseCases {
  public:
    explicit WarehouseCases(Run& run)
        : run_(run),
          random_(run.options.seed ^ kWarehouseStream),
          company_(run.companies.front()),
          day_(dayNumber(2026, 12, 15)),
          units_(run.db, "JEDNOSTKA", columns::kUnit),
          articles_(run.db, "ARTYKUL",
                    {"ID_ARTYKULU",
                     "ID_FIRMY",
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
                     "ZABLOKOWANY",
                     "ID_JEDNOSTKI",
                     "ID_JEDNOSTKI_SPRZ",
                     "STAN",
                     "ZAREZERWOWANO",
                     "ILOSC_EDYTOWANA"}),
          prices_(run.db, "CENA_ARTYKULU", columns::kArticlePrice),
          trade_(
              run.db, "DOKUMENT_HANDLOWY",
              {"ID_DOKUMENTU_HANDLOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "TYP_DOKUMENTU",
               "NUMER", "MIEJSCE", "DATA_WYSTAWIENIA", "DATA_SPRZEDAZY", "TERMIN_PLAT",
               "FORMA_PLATNOSCI", "ID_KONTRAHENTA", "BRUTTO_NETTO", "WARTOSC_NETTO",
               "WARTOSC_BRUTTO", "SYM_WAL", "ID_FZAL_ORG", "TRYBREJESTRACJI", "DOK_ZABLOKOWANY"}),
          warehouse_(run.db, "DOKUMENT_MAGAZYNOWY",
                     {"ID_DOK_MAGAZYNOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_MAGAZYNU_DOCELOWEGO",
                      "ID_TYPU", "NUMER", "DATA", "ID_KONTRAHENTA", "ID_DOKUMENTU_HANDLOWEGO",
                      "ID_PRACOWNIKA", "ID_UZYTKOWNIKA", "TRYBREJESTRACJI", "WARTOSC_NETTO",
                      "WARTOSC_BRUTTO", "UWAGI", "DOK_ZABLOKOWANY", "ID_DOK_ORYGINALNEGO",
                      "BRUTTO_NETTO", "ZNACZNIK"}),
          positions_(
              run.db, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
              columns::joined(columns::kWarehousePositionHead,
                              {"RABAT", "RABAT2", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "CENA_ZAKUPU",
                               "RODZAJ_ARTYKULU", "RODZAJ_POZYCJI", "TRYBREJESTRACJI", "OPIS",
                               "NR_SERII", "DATA_WAZNOSCI", "ID_POZ_ZAM"})),
          deliveries_(run.db, "HIST_MAG_POM_POZ",
                      {"ID_HIST", "ID_POZ_ROZCH", "ID_POZ_PRZYCH", "ILOSC", "CENA_ZAKUPU",
                       "CENA_ZAKUPU_BRUTTO", "PRZELICZNIK", "KOD_VAT", "BRUTTO_NETTO"}),
          codes_(run.db, "KOD_EGZEMPLARZA", columns::kSerialCode),
          orders_(run.db, "ZAMOWIENIE",
                  {"ID_ZAMOWIENIA", "ID_FIRMY", "ID_MAGAZYNU", "RODZAJ", "NUMER",
                   "NR_ZAMOWIENIA_KLIENTA", "DATA", "ID_KONTRAHENTA", "STATUS", "DOK_ZABLOKOWANY"}),
          orderLines_(run.db, "POZYCJA_ZAMOWIENIA",
                      {"ID_POZYCJI_ZAMOWIENIA", "ID_ZAMOWIENIA", "ID_ARTYKULU", "ZAMOWIONO",
                       "ZREALIZOWANO", "JEDNOSTKA", "KOD_VAT"}),
          orderLinks_(run.db, "TABELA_POWIAZAN_ZAMOWIEN", columns::kOrderLink),
          values_(run.db, "KLASYFIKATOR_WARTOSC", columns::kClassifierValue) {}

    void make() {
        findParties();
        addUnits();
        addArticles();
        // An invoice issued with three goods issues, the last to another recipient.
        const long long invoice = addTrade("FV", customer_, 0, 0);
        addIssue(invoice, customer_,
                 {{0, 3, 1, nullptr, -10, -5, 'R', "", "", 0, 0, 2},
                  {1, 2, 1, nullptr, 0, 0, 'R', "", "", 0, 0, 1},
                  {5, 1, 1, nullptr, 0, 0, 'R', "Dojazd 25 km", "", 0, 0, 0}});
        addIssue(
            invoice, customer_,
            {{2, 4, 2, "wor", 0, 0, 'R', "Pierwsza linia opisu\r\nDruga linia opisu", "", 0, 0, 2},
             {6, 2, 6, "zgrz", 0, 0, 'R', "", "L-2026-12", 200, 0, 1},
             {3, 40, 1, nullptr, 0, 0, 'R', "", "", 0, 0, 1}});
        addIssue(invoice, otherCustomer_,
                 {{4, 3, 1, nullptr, 0, 0, 'R', "", "FA-77/12", 365, 3, 1},
                  {0, 1, 1, nullptr, 0, 0, 'P', "", "", 0, 0, 1}});
        // Final invoices with one, two and four advance invoices; each advance invoice has an
        // issue of its own (the note refuses to print it).
        for (int advances : {1, 2, 4}) {
            const long long final = addTrade("FV", customer_, 0, 0);
            for (int i = 0; i < advances; ++i) {
                const long long advance = addTrade("FV", customer_, final, 3);
                addIssue(advance, customer_, {{5, 1, 1, nullptr, 0, 0, 'R', "", "", 0, 0, 0}});
            }
            addIssue(final, customer_, {{1, 1, 1, nullptr, 0, 0, 'R', "", "", 0, 0, 1}});
        }
        addTransfer();
        addCorrectionChain();
        addClassifierColumns();
        addVariants();
        addUserWithoutPurchasePrices();
        writeTrades();
    }

  private:
    void findParties() {
        customer_ = company_.customers.at(1);
        otherCustomer_ = company_.customers.at(2);
        auto cursor = run_.db.run("select min(ID_PRACOWNIKA) from PRACOWNIK where ID_FIRMY = " +
                                  std::to_string(company_.id));
        employee_ = cursor->next() ? std::stoll(cursor->text(0)) : 0;
    }

    void addUnits() {
        const std::array<std::pair<const char*, long long>, 4> units = {
            {{"szt", 1}, {"kart", 2}, {"opak", 6}, {"kg", 1}}};
        for (const auto& [name, factor] : units) {
            unitIds_.push_back(run_.newId());
            units_.row(unitIds_.back(), company_.id, name, name, static_cast<double>(factor));
        }
    }

    void addArticles() {
        for (std::size_t i = 0; i < kArticles.size(); ++i) {
            const CaseArticle& a = kArticles[i];
            const long long id = run_.newId();
            articleIds_.push_back(id);
            const std::string code = std::to_string(id);
            const long long stock = random_.between(20, 500);
            articles_.row(
                id, company_.id, a.name, a.name2, "WZK-" + code, "H-" + code,
                "590" + std::string(10 - std::min<std::size_t>(code.size(), 9), '0') + code,
                "10.00.00.0", "SWW " + std::to_string(1000 + i), "0901 21 00",
                std::to_string(200 + i), a.location, a.unit, std::string(1, a.kind), a.vatCode,
                a.vatCode, a.weightUnit, a.weight, 0, unitIds_[0], unitIds_[i % 2 == 0 ? 2 : 1],
                static_cast<double>(stock), static_cast<double>(stock / 10), 0.0);
            for (long long kind : {1LL, 2LL}) {
                const Grosze net = kind == 1 ? a.price : a.price * 125 / 100;
                prices_.row(run_.newId(), id, kind, a.unit, 1.0, money(net),
                            money(net + rounded(net * a.rate, 100)), "PLN");
            }
        }
    }

    // A trade document; its values are the sums of the positions of its issues, written when
    // every issue is made.
    long long addTrade(const char* signature, long long contractor, long long finalInvoice,
                       int mode) {
        const long long id = run_.newId();
        trades_.push_back({id,
                           signature,
                           contractor,
                           finalInvoice,
                           mode,
                           run_.documentNumber(company_.id, signature, day_),
                           {}});
        return id;
    }

    void writeTrades() {
        BulkInsert vat(run_.db, "INTER_DOKH_VAT", columns::kTradeDocumentVat);
        for (const Trade& t : trades_) {
            Grosze net = 0;
            Grosze tax = 0;
            for (const auto& [code, sum] : t.byRate) {
                const Grosze v = rounded(sum.first * sum.second, 100);
                vat.row(t.id, code, money(sum.first), money(v), money(sum.first), money(v));
                net += sum.first;
                tax += v;
            }
            trade_.row(t.id, company_.id, company_.warehouses.front(),
                       company_.tradeTypes.at(t.signature), "s", t.number, "Warszawa", day_, day_,
                       day_ + 14, "przelew", t.contractor, "Netto", money(net), money(net + tax),
                       "PLN", t.finalInvoice, t.mode, 0);
        }
    }

    Trade& tradeOf(long long id) {
        for (Trade& t : trades_) {
            if (t.id == id) {
                return t;
            }
        }
        throw Error(1, "no such case trade document");
    }

    // A position's net value as the note computes it: the price with both discounts, rounded,
    // times the quantity; gross the same way on gross prices.
    static Grosze value(Grosze price, const Line& line) {
        const long long d = line.discount * 100 + line.discount2 * 100 +
                            rounded(line.discount * line.discount2 * 100, 100);  // hundredths
        const Grosze discounted = rounded(price * (10000 + d), 10000);
        return discounted * line.quantity;
    }

    void addIssue(long long trade, long long contractor, const std::vector<Line>& lines) {
        const long long id = run_.newId();
        Grosze net = 0;
        Grosze total = 0;
        int lp = 0;
        for (const Line& line : lines) {
            const CaseArticle& a = kArticles[line.article];
            const Grosze unitNet = a.price * line.factor;
            const Grosze unitGross = unitNet + rounded(unitNet * a.rate, 100);
            const int sign = line.kind == 'P' ? -1 : 1;
            const Grosze lineNet = sign * value(unitNet, line);
            const Grosze lineGross = lineNet + rounded(lineNet * a.rate, 100);
            net += lineNet;
            total += lineGross;
            auto& rate = tradeOf(trade).byRate[a.vatCode];
            rate.first += lineNet;
            rate.second = a.rate;
            const long long position = run_.newId();
            const long long orderLine = lp == 0 ? addOrder(contractor, line) : 0;
            positions_.row(
                position, id, trade, company_.warehouses.front(), articleIds_[line.article], ++lp,
                static_cast<double>(line.quantity * line.factor),
                line.unit != nullptr ? line.unit : a.unit, static_cast<double>(line.factor),
                a.vatCode, money(unitNet), money(unitGross), static_cast<double>(line.discount),
                static_cast<double>(line.discount2), money(lineNet), money(lineGross),
                money(a.price * 70 / 100), std::string(1, a.kind), std::string(1, line.kind), 0,
                line.description, line.lot, line.expiryDays > 0 ? day_ + line.expiryDays : 0,
                orderLine);
            if (orderLine != 0) {
                orderLinks_.row(orderLine, lastOrder_, position);
            }
            addDeliveries(position, line, a);
            for (int c = 0; c < line.codes; ++c) {
                codes_.row(run_.newId(), position,
                           "EGZ-" + std::to_string(random_.between(100000, 999999)));
            }
        }
        warehouse_.row(
            id, company_.id, company_.warehouses.front(), Null{}, company_.warehouseTypes.at("WZ"),
            run_.documentNumber(company_.id, "WZ", day_), day_, contractor, trade, employee_, 1LL,
            0, money(net), money(total), "Dostawa do magazynu klienta", 0, id, "Netto", "");
        addClassifierValues(id);
        issues_.push_back(id);
    }

    // The deliveries the position was taken from: up to two, in base units at 70 % of the price.
    void addDeliveries(long long position, const Line& line, const CaseArticle& a) {
        const long long base = line.quantity * line.factor;
        for (int d = 0; d < line.deliveries; ++d) {
            const long long part =
                line.deliveries == 1 ? base : (d == 0 ? base / 2 : base - base / 2);
            const Grosze cost = a.price * (70 - d * 5) / 100;
            deliveries_.row(run_.newId(), position, run_.newId(), static_cast<double>(part),
                            money(cost), money(cost + rounded(cost * a.rate, 100)), 1.0, a.vatCode,
                            d == 1 ? "Brutto" : "Netto");
        }
    }

    long long addOrder(long long contractor, const Line& line) {
        lastOrder_ = run_.newId();
        orders_.row(lastOrder_, company_.id, company_.warehouses.front(), "O",
                    run_.documentNumber(company_.id, "ZO", day_),
                    "KL/" + std::to_string(random_.between(100, 999)) + "/2026", day_ - 1,
                    contractor, "Z", 0LL);
        const long long orderLine = run_.newId();
        orderLines_.row(orderLine, lastOrder_, articleIds_[line.article],
                        static_cast<double>(line.quantity), static_cast<double>(line.quantity),
                        kArticles[line.article].unit, kArticles[line.article].vatCode);
        return orderLine;
    }

    void addTransfer() {
        const long long id = run_.newId();
        const long long target = company_.warehouses.at(1);
        const CaseArticle& a = kArticles[1];
        warehouse_.row(
            id, company_.id, company_.warehouses.front(), target, company_.warehouseTypes.at("MW"),
            run_.documentNumber(company_.id, "MW", day_), day_, 0LL, 0LL, employee_, 1LL, 0,
            money(a.price * 5), 0.0, "Przesunięcie na magazyn sklepu", 0, id, "Netto", "");
        positions_.row(run_.newId(), id, 0LL, company_.warehouses.front(), articleIds_[1], 1, 5.0,
                       a.unit, 1.0, a.vatCode, money(a.price), 0.0, 0.0, 0.0, money(a.price * 5),
                       0.0, money(a.price * 70 / 100), "T", "R", 0, "", "", 0, 0);
    }

    // An issue corrected twice: each correction takes back one piece.
    void addCorrectionChain() {
        const long long original = run_.newId();
        const CaseArticle& a = kArticles[4];
        const Grosze gross = a.price + rounded(a.price * a.rate, 100);
        const auto document = [&](long long id, long long quantity, char kind) {
            const Grosze net = (kind == 'P' ? -1 : 1) * a.price * quantity;
            const Grosze total = net + rounded(net * a.rate, 100);
            warehouse_.row(id, company_.id, company_.warehouses.front(), Null{},
                           company_.warehouseTypes.at("WZ"),
                           run_.documentNumber(company_.id, "WZ", day_), day_, customer_, 0LL,
                           employee_, 1LL, 0, money(net), money(total), "", 0, original, "Netto",
                           "");
            positions_.row(run_.newId(), id, 0LL, company_.warehouses.front(), articleIds_[4], 1,
                           static_cast<double>(quantity), a.unit, 1.0, a.vatCode, money(a.price),
                           money(gross), 0.0, 0.0, money(net), money(total),
                           money(a.price * 70 / 100), "T", std::string(1, kind), 0, "", "", 0, 0);
        };
        document(original, 5, 'R');
        document(run_.newId(), 1, 'P');
        document(run_.newId(), 1, 'P');
    }

    void addClassifierColumns() {
        BulkInsert columns(run_.db, "KLASYFIKATOR_KOLUMNA", columns::kClassifierColumn);
        columns.row("Dokument_magazynowy", 1, "Kierowca", 1);
        columns.row("Dokument_magazynowy", 2, "Nr rejestracyjny", 1);
        columns.row("Dokument_magazynowy", 3, "Trasa", 0);
    }

    void addClassifierValues(long long document) {
        values_.row("Dokument_magazynowy", document, 1,
                    random_.chance(0.5) ? "Marek Wiśniewski" : "Tomasz Lis");
        values_.row("Dokument_magazynowy", document, 2,
                    "WX " + std::to_string(random_.between(10000, 99999)));
    }

    // Variants of the note: the document's prices with the closing sections, prices of the price
    // list, purchase prices by delivery, no prices.
    void addVariants() {
        BulkInsert variants(run_.db, "WARIANT", columns::kVariant);
        BulkInsert parameters(run_.db, "WARIANT_PARAMETR", columns::kVariantParameter);
        const auto variant = [&](const char* name,
                                 std::vector<std::pair<const char*, const char*>> keys) {
            const long long id = run_.newId();
            variants.row(id, 3LL, name);
            for (const auto& [key, value] : keys) {
                parameters.row(id, key, value);
            }
        };
        // The first by name is the one the print window offers first.
        variant("Ceny dokumentu z VAT i wagą", {{"Wycena", "0"},
                                                {"DrukujVat", "1"},
                                                {"DrukujWage", "2"},
                                                {"DrukujWydano", "2"},
                                                {"DrukujKodyEgz", "1"},
                                                {"NrSeriiDataWaznosci", "1"},
                                                {"DrukujSpecZamKli", "3"},
                                                {"DrukujSpecIlosci", "1"},
                                                {"PolaDodatkowe", "11"},
                                                {"DrukujIdKlienta", "1"},
                                                {"DrukujUwagi", "1"},
                                                {"DrukujPracownika", "1"},
                                                {"DrukujOpisWyceny", "1"},
                                                {"DrukujOpisPozycji", "1"}});
        variant("Ceny hurtowe z kartoteki",
                {{"Wycena", "2"}, {"IdCeny", "1"}, {"DrukujVat", "1"}, {"DrukujWage", "1"}});
        variant("Ceny zakupu wg dostaw", {{"Wycena", "1"}, {"Po_Pozycjach", "1"}});
        variant("Wydruk bez cen z lokalizacją", {{"Wycena", "3"},
                                                 {"Lokalizacja", "1"},
                                                 {"DrukujWydano", "0"},
                                                 {"DrukujKodyEgz", "1"},
                                                 {"NrSeriiDataWaznosci", "1"}});
    }

    void addUserWithoutPurchasePrices() {
        BulkInsert users(run_.db, "UZYTKOWNIK", columns::kUser);
        BulkInsert members(run_.db, "UZYTKOWNIKGRUPY", columns::kUserInGroup);
        BulkInsert rights(run_.db, "UPRAWNIENIE",
                          {"ID_UPRAWNIENIA", "KOD", "ID_UZYTKOWNIKA", "ID_GRUPY", "DOZWOLONE"});
        const long long user = run_.newId();
        users.row(user, "Jan Magazynier", "jmagazynier", employee_, company_.id, 0, 0);
        members.row(user, 1LL);
        rights.row(run_.newId(), "ArtykCenOZ", user, 0LL, 0);
    }

    Run& run_;
    Random random_;
    Company& company_;
    int day_;
    BulkInsert units_;
    BulkInsert articles_;
    BulkInsert prices_;
    BulkInsert trade_;
    BulkInsert warehouse_;
    BulkInsert positions_;
    BulkInsert deliveries_;
    BulkInsert codes_;
    BulkInsert orders_;
    BulkInsert orderLines_;
    BulkInsert orderLinks_;
    BulkInsert values_;
    std::vector<long long> unitIds_;
    std::vector<long long> articleIds_;
    std::vector<long long> issues_;
    std::vector<Trade> trades_;
    long long customer_ = 0;
    long long otherCustomer_ = 0;
    long long employee_ = 0;
    long long lastOrder_ = 0;
};

}  // namespace

void generateWarehouseCases(Run& run) {
    WarehouseCases(run).make();
}

}  // namespace qv::db::demo
