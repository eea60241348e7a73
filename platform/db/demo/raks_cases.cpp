// What the RAKS posting exports must find in the first company in March 2026: a variant of
// report 34 with a plain chart of accounts ("201-X", "202-X", "100-X", employees "X"), RAKS
// codes of the contractors (some with trailing blanks) and their numeric codes (some none),
// register numbers of the employees, a "przelew HE" sale with a goods and a service position,
// and cash and bank documents paying invoices: a KP settling two, a KP settling none, a KW of
// an employee's advance, a BP, a BW, a PO and a PW.
//
// This runs after everything else with a random stream of its own and new ids only, so that
// the rest of the database stays as the same seed made it before; only the balances of the
// cash and bank reports the documents go into, and of the reports after them, move by what
// the documents bring in or pay out.

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/demo/calendar.h"
#include "platform/db/demo/case_rows.h"
#include "platform/db/demo/generator_parts.h"
#include "platform/db/demo/random.h"
#include "platform/db/demo/sql_literals.h"

namespace qv::db::demo {
namespace {

constexpr std::uint64_t kRaksStream = 0x52414b53706f7374ULL;

using sql_literals::m;
using sql_literals::n;
using sql_literals::q;

class RaksCases {
  public:
    explicit RaksCases(Run& run)
        : run_(run), random_(run.options.seed ^ kRaksStream), company_(run.companies.front()) {}

    void write() {
        variant();
        codes();
        const long long he = sale("przelew HE", 120000, 30000);
        const long long first = sale("przelew", 50000, 0);
        const long long second = sale("gotówka", 20000, 0);
        const int day = dayNumber(2026, 3, 20);
        payment("KP", company_.cashDesk, day, "k", party_, "Zapłata za faktury",
                {{first, 0}, {second, 0}});
        payment("KP", company_.cashDesk, day, "k", party_, "Wpłata bez rozrachunku", {});
        advance(day + 1);
        payment("BP", company_.bankAccount, day + 2, "k", party_, "Przelew za fakturę HE",
                {{he, 0}});
        payment("PO", company_.bankAccount, day + 3, "k", party_, "Wpłata gotówkowa", {});
        const long long bought = purchase(80000);
        payment("BW", company_.bankAccount, day + 3, "k", supplier_, "Zapłata za zakup",
                {{bought, 40000}});
        payment("PW", company_.bankAccount, day + 4, "k", supplier_, "Przelew za zakup",
                {{bought, 0}});
        balances();
    }

  private:
    void exec(const std::string& sql) { run_.db.executeNative(sql); }

    long long number(const std::string& sql) { return firstNumber(run_, sql); }

    void variant() {
        const std::vector<std::pair<const char*, const char*>> keys = {
            {"Dostawca", "0"},
            {"Magazyny", "1"},
            {"Paragony", "0"},
            {"PlikEksportowy", "tovarix.dbf"},
            {"RozliczeniezOdbiorcami", "201-X"},
            {"RozliczeniezDostawcami", "202-X"},
            {"PrzychodzeSprzedazy", "730"},
            {"VATNaliczony", "221-1"},
            {"VATNalezny", "221-2"},
            {"Towary", "330"},
            {"WartoscZakupu", "731"},
            {"Kasa", "100-X"},
            {"Bank", "131"},
            {"Pracownicy", "X"},
            {"FakturyZakupu", "1"},
            {"KorektyZakupu", "1"},
            {"FakturySprzedazy", "1"},
            {"KorektySprzedazy", "1"},
            {"OperacjeKasowe", "1"},
            {"OperacjeBankowe", "1"},
            {"TrescZakupu", "Zakup towarów"},
            {"TrescKorektyZakupu", "Korekta zakupu"},
            {"TrescSprzedazy", "Sprzedaż towarów"},
            {"TrescKorektySprzedazy", "Korekta sprzedaży"},
        };
        writeVariant(run_, 34, "Plan kont RAKS", keys);
    }

    // RAKS codes for every contractor without one (every third with trailing blanks), numeric
    // codes for the even ids, register numbers for the employees.
    void codes() {
        exec(
            "update KONTRAHENT set RAKS_KOD_KONTRAHENTA = 'K' || ID_KONTRAHENTA || case when "
            "ID_KONTRAHENTA % 3 = 0 then '  ' else '' end where RAKS_KOD_KONTRAHENTA is null or "
            "RAKS_KOD_KONTRAHENTA = ''");
        exec(
            "update KONTRAHENT set KOD_KONTRAHENTA = ID_KONTRAHENTA % 10000 where "
            "KOD_KONTRAHENTA is null and ID_KONTRAHENTA % 2 = 0");
        exec(
            "update PRACOWNIK set NR_EWIDENCYJNY = 'EW-' || ID_PRACOWNIKA where "
            "NR_EWIDENCYJNY is null or NR_EWIDENCYJNY = ''");
        party_ = company_.customers[static_cast<std::size_t>(random_.between(0, 4)) %
                                    company_.customers.size()];
        supplier_ = company_.suppliers.front();
    }

    long long type(const char* table, const char* signature) {
        return number(std::string("select min(ID_TYPU) from ") + table +
                      " where ID_FIRMY=" + n(company_.id) + " and SYGNATURA=" + q(signature));
    }

    long long financeType(const char* signature) {
        long long id = type("TYP_DOKUMENTU_FINANSOWEGO", signature);
        if (id == 0) {
            id = number("select max(ID_TYPU) from TYP_DOKUMENTU_FINANSOWEGO") + 1;
            const bool in = receipt(signature);
            exec(
                "insert into TYP_DOKUMENTU_FINANSOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, "
                "ZNAK) values (" +
                n(id) + ", " + n(company_.id) + ", " + q(signature) + ", " + q(signature) + ", " +
                (in ? "1" : "-1") + ")");
        }
        return id;
    }

    // A trade document with its VAT row, positions and settlement; amounts in grosze.
    long long trade(const char* signature, const char* kind, long long party, const char* form,
                    long long goods, long long services, int day) {
        const long long id = run_.newId();
        const long long net = goods + services;
        const long long vat = net * 23 / 100;
        const std::string num = run_.documentNumber(company_.id, signature, day);
        exec(
            "insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_MAGAZYNU, "
            "ID_TYPU, TYP_DOKUMENTU, DOK_HANDLOWY, NUMER, DATA_WYSTAWIENIA, DATA_SPRZEDAZY, "
            "DATA_WPLYWU, TERMIN_PLAT, FORMA_PLATNOSCI, ID_KONTRAHENTA, TYP_PLATNIKA, "
            "ID_PLATNIKA, WARTOSC_NETTO, WARTOSC_BRUTTO, TRYBREJESTRACJI, SYM_WAL, "
            "OBLICZANIE_WG_CEN, DOK_ZAKSIEGOWANY, BRUTTO_NETTO) values (" +
            n(id) + ", " + n(company_.id) + ", " + n(company_.warehouses.front()) + ", " +
            n(type("TYP_DOKUMENTU_HANDLOWEGO", signature)) + ", " + q(kind) + ", 1, " + q(num) +
            ", " + n(day) + ", " + n(day) + ", " + n(day) + ", " + n(day + 14) + ", " + q(form) +
            ", " + n(party) + ", 'k', " + n(party) + ", " + m(net) + ", " + m(net + vat) +
            ", 0, 'PLN', 'N', 0, 'Netto')");
        exec(
            "insert into INTER_DOKH_VAT (ID_DOKUMENTU_HANDLOWEGO, KOD_VAT, NETTO, VAT, "
            "NETTO_WAL, VAT_WAL) values (" +
            n(id) + ", '23', " + m(net) + ", " + m(vat) + ", " + m(net) + ", " + m(vat) + ")");
        const long long moved = warehouseDocument(run_, company_, kind[0] == 's' ? "WZ" : "PZ", id,
                                                  party, net, net + vat, day);
        const Article& article = company_.goods.front();
        int lp = 0;
        for (const auto& [value, what] : {std::pair{goods, "T"}, std::pair{services, "U"}}) {
            if (value == 0) {
                continue;
            }
            exec(
                "insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, "
                "ID_DOK_HANDLOWEGO, ID_MAGAZYNU, ID_ARTYKULU, LP, ILOSC, KOD_VAT, WARTOSC_NETTO, "
                "WARTOSC_BRUTTO, RODZAJ_ARTYKULU, RODZAJ_POZYCJI) values (" +
                n(run_.newId()) + ", " + n(moved) + ", " + n(id) + ", " +
                n(company_.warehouses.front()) + ", " + n(article.id) + ", " + n(++lp) +
                ", 1, '23', " + m(value) + ", " + m(value + value * 23 / 100) + ", " + q(what) +
                ", " + q(kind[0] == 's' ? "R" : "P") + ")");
        }
        if (kind[0] == 's' && goods > 0) {
            exec("insert into WARTOSC_ZAKUPU_DOKUMENTU_HANDLOWEGO values (" + n(id) + ", " +
                 m(goods * 7 / 10) + ")");
        }
        const long long settlement = run_.newId();
        exec(
            "insert into ROZRACHUNEK (ID_ROZRACHUNKU, ID_FIRMY, TYP_DOK, ID_DOKUMENTU, NUMER, "
            "DATA_WYSTAWIENIA, TERMIN_PLATNOSCI, TYP_PLATNIKA, ID_PLATNIKA, RODZAJ, "
            "WARTOSC_BRUTTO, RAZEM_ZAPLACONO, POZOSTALO, SYM_WAL) values (" +
            n(settlement) + ", " + n(company_.id) + ", 'h', " + n(id) + ", " + q(num) + ", " +
            n(day) + ", " + n(day + 14) + ", 'k', " + n(party) + ", " +
            q(kind[0] == 's' ? "N" : "Z") + ", " + m(net + vat) + ", 0, " + m(net + vat) +
            ", 'PLN')");
        remaining_[settlement] = net + vat;
        return settlement;
    }

    long long sale(const char* form, long long goods, long long services) {
        return trade("FV", "s", party_, form, goods, services, dayNumber(2026, 3, 10));
    }
    long long purchase(long long goods) {
        return trade("FZ", "z", supplier_, "przelew", goods, 0, dayNumber(2026, 3, 11));
    }

    static bool receipt(const char* signature) {
        return std::string("KP BP PO").find(signature) != std::string::npos;
    }

    // A financial document paying settlements (amount 0: what remains of the settlement), in
    // the cash report (KP, KW) or bank statement of its month.
    void payment(const char* signature, long long account, int day, const char* payerKind,
                 long long payer, const std::string& title,
                 const std::vector<std::pair<long long, long long>>& pays) {
        const long long id = run_.newId();
        std::vector<std::pair<long long, long long>> paid;
        long long total = 0;
        for (const auto& [settlement, amount] : pays) {
            paid.emplace_back(settlement, amount == 0 ? remaining_[settlement] : amount);
            total += paid.back().second;
        }
        const long long type = financeType(signature);
        const long long report = reportOf(signature[0] == 'K' ? 'K' : 'B', account, day);
        exec(
            "insert into DOKUMENT_FINANSOWY (ID_DOKUMENTU_FINANSOWEGO, ID_FIRMY, ID_TYPU, "
            "ID_RAPORTU_KB, ID_RACHUNKU_KASY, NUMER, DATA, TYP_PLATNIKA, ID_PLATNIKA, KWOTA, "
            "KWOTA_WAL, SYM_WAL, TYTULEM, TRYBREJESTRACJI, DOK_ZABLOKOWANY, DOK_ZAKSIEGOWANY) "
            "values (" +
            n(id) + ", " + n(company_.id) + ", " + n(type) + ", " + n(report) + ", " + n(account) +
            ", " + q(run_.documentNumber(company_.id, signature, day)) + ", " + n(day) + ", " +
            q(payerKind) + ", " + n(payer) + ", " + m(total) + ", " + m(total) + ", 'PLN', " +
            q(title) + ", 0, 0, 0)");
        Flow& flow = flows_[report];
        const long long sign =
            number("select ZNAK from TYP_DOKUMENTU_FINANSOWEGO where ID_TYPU=" + n(type));
        (sign > 0 ? flow.in : flow.out) += total;
        for (const auto& [settlement, amount] : paid) {
            exec(
                "insert into INTER_FIN_ROZRACH (ID_POZYCJI, ID_DOKUMENTU_FINANSOWEGO, "
                "ID_ROZRACHUNKU, KWOTA, KWOTA_WAL, CZY_POWSTAJE_ROZRACHUNEK) values (" +
                n(run_.newId()) + ", " + n(id) + ", " + n(settlement) + ", " + m(amount) + ", " +
                m(amount) + ", 1)");
            exec("update ROZRACHUNEK set RAZEM_ZAPLACONO = round(RAZEM_ZAPLACONO + " + m(amount) +
                 ", 2), POZOSTALO = round(POZOSTALO - " + m(amount) +
                 ", 2), DATA_OST_ZAPLATY = " + n(day) + " where ID_ROZRACHUNKU = " + n(settlement));
            remaining_[settlement] -= amount;
        }
    }

    // The company's cash report or bank statement of the account for the day's month; where
    // there is none, a new one opening with the closing balance of the last one before it.
    long long reportOf(char kind, long long account, int day) {
        const std::string of = " from RAPORT_KAS_BANK where ID_FIRMY=" + n(company_.id) +
                               " and RODZAJ=" + q(std::string(1, kind)) +
                               " and ID_RACHUNKU_KASY=" + n(account);
        const long long found = number("select min(ID_RAPORTU_KB)" + of +
                                       " and DATA_OD<=" + n(day) + " and DATA_DO>=" + n(day));
        if (found != 0) {
            return found;
        }
        int year = 0;
        int month = 0;
        yearMonth(day, year, month);
        const int first = dayNumber(year, month, 1);
        const int after = month == 12 ? dayNumber(year + 1, 1, 1) : dayNumber(year, month + 1, 1);
        const long long id = run_.newId();
        char title[32];
        std::snprintf(title, sizeof title, "%s %02d/%04d", kind == 'K' ? "RK" : "WB", month, year);
        exec(
            "insert into RAPORT_KAS_BANK (ID_RAPORTU_KB, ID_FIRMY, RODZAJ, ID_RACHUNKU_KASY, "
            "NUMER, DATA_OD, DATA_DO, SALDO_POCZATKOWE, SALDO_KONCOWE, SYM_WAL, WPLYW, WYPLYW) "
            "select " +
            n(id) + ", " + n(company_.id) + ", " + q(std::string(1, kind)) + ", " + n(account) +
            ", " + q(title) + ", " + n(first) + ", " + n(after - 1) +
            ", b, b, 'PLN', 0, 0 from (select coalesce((select SALDO_KONCOWE" + of +
            " and DATA_DO<" + n(first) + " order by DATA_DO desc limit 1), 0) as b)");
        return id;
    }

    // What the documents brought into and paid out of each report, carried into its receipts,
    // payments and closing balance, and into the balances of the account's later reports.
    void balances() {
        for (const auto& [report, flow] : flows_) {
            const std::string delta = m(flow.in - flow.out);
            exec(
                "update RAPORT_KAS_BANK set WPLYW = case when WPLYW is null then null else "
                "round(WPLYW + " +
                m(flow.in) +
                ", 2) end, WYPLYW = case when WYPLYW is null then null else round(WYPLYW + " +
                m(flow.out) + ", 2) end, SALDO_KONCOWE = round(SALDO_KONCOWE + (" + delta +
                "), 2) where ID_RAPORTU_KB = " + n(report));
            exec("update RAPORT_KAS_BANK set SALDO_POCZATKOWE = round(SALDO_POCZATKOWE + (" +
                 delta + "), 2), SALDO_KONCOWE = round(SALDO_KONCOWE + (" + delta +
                 "), 2) where ID_RAPORTU_KB in (select l.ID_RAPORTU_KB from RAPORT_KAS_BANK l "
                 "join RAPORT_KAS_BANK r on r.ID_RAPORTU_KB = " +
                 n(report) +
                 " and l.ID_FIRMY = r.ID_FIRMY and l.RODZAJ = r.RODZAJ and l.ID_RACHUNKU_KASY = "
                 "r.ID_RACHUNKU_KASY and l.DATA_OD > r.DATA_DO)");
        }
    }

    // A KW paying an employee's advance: a settlement of the payment itself.
    void advance(int day) {
        const long long employee = number(
            "select min(ID_PRACOWNIKA) from PRACOWNIK where "
            "ID_FIRMY=" +
            n(company_.id));
        if (employee == 0) {
            return;
        }
        const long long settlement = run_.newId();
        exec(
            "insert into ROZRACHUNEK (ID_ROZRACHUNKU, ID_FIRMY, TYP_DOK, ID_DOKUMENTU, NUMER, "
            "DATA_WYSTAWIENIA, TERMIN_PLATNOSCI, TYP_PLATNIKA, ID_PLATNIKA, RODZAJ, "
            "WARTOSC_BRUTTO, RAZEM_ZAPLACONO, POZOSTALO, SYM_WAL) values (" +
            n(settlement) + ", " + n(company_.id) + ", 'f', 0, 'Zaliczka', " + n(day) + ", " +
            n(day) + ", 'p', " + n(employee) + ", 'P', 300, 0, 300, 'PLN')");
        remaining_[settlement] = 30000;
        payment("KW", company_.cashDesk, day, "p", employee, "Zaliczka na zakupy",
                {{settlement, 0}});
    }

    Run& run_;
    Random random_;
    Company& company_;
    long long party_ = 0;
    long long supplier_ = 0;
    // Grosze each settlement still waits for.
    std::map<long long, long long> remaining_;
    struct Flow {
        long long in = 0;
        long long out = 0;
    };
    std::map<long long, Flow> flows_;
};

}  // namespace

void generateRaksCases(Run& run) {
    RaksCases(run).write();
}

}  // namespace qv::db::demo
