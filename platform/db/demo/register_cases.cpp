// The documents the VAT registers must show, in the first company's first warehouse around
// March 2026: purchase invoices with the cash-method flag (MP) settled and unsettled at the
// 90- and 91-day edges, settled in March but received long before, one not marked settled
// whose last settlement lies in March; sales invoices settled partly in March, issued 92 days
// before it, settled completely just before it, and one whose 90th day falls in March unpaid;
// a service invoice without issue positions paid by "przelew HE", documents registered by sale
// date (mode 3) on both sides of the month's start, a fiscalised receipt, an intra-EU
// acquisition (FZUE), a correction with the historic rates "22" and "7" (kept inactive in
// STAWKA_VAT) and a document with three rates. Settlements, payments, ROZLICZONY and
// DATA_OST_ROZLICZENIA agree; each sale with goods has its purchase value. And a saved
// variant of each register (9 and 10).
//
// This runs after everything else with a random stream of its own and new ids only, so that
// the rest of the database stays as the same seed made it before.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/db/demo/bulk_insert.h"
#include "platform/db/demo/calendar.h"
#include "platform/db/demo/generator_parts.h"
#include "platform/db/demo/tables.h"

namespace qv::db::demo {
namespace {

constexpr std::uint64_t kRegisterStream = 0x5265676973747279ULL;

struct Stawka {
    const char* code;
    int rate;
    Grosze net;
};

struct Payment {
    int day;
    Grosze amount;  // 0 = the whole gross
};

struct RegisterCase {
    const char* signature = "FV";
    const char* kind = "s";
    int issued = 0;
    int sold = 0;      // 0 = the issue day
    int received = 0;  // purchases
    int mode = 0;      // TRYBREJESTRACJI
    int mp = 0;
    int fiscal = 0;
    int correction = 0;
    bool goods = true;  // issue or receipt positions
    const char* form = "przelew";
    std::vector<Stawka> rates = {};
    std::vector<Payment> payments = {};
    bool markedSettled = true;  // ROZLICZONY follows the payments
};

Grosze vatOf(Grosze net, int rate) {
    const long long product = net * rate;
    return product >= 0 ? (product + 50) / 100 : -((-product + 50) / 100);
}

int marzec(int day) {
    return dayNumber(2026, 3, day);
}

std::vector<RegisterCase> cases() {
    return {
        // Purchases.
        {.signature = "FZ",
         .kind = "z",
         .issued = marzec(9),
         .received = marzec(10),
         .rates = {{"23", 23, 120000}, {"8", 8, 40000}}},
        {.signature = "FZ",
         .kind = "z",
         .issued = dayNumber(2026, 1, 19),
         .received = dayNumber(2026, 1, 20),
         .mp = 1,
         .rates = {{"23", 23, 250000}},
         .payments = {{marzec(16), 0}}},
        {.signature = "FZ",
         .kind = "z",
         .issued = dayNumber(2025, 12, 29),
         .received = dayNumber(2025, 12, 30),
         .mp = 1,
         .rates = {{"23", 23, 81300}}},
        {.signature = "FZ",
         .kind = "z",
         .issued = dayNumber(2025, 12, 30),
         .received = dayNumber(2025, 12, 31),
         .mp = 1,
         .rates = {{"5", 5, 64000}}},
        {.signature = "FZ",
         .kind = "z",
         .issued = dayNumber(2025, 11, 27),
         .received = dayNumber(2025, 11, 28),
         .mp = 1,
         .rates = {{"23", 23, 51000}},
         .payments = {{marzec(5), 0}}},
        {.signature = "FZ",
         .kind = "z",
         .issued = dayNumber(2026, 2, 9),
         .received = dayNumber(2026, 2, 10),
         .rates = {{"8", 8, 72500}},
         .payments = {{marzec(12), 0}}},
        {.signature = "FZ",
         .kind = "z",
         .issued = dayNumber(2026, 2, 2),
         .received = dayNumber(2026, 2, 3),
         .mp = 1,
         .rates = {{"23", 23, 33300}},
         .payments = {{marzec(18), 0}},
         .markedSettled = false},
        {.signature = "FZUE",
         .kind = "z",
         .issued = marzec(11),
         .received = marzec(12),
         .rates = {{"23", 23, 410000}}},
        // Sales.
        {.issued = dayNumber(2026, 1, 15),
         .mp = 1,
         .rates = {{"23", 23, 100000}, {"8", 8, 50000}, {"5", 5, 20000}},
         .payments = {{dayNumber(2026, 2, 10), 50000}, {marzec(16), 80000}}},
        {.issued = dayNumber(2025, 11, 28),
         .rates = {{"23", 23, 60000}},
         .payments = {{marzec(3), 0}}},
        {.issued = dayNumber(2026, 1, 5),
         .rates = {{"8", 8, 45000}},
         .payments = {{dayNumber(2026, 2, 27), 0}}},
        {.issued = dayNumber(2025, 12, 26),
         .rates = {{"23", 23, 30000}},
         .payments = {{marzec(2), 10000}}},
        {.issued = marzec(4), .goods = false, .form = "przelew HE", .rates = {{"23", 23, 150000}}},
        {.issued = dayNumber(2026, 2, 27),
         .sold = marzec(3),
         .mode = 3,
         .rates = {{"23", 23, 22000}}},
        {.issued = marzec(5),
         .sold = dayNumber(2026, 2, 26),
         .mode = 3,
         .rates = {{"5", 5, 18000}}},
        {.signature = "PR",
         .issued = marzec(6),
         .fiscal = 1,
         .form = "gotówka",
         .rates = {{"23", 23, 4100}},
         .payments = {{marzec(6), 0}}},
        {.signature = "FVk",
         .issued = marzec(20),
         .correction = 1,
         .rates = {{"22", 22, -10000}, {"7", 7, -5000}}},
    };
}

class RegisterCases {
  public:
    explicit RegisterCases(Run& run)
        : run_(run),
          random_(run.options.seed ^ kRegisterStream),
          company_(run.companies.front()),
          trade_(run.db, "DOKUMENT_HANDLOWY",
                 {"ID_DOKUMENTU_HANDLOWEGO",
                  "ID_FIRMY",
                  "ID_MAGAZYNU",
                  "ID_TYPU",
                  "TYP_DOKUMENTU",
                  "DOK_HANDLOWY",
                  "DOK_KOREKTY",
                  "NUMER",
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
                  "MP",
                  "ID_OSTATNIEJ_WERSJI",
                  "TRYBREJESTRACJI",
                  "DOK_ZABLOKOWANY",
                  "FISKALNY_OK",
                  "ROZLICZONY",
                  "DATA_OST_ROZLICZENIA"}),
          vat_(run.db, "INTER_DOKH_VAT", columns::kTradeDocumentVat),
          warehouse_(run.db, "DOKUMENT_MAGAZYNOWY", columns::kWarehouseDocumentShort),
          positions_(run.db, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
                     columns::joined(columns::kWarehousePositionHead,
                                     {"WARTOSC_NETTO", "WARTOSC_BRUTTO", "CENA_ZAKUPU",
                                      "RODZAJ_POZYCJI", "TRYBREJESTRACJI"})),
          purchase_(run.db, "WARTOSC_ZAKUPU_DOKUMENTU_HANDLOWEGO",
                    {"ID_DOK_HANDLOWEGO", "WARTOSC_ZAKUPU_NETTO"}),
          finance_(run.db, "DOKUMENT_FINANSOWY", columns::kFinanceDocument),
          settlements_(run.db, "ROZRACHUNEK", columns::kSettlement),
          payments_(run.db, "INTER_FIN_ROZRACH", columns::kPaymentLink) {}

    void write() {
        historicRates();
        fzueType();
        for (const RegisterCase& c : cases()) {
            document(c);
        }
        variants();
    }

  private:
    // The rates that were in force before 2011, kept for old documents.
    void historicRates() {
        BulkInsert rates(run_.db, "STAWKA_VAT", columns::kVatRate);
        rates.row("22", 22.0, "stawka podstawowa 22% (do 2010)", 0);
        rates.row("7", 7.0, "stawka obniżona 7% (do 2010)", 0);
    }

    void fzueType() {
        auto cursor = run_.db.run("select max(ID_TYPU) from TYP_DOKUMENTU_HANDLOWEGO");
        cursor->next();
        const long long id = std::stoll(cursor->text(0)) + 1;
        BulkInsert types(run_.db, "TYP_DOKUMENTU_HANDLOWEGO", columns::kTradeDocumentType);
        types.row(id, company_.id, "FZUE", "Wewnątrzwspólnotowe nabycie towarów", "z", 0);
        company_.tradeTypes["FZUE"] = id;
    }

    long long contractor(bool sale) {
        const auto& list = sale ? company_.customers : company_.suppliers;
        return list[static_cast<std::size_t>(random_.between(0, 9)) % list.size()];
    }

    void document(const RegisterCase& c) {
        const bool sale = c.kind[0] == 's';
        const long long id = run_.newId();
        const long long party = contractor(sale);
        Grosze net = 0;
        Grosze gross = 0;
        for (const Stawka& s : c.rates) {
            net += s.net;
            gross += s.net + vatOf(s.net, s.rate);
        }
        Grosze paid = 0;
        int last = 0;
        for (const Payment& p : c.payments) {
            paid += p.amount == 0 ? gross : p.amount;
            last = std::max(last, p.day);
        }
        const bool settled = c.markedSettled && !c.payments.empty() && paid >= gross;
        const int sold = c.sold == 0 ? c.issued : c.sold;
        const long long warehouse = company_.warehouses.front();
        trade_.row(id, company_.id, warehouse, company_.tradeTypes.at(c.signature), c.kind,
                   c.correction == 1 ? 0 : 1, c.correction == 1 ? 1LL : 0LL,
                   run_.documentNumber(company_.id, c.signature, c.issued), company_.city, c.issued,
                   sold, sale ? c.issued : c.received, c.issued + 14, c.form, party, "k", party,
                   2LL, "Netto", money(net), money(gross), money(net), money(gross), money(paid),
                   money(paid), "PLN", 1.0, c.mp, id, c.mode, 0, c.fiscal, settled ? 1 : 0, last);
        if (c.correction == 0) {
            // Ordinary documents carry no correction mark.
            run_.db.execute(
                "update DOKUMENT_HANDLOWY set DOK_KOREKTY = null where "
                "ID_DOKUMENTU_HANDLOWEGO = " +
                std::to_string(id));
        }
        // The goods move on a warehouse document; a service invoice's line moves nothing and
        // is no issue position.
        const std::string signature = sale ? "WZ" : "PZ";
        const long long moved = run_.newId();
        warehouse_.row(moved, company_.id, warehouse, company_.warehouseTypes.at(signature),
                       run_.documentNumber(company_.id, signature, c.issued), c.issued, party, id,
                       2LL, c.mode, money(net), money(gross), 0);
        const Article& article = company_.goods.front();
        for (const Stawka& s : c.rates) {
            const Grosze v = vatOf(s.net, s.rate);
            vat_.row(id, s.code, money(s.net), money(v), money(s.net), money(v));
            const char* kind = !c.goods ? "U" : sale ? "R" : "P";
            positions_.row(run_.newId(), moved, id, warehouse, article.id, 1, 1.0, article.unit,
                           1.0, s.code, money(s.net), money(s.net + v), money(s.net),
                           money(s.net + v), money(s.net * 7 / 10), kind, c.mode);
        }
        if (sale && c.goods) {
            purchase_.row(id, money(net * 7 / 10));
        }
        settle(c, id, party, sale, gross);
    }

    void settle(const RegisterCase& c, long long document, long long party, bool sale,
                Grosze gross) {
        const long long settlement = run_.newId();
        Grosze paid = 0;
        int last = 0;
        for (const Payment& p : c.payments) {
            const Grosze amount = p.amount == 0 ? gross : p.amount;
            const std::string signature = sale ? "BP" : "BW";
            const long long id = run_.newId();
            finance_.row(id, company_.id, company_.financeTypes.at(signature), bankReport(p.day),
                         company_.bankAccount, run_.documentNumber(company_.id, signature, p.day),
                         p.day, "k", party, money(amount), money(amount), "PLN", "Zapłata", 2LL, 0,
                         0);
            payments_.row(run_.newId(), id, settlement, money(amount), money(amount), 1, 0.0, 0LL);
            paid += amount;
            last = std::max(last, p.day);
        }
        settlements_.row(settlement, company_.id, "h", document, "", c.issued, c.issued + 14, "k",
                         party, sale ? "N" : "Z", money(gross), money(paid), money(gross - paid),
                         "PLN", 1.0, money(gross), money(paid), money(gross - paid), 0.0, last);
    }

    // The company's bank statement of the payment's month.
    long long bankReport(int day) {
        auto cursor = run_.db.run("select ID_RAPORTU_KB from RAPORT_KAS_BANK where ID_FIRMY=" +
                                  std::to_string(company_.id) + " and RODZAJ='B' and " +
                                  std::to_string(day) + " between DATA_OD and DATA_DO");
        return cursor->next() ? std::stoll(cursor->text(0)) : 0;
    }

    void variants() {
        BulkInsert variants(run_.db, "WARIANT", columns::kVariant);
        BulkInsert parameters(run_.db, "WARIANT_PARAMETR", columns::kVariantParameter);
        const long long sales = run_.newId();
        variants.row(sales, 10, "Wszystkie magazyny z formami płatności");
        for (const auto& [key, value] :
             std::vector<std::pair<const char*, const char*>>{{"Magazyny", "1"},
                                                              {"DrukujFormePlatnosci", "1"},
                                                              {"FormyPlatnosci", "1"},
                                                              {"StawkiVat", "1"}}) {
            parameters.row(sales, key, value);
        }
        const long long purchases = run_.newId();
        variants.row(purchases, 9, "Wszystkie magazyny");
        parameters.row(purchases, "Magazyny", "1");
        parameters.row(purchases, "DrukujFormePlatnosci", "1");
        parameters.row(purchases, "StawkiVat", "1");
    }

    Run& run_;
    Random random_;
    Company& company_;
    BulkInsert trade_;
    BulkInsert vat_;
    BulkInsert warehouse_;
    BulkInsert positions_;
    BulkInsert purchase_;
    BulkInsert finance_;
    BulkInsert settlements_;
    BulkInsert payments_;
};

}  // namespace

void generateRegisterCases(Run& run) {
    RegisterCases(run).write();
}

}  // namespace qv::db::demo
