// The invoices the VAT invoice printout must show, in the first company in December 2026:
// net- and gross-priced invoices with every VAT rate, several on one invoice, packaging,
// serial codes, lots and expiry dates; FW invoices in EUR and USD (one zero-rated, one taxed),
// FUE invoices to EU contractors (one simplified), a domestic invoice in a currency, a split
// payment (MP) invoice, a grouped invoice, a payer other than the recipient; receipts to be
// printed as invoices (numbers of the document issued for them with P, FN and another) and an
// FN invoice the receipts point at. Their articles carry a second name, PKWiU codes (some
// "00.00.00-00.00"), weights in g, dkg, kg, t and "KG", certificates and KGO prices; the
// customer has its own names and indexes for them. Trade documents get classifier values, and
// the configuration the printout reads is set.
//
// Every price and quantity is chosen so that each position's VAT is a whole number of grosze:
// the VAT per rate is then the same whether it is recomputed from the net or the gross values.
//
// This runs after everything else with a random stream of its own and new ids only, so that
// the rest of the database stays as the same seed made it before.

#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "platform/db/demo/bulk_insert.h"
#include "platform/db/demo/calendar.h"
#include "platform/db/demo/generator_parts.h"
#include "platform/db/demo/tables.h"

namespace qv::db::demo {
namespace {

constexpr std::uint64_t kInvoiceStream = 0x6661637475727956ULL;

struct CaseArticle {
    const char* name;
    const char* name2;
    const char* pkwiu;
    const char* unit;
    const char* vatCode;
    int rate;
    char kind;
    Grosze price;  // net, whole złoty
    const char* weightUnit;
    double weight;
    const char* certificate;
    double kgo;
    bool dated;
    bool serial;
};

const std::array<CaseArticle, 9> kArticles = {{
    {"Wiertarka udarowa WU-750", "z walizką i kompletem wierteł", "27.90.11.0", "szt", "23", 23,
     'T', 24900, "g", 1850.0, "Certyfikat CE nr 2026/114", 1.20, false, true},
    {"Herbata czarna liściasta 100 g", "", "00.00.00-00.00", "szt", "23", 23, 'T', 1200, "dkg",
     10.0, "", 0.0, false, false},
    {"Jogurt naturalny 400 g", "bez dodatku cukru", "10.51.52.0", "szt", "5", 5, 'T', 300, "g",
     400.0, "Certyfikat rolnictwa ekologicznego PL-EKO-07", 0.0, true, false},
    {"Cukier biały luzem", "", "10.81.12.0", "t", "5", 5, 'T', 380000, "t", 1.0, "", 0.0, false,
     false},
    {"Olej rzepakowy 5 l", "tłoczony na zimno", "10.41.24.0", "szt", "8", 8, 'T', 4500, "KG", 4.6,
     "", 0.15, false, false},
    {"Mąka pszenna typ 450", "worek 25 kg", "00.00.00-00.00", "kg", "8", 8, 'T', 400, "kg", 1.0, "",
     0.0, false, false},
    {"Transport międzynarodowy", "", "49.41.19.0", "usł", "0", 0, 'U', 150000, "", 0.0, "", 0.0,
     false, false},
    {"Szkolenie z obsługi magazynu", "", "85.59.13.0", "usł", "zw", 0, 'U', 90000, "", 0.0, "", 0.0,
     false, false},
    {"Lodówka dwudrzwiowa LD-300", "klasa energetyczna A", "27.51.11.0", "szt", "23", 23, 'T',
     189900, "kg", 62.0, "", 12.00, false, true},
}};

constexpr std::size_t kPackaging = 100;  // the company's returnable packaging

struct CaseLine {
    std::size_t article;
    long long quantityMilli;
    Grosze price;            // net unit price in the document's currency before the discount
    int discount = 0;        // per cent off the price
    bool zeroRated = false;  // exported: rate 0 whatever the article's own rate
    long long returned = 0;  // packaging: crates taken back besides those charged
};

enum class Party { Customer, Eu, SecondEu, Retail };

struct CaseInvoice {
    const char* signature = "FV";
    int day = 1;  // of December 2026, Tuesday to Friday
    const char* priceBasis = "Netto";
    const char* currency = "PLN";
    double rate = 1.0;
    int domesticInCurrency = 0;
    int mp = 0;
    int grouped = 0;
    int triangular = 0;
    Party party = Party::Customer;
    bool otherPayer = false;
    const char* receiptNumber = "";  // NUMER_PARAGONU; "FN" = the number of the last FN invoice
    std::vector<CaseLine> lines;
};

const std::vector<CaseInvoice>& invoices() {
    static const std::vector<CaseInvoice> list = {
        // Net prices, every rate, packaging, serial codes, a lot, a discount, another payer.
        {.day = 1,
         .otherPayer = true,
         .lines = {{0, 2000, 24900},
                   {1, 10000, 1200, 10},
                   {2, 24000, 300},
                   {4, 3000, 4500},
                   {5, 12500, 400},
                   {6, 1000, 150000},
                   {7, 1000, 90000},
                   {kPackaging, 0, 0}}},
        // Gross prices with packaging (two crates brought back) and three rates; weights in t
        // and dkg.
        {.day = 2,
         .priceBasis = "Brutto",
         .lines = {{3, 250, 380000},
                   {1, 5000, 1200},
                   {4, 2000, 4500},
                   {8, 1000, 189900},
                   {kPackaging, 0, 0, 0, false, 2}}},
        // Export in euro, zero-rated.
        {.signature = "FW",
         .day = 3,
         .currency = "EUR",
         .rate = 4.25,
         .party = Party::Eu,
         .lines = {{6, 1000, 40000}, {0, 4000, 6000, 0, true}}},
        // Export in dollars with taxed positions.
        {.signature = "FW",
         .day = 4,
         .currency = "USD",
         .rate = 3.75,
         .party = Party::SecondEu,
         .lines = {{0, 3000, 6400}, {4, 10000, 1200}, {6, 1000, 40000}}},
        // Intra-community supply in euro, and a simplified (triangular) one.
        {.signature = "FUE",
         .day = 8,
         .currency = "EUR",
         .rate = 4.25,
         .party = Party::Eu,
         .lines = {{8, 2000, 44000, 0, true}, {5, 100000, 100, 0, true}}},
        {.signature = "FUE",
         .day = 9,
         .triangular = 1,
         .party = Party::SecondEu,
         .lines = {{0, 5000, 24900, 0, true}}},
        // A domestic invoice in euro.
        {.day = 10,
         .currency = "EUR",
         .rate = 4.25,
         .domesticInCurrency = 1,
         .lines = {{0, 1000, 6000}, {2, 40000, 400}, {7, 1000, 20000}}},
        // Split payment.
        {.day = 11, .mp = 1, .lines = {{8, 10000, 189900}, {0, 4000, 24900}}},
        // Grouped: the same articles on several positions.
        {.day = 15,
         .grouped = 1,
         .lines =
             {{1, 5000, 1200}, {2, 12000, 300}, {1, 3000, 1200}, {2, 8000, 300}, {1, 2000, 1200}}},
        // A non-turnover invoice for receipts, then the receipts that point at it.
        {.signature = "FN",
         .day = 16,
         .priceBasis = "Brutto",
         .lines = {{1, 3000, 1200}, {4, 1000, 4500}}},
        {.signature = "PR",
         .day = 16,
         .priceBasis = "Brutto",
         .party = Party::Retail,
         .receiptNumber = "FN",
         .lines = {{1, 3000, 1200}}},
        {.signature = "PR",
         .day = 16,
         .priceBasis = "Brutto",
         .party = Party::Retail,
         .receiptNumber = "FN",
         .lines = {{4, 1000, 4500}}},
        // Receipts to print as invoices: none issued yet, one whose document begins with P,
        // one with another document.
        {.signature = "PR",
         .day = 17,
         .priceBasis = "Brutto",
         .lines = {{2, 10000, 300}, {5, 5000, 400}}},
        {.signature = "PR",
         .day = 17,
         .priceBasis = "Brutto",
         .receiptNumber = "PA 12/12/2026",
         .lines = {{1, 2000, 1200}}},
        {.signature = "PR",
         .day = 18,
         .priceBasis = "Brutto",
         .receiptNumber = "FV 3/12/2026",
         .lines = {{5, 10000, 400}}},
    };
    return list;
}

// The classifier columns of trade documents and the values the cases get, column by column.
constexpr std::array<const char*, 4> kTradeClassifiers = {"Kanał zamówienia", "Projekt",
                                                          "Opiekun dokumentu", "Priorytet"};
constexpr std::array<const char*, 4> kChannels = {"Telefon", "E-mail", "Przedstawiciel",
                                                  "Sklep internetowy"};

// The price kind "Hurtowa" of the company (CENA).
constexpr long long kHurtowa = 1;

Grosze roundGrosze(long long product, long long divisor) {
    return product >= 0 ? (product + divisor / 2) / divisor : -((-product + divisor / 2) / divisor);
}

Grosze vatOf(Grosze net, int rate) {
    return roundGrosze(net * rate, 100);
}

struct Sums {
    Grosze net = 0;
    Grosze netWal = 0;
};

class InvoiceCases {
  public:
    explicit InvoiceCases(Run& run)
        : run_(run),
          random_(run.options.seed ^ kInvoiceStream),
          company_(run.companies.front()),
          articles_(run.db, "ARTYKUL",
                    {"ID_ARTYKULU", "ID_FIRMY", "ID_KATEGORII", "NAZWA", "NAZWA2",
                     "INDEKS_KATALOGOWY", "INDEKS_HANDLOWY", "KOD_KRESKOWY", "PKWIU", "JEDNOSTKA",
                     "RODZAJ_ARTYKULU", "VAT_SPRZEDAZY", "VAT_ZAKUPU", "JED_WAGI", "WAGA",
                     "NAZWA_CERTYFIKATU", "ZABLOKOWANY", "CENA_KGO"}),
          prices_(run.db, "CENA_ARTYKULU", columns::kArticlePrice),
          trade_(run.db, "DOKUMENT_HANDLOWY", columns::kTradeDocument),
          vat_(run.db, "INTER_DOKH_VAT", columns::kTradeDocumentVat),
          warehouse_(
              run.db, "DOKUMENT_MAGAZYNOWY",
              {"ID_DOK_MAGAZYNOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "NUMER", "DATA",
               "ID_KONTRAHENTA", "ID_DOKUMENTU_HANDLOWEGO", "ID_PRACOWNIKA", "ID_UZYTKOWNIKA",
               "TRYBREJESTRACJI", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "DOK_ZABLOKOWANY"}),
          positions_(run.db, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
                     columns::joined(
                         columns::kWarehousePositionHead,
                         {"CENA_NETTO_WAL", "CENA_BRUTTO_WAL", "RABAT", "RABAT2", "WARTOSC_NETTO",
                          "WARTOSC_BRUTTO", "WARTOSC_NETTO_WAL", "WARTOSC_BRUTTO_WAL",
                          "CENA_ZAKUPU", "RODZAJ_ARTYKULU", "RODZAJ_POZYCJI", "TRYBREJESTRACJI",
                          "ID_POZ_ORYGINALNEJ", "POZ_KOREKTY", "OPIS", "NR_SERII", "DATA_WAZNOSCI",
                          "OPAKOWANIA_PRZYJETO", "OPAKOWANIA_WYDANO"})),
          serials_(run.db, "KOD_EGZEMPLARZA", columns::kSerialCode),
          values_(run.db, "KLASYFIKATOR_WARTOSC", columns::kClassifierValue) {}

    void make() {
        addTypes();
        addArticles();
        findParties();
        addOwnNames();
        for (const CaseInvoice& invoice : invoices()) {
            addInvoice(invoice);
        }
        addClassifierColumns();
        addSettings();
    }

  private:
    struct Made {
        Article article;
        bool serial = false;
    };

    void addTypes() {
        auto cursor = run_.db.run("select max(ID_TYPU) from TYP_DOKUMENTU_HANDLOWEGO");
        long long id = cursor->next() ? std::stoll(cursor->text(0)) : 0;
        BulkInsert types(run_.db, "TYP_DOKUMENTU_HANDLOWEGO", columns::kTradeDocumentType);
        for (Company& company : run_.companies) {
            company.tradeTypes["FW"] = ++id;
            types.row(id, company.id, "FW", "Faktura VAT eksportowa", "s", 0);
            company.tradeTypes["FUE"] = ++id;
            types.row(id, company.id, "FUE", "Faktura WDT", "s", 0);
        }
    }

    void addArticles() {
        auto cursor =
            run_.db.run("select min(ID_KATEGORII) from KATEGORIA_ARTYKULU where ID_FIRMY=" +
                        std::to_string(company_.id));
        const long long category = cursor->next() ? std::stoll(cursor->text(0)) : 0;
        for (const CaseArticle& a : kArticles) {
            Made made;
            made.article.id = run_.newId();
            made.article.netPrice = a.price;
            made.article.purchasePrice = a.price * 80 / 100;
            made.article.vatCode = a.vatCode;
            made.article.vatRate = a.rate;
            made.article.unit = a.unit;
            made.article.kind = a.kind;
            made.article.dated = a.dated;
            made.serial = a.serial;
            const std::string id = std::to_string(made.article.id);
            articles_.row(made.article.id, company_.id, category, a.name, a.name2, "FK-" + id,
                          "H" + id, "", a.pkwiu, a.unit, std::string(1, a.kind), a.vatCode,
                          a.vatCode, a.weightUnit, a.weight, a.certificate, 0, a.kgo);
            prices_.row(run_.newId(), made.article.id, kHurtowa, a.unit, 1.0, money(a.price),
                        money(a.price + vatOf(a.price, a.rate)), "PLN");
            made_.push_back(made);
        }
    }

    long long firstId(const std::string& sql) {
        auto cursor = run_.db.run(sql);
        return cursor->next() ? std::stoll(cursor->text(0)) : 0;
    }

    void findParties() {
        const std::string company = std::to_string(company_.id);
        customer_ = company_.customers.front();
        payer_ = company_.customers.size() > 1 ? company_.customers[1] : customer_;
        eu_ = firstId(
            "select min(ID_KONTRAHENTA) from KONTRAHENT where KONTRAHENTUE=1 and ID_FIRMY=" +
            company);
        secondEu_ = firstId(
            "select max(ID_KONTRAHENTA) from KONTRAHENT where KONTRAHENTUE=1 and ID_FIRMY=" +
            company);
        if (eu_ == 0) {
            eu_ = secondEu_ = customer_;
        }
    }

    // The customer's own names and indexes of the articles it buys most.
    void addOwnNames() {
        BulkInsert own(run_.db, "CENNIK_KONTRAHENTA", columns::kContractorPriceList);
        const std::array<const char*, 3> names = {"Wiertarka 750 W (nasz indeks)",
                                                  "Herbata ekspresowa sklepowa",
                                                  "Jogurt naturalny kubek"};
        for (std::size_t i = 0; i < names.size(); ++i) {
            const Article& a = made_[i].article;
            own.row(run_.newId(), customer_, a.id, 0, names[i], "KLI-" + std::to_string(101 + i),
                    money(a.netPrice));
        }
    }

    long long partyOf(Party party) const {
        switch (party) {
            case Party::Eu:
                return eu_;
            case Party::SecondEu:
                return secondEu_;
            case Party::Retail:
                return company_.retailCustomer;
            case Party::Customer:
                break;
        }
        return customer_;
    }

    const Article& articleOf(std::size_t index) const {
        return index == kPackaging ? company_.packaging.front() : made_[index].article;
    }

    // The packaging line: as many crates charged as make its value whole złoty, handed out
    // with those the customer brought back.
    CaseLine packagingLine(long long returned) const {
        const Grosze price = company_.packaging.front().netPrice;
        const long long crates = 100 / std::gcd(price, 100LL);
        return {kPackaging, crates * 1000, price, 0, false, returned};
    }

    void addInvoice(const CaseInvoice& invoice) {
        const int day = dayNumber(2026, 12, invoice.day);
        const long long id = run_.newId();
        const long long warehouse = company_.warehouses.front();
        const long long contractor = partyOf(invoice.party);
        const long long payer = invoice.otherPayer ? payer_ : contractor;
        const bool receipt = std::string(invoice.signature) == "PR";
        const bool forReceipts = std::string(invoice.signature) == "FN";
        const std::string number = run_.documentNumber(company_.id, invoice.signature, day);
        const std::string receiptNumber =
            std::string(invoice.receiptNumber) == "FN" ? lastFn_ : invoice.receiptNumber;
        if (forReceipts) {
            lastFn_ = number;
        }
        const long long wz = run_.newId();
        std::map<std::string, Sums> byRate;
        std::map<std::string, int> rates;
        int lp = 0;
        for (CaseLine line : invoice.lines) {
            if (line.article == kPackaging) {
                line = packagingLine(line.returned);
            }
            Article a = articleOf(line.article);
            if (line.zeroRated) {
                a.vatCode = "0";
                a.vatRate = 0;
            }
            // Prices are stated before the discount, RABAT signed (a discount below 0); the
            // values are made from the price after it.
            const Grosze listWal = line.price;
            const Grosze list = std::llround(static_cast<double>(listWal) * invoice.rate);
            const Grosze priceWal = roundGrosze(listWal * (100 - line.discount), 100);
            const Grosze price = std::llround(static_cast<double>(priceWal) * invoice.rate);
            const Grosze netWal = roundGrosze(line.quantityMilli * priceWal, 1000);
            const Grosze net = roundGrosze(line.quantityMilli * price, 1000);
            byRate[a.vatCode].net += net;
            byRate[a.vatCode].netWal += netWal;
            rates[a.vatCode] = a.vatRate;
            const long long position = run_.newId();
            const bool serial = line.article != kPackaging && made_[line.article].serial;
            const std::string lot =
                a.dated ? "L2612" + std::to_string(random_.between(100, 999)) : std::string();
            const int expiry = a.dated ? day + static_cast<int>(random_.between(10, 40)) : 0;
            const bool packaging = line.article == kPackaging;
            const double quantity = static_cast<double>(line.quantityMilli) / 1000.0;
            const double returned = static_cast<double>(line.returned);
            positions_.row(position, wz, id, warehouse, a.id, ++lp, quantity, a.unit, 1.0,
                           a.vatCode, money(list), money(list + vatOf(list, a.vatRate)),
                           money(listWal), money(listWal + vatOf(listWal, a.vatRate)),
                           static_cast<double>(-line.discount), 0.0, money(net),
                           money(net + vatOf(net, a.vatRate)), money(netWal),
                           money(netWal + vatOf(netWal, a.vatRate)), money(a.purchasePrice),
                           std::string(1, a.kind), "R", 0, position, 0,
                           a.kind == 'U' ? "Usługa wykonana w grudniu 2026" : "", lot, expiry,
                           packaging ? returned : 0.0, packaging ? quantity + returned : 0.0);
            if (serial) {
                for (long long n = 0; n < line.quantityMilli / 1000; ++n) {
                    serials_.row(run_.newId(), position,
                                 "SN" + std::to_string(random_.between(10000000, 99999999)));
                }
            }
        }
        Grosze net = 0;
        Grosze vat = 0;
        Grosze netWal = 0;
        Grosze vatWal = 0;
        for (const auto& [code, sums] : byRate) {
            const Grosze v = vatOf(sums.net, rates[code]);
            const Grosze vw = vatOf(sums.netWal, rates[code]);
            vat_.row(id, code, money(sums.net), money(v), money(sums.netWal), money(vw));
            net += sums.net;
            vat += v;
            netWal += sums.netWal;
            vatWal += vw;
        }
        const bool cash = receipt || forReceipts;
        const bool foreign = std::string(invoice.currency) != "PLN";
        trade_.row(id, company_.id, warehouse, company_.tradeTypes.at(invoice.signature), "s", 1, 0,
                   number, receiptNumber, company_.city, day, day, cash ? day : day + 14,
                   cash ? "gotówka" : "przelew", contractor, "k", payer, 2LL, 2LL,
                   invoice.priceBasis, "", "", money(net), money(net + vat), money(netWal),
                   money(netWal + vatWal), cash ? money(net + vat) : 0.0,
                   cash ? money(netWal + vatWal) : 0.0, 0.0, invoice.currency, invoice.rate,
                   foreign ? day - 1 : day, foreign ? 1 : 0, invoice.domesticInCurrency, invoice.mp,
                   company_.bankAccount, invoice.grouped, invoice.triangular, 0LL, 0LL, 0LL, id, id,
                   forReceipts ? 2 : 0, 0, Null{}, 0, 0);
        warehouse_.row(wz, company_.id, warehouse, company_.warehouseTypes.at("WZ"),
                       run_.documentNumber(company_.id, "WZ", day), day, contractor, id, 3LL, 3LL,
                       0, money(net), money(net + vat), 0);
        addClassifierValues(id);
    }

    void addClassifierValues(long long document) {
        const auto channel = static_cast<std::size_t>(random_.between(0, kChannels.size() - 1));
        values_.row("Dokument_handlowy", document, 1, kChannels[channel]);
        values_.row("Dokument_handlowy", document, 2,
                    "PRJ-2026-" + std::to_string(random_.between(10, 99)));
        if (random_.chance(0.5)) {
            values_.row("Dokument_handlowy", document, 4, "Pilne");
        }
    }

    void addClassifierColumns() {
        BulkInsert columns(run_.db, "KLASYFIKATOR_KOLUMNA", columns::kClassifierColumn);
        int nr = 0;
        for (const char* name : kTradeClassifiers) {
            ++nr;
            columns.row("Dokument_handlowy", nr, name, nr == 3 ? 0 : 1);
        }
    }

    void addSettings() {
        BulkInsert settings(run_.db, "PARAMETR_KONFIGURACJI", columns::kConfigurationParameter);
        settings.row("s", 0LL, "NagDokMag", "Tak");
        settings.row("s", 0LL, "IBAN", "Tak");
        settings.row("s", 0LL, "TermPlatOdDaty", "Wystawienia");
    }

    Run& run_;
    Random random_;
    Company& company_;
    BulkInsert articles_;
    BulkInsert prices_;
    BulkInsert trade_;
    BulkInsert vat_;
    BulkInsert warehouse_;
    BulkInsert positions_;
    BulkInsert serials_;
    BulkInsert values_;
    std::vector<Made> made_;
    long long customer_ = 0;
    long long payer_ = 0;
    long long eu_ = 0;
    long long secondEu_ = 0;
    std::string lastFn_;
};

}  // namespace

void generateInvoiceCases(Run& run) {
    InvoiceCases(run).make();
}

}  // namespace qv::db::demo
