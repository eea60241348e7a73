// The cash and bank cases: a cash desk that keeps foreign cash, with three monthly PLN cash
// reports holding EUR and USD documents and per-currency balances in PLN, EUR, USD and GBP;
// bank statements of the main account in PLN and of a EUR account; transfers out and in, cash
// deposits and offsets linking receivables and payables; employee payers with dated addresses
// (one with a flat number, one starting after its document), tax offices, payer accounts; the
// standard titles of the bank documents, classifier values of financial documents and the base
// currency flag. The receipts and payments of every cash report follow from its documents.
//
// This runs after everything else with a random stream of its own and new ids only, so that
// the rest of the database stays as the same seed made it before.

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/db/demo/calendar.h"
#include "platform/db/demo/generator_parts.h"
#include "platform/db/demo/sql_literals.h"
#include "platform/db/sqlite_connection.h"

namespace qv::db::demo {
namespace {

// Fills an existing demo database through SQL on the shared Run. The dictionaries come first and
// leave the type, desk and account ids in fields. The cash reports then choose the two paying
// contractors and store their account numbers, which the bank statements look up afterwards. Each
// report row is written with its opening balance and then receives documents; some documents are
// linked to settlements, and the link moves the paid and remaining amounts. Where months follow
// one another, the closing sum read back from the database opens the next report. The final step
// derives receipts, payments and closing balances by query, so it has to run after the last
// document.
constexpr std::uint64_t kFinanceStream = 0x6B61736162616E6BULL;

using sql_literals::m;
using sql_literals::n;
using sql_literals::q;

// One use per run: the fields start empty, are filled by the early steps and are read by the later
// ones. Amounts are held in grosze and the database columns hold złoty, which is why sums read
// back are multiplied by 100.
class FinanceCases {
  public:
    // The random stream is seeded from the constant alone, so drawing from it does not shift the
    // numbers of other generators.
    explicit FinanceCases(Run& run) : run_(run), random_(kFinanceStream) {}

    // The order matters. Types, desk and accounts from dictionaries() are needed by each report,
    // and cashReports() fills accounts_, which both kinds of bank statement read with at() and
    // which would throw if still empty.
    void generate() {
        // Later steps take companies.front() without checking, so a run with no companies must
        // stop here.
        if (run_.companies.empty()) {
            return;
        }
        dictionaries();
        cashReports();
        bankStatements();
        eurStatement();
        receiptsAndPayments();
    }

  private:
    // The values of one document row, filled by position in braces, so a new field in the middle
    // would shift the values at each call. Direction is not stored here: amounts are given as
    // positive numbers or 0, and the sign comes from the document type.
    struct Document {
        std::string type;  // signature
        // 'k' goes with a contractor id, 'p' with an employee id and 'u' with a tax office id; the
        // kind decides which table the payer number refers to.
        std::string payerKind;
        long long payer;
        // Balances are summed from this amount, also for a foreign document.
        Grosze amount;          // in PLN
        Grosze currencyAmount;  // 0 for a PLN document
        std::string currency;   // "" for PLN
        // PLN for one unit of the currency, 1 for PLN documents. Nothing multiplies it out, so the
        // three values must agree by hand: 20,00 EUR at 4.31 is 86,20 PLN, written as 2000, 4.31
        // and 8620.
        double rate;
        std::string title;
        std::string account;     // the payer's account named on the document
        long long employee = 0;  // recorded on the document
    };

    void exec(const std::string& sql) { run_.db.executeNative(sql); }

    // The table's next id; the run's own ids continue after it, so that the cases made later
    // never take it again.
    long long next(const std::string& table, const std::string& column) {
        // coalesce turns the null maximum of an empty table into 0, so the first id is 1. The
        // maximum is read afresh on each call, so a row must be inserted before the next id of the
        // same table is asked for; two calls in a row would give the same id.
        auto cursor = run_.db.run("select coalesce(max(" + column + "),0) from " + table);
        long long last = 0;
        if (cursor->next()) {
            last = std::stoll(cursor->text(0));
        }
        // One past the id being returned: with a highest id of 40 the caller gets 41 and the run
        // goes on from 42 at the lowest. max() keeps the run's counter from moving back when this
        // table's ids are lower.
        run_.nextId = std::max(run_.nextId, last + 2);
        return last + 1;
    }

    // Each id is taken just before its insert. The literal ids of bank 1, employees 2 and 3 and
    // tax office 1 rely on those rows being made earlier in the run.
    void dictionaries() {
        const Company& company = run_.companies.front();
        // Sets the flag on all rows, so PLN ends as the one base currency whatever was there
        // before; GBP is added afterwards with 0.
        exec("update WALUTY set BAZOWA = case when SYM_WALUTY = 'PLN' then 1 else 0 end");
        exec(
            "insert into WALUTY (SYM_WALUTY, NAZWA, PRZELICZNIK, BAZOWA) values ('GBP', "
            "'funt szterling', 5.0123, 0)");
        for (const Company& each : run_.companies) {
            // The last value is the sign by which a document enters a balance: -1 takes its amount
            // off, 1 adds it and 0 leaves the balance alone, as an offset moves no money.
            for (const auto& [signature, name, sign] :
                 {std::tuple{"PW", "Przelew wychodzący", -1},
                  std::tuple{"PO", "Wpłata gotówkowa", 1}, std::tuple{"K", "Kompensata", 0}}) {
                const long long id = next("TYP_DOKUMENTU_FINANSOWEGO", "ID_TYPU");
                exec(
                    "insert into TYP_DOKUMENTU_FINANSOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, "
                    "ZNAK) values (" +
                    n(id) + "," + n(each.id) + "," + q(signature) + "," + q(name) + "," + n(sign) +
                    ")");
                types_[{each.id, signature}] = id;
            }
            // These four types already exist for each company, so only their ids are copied. at()
            // throws if a company lacks one, rather than letting documents go in with a wrong
            // type.
            for (const char* signature : {"KP", "KW", "BP", "BW"}) {
                types_[{each.id, signature}] = each.financeTypes.at(signature);
            }
        }
        // Standard titles of the bank documents, the first of each type its default.
        for (const char* signature : {"BP", "PW", "BW", "PO"}) {
            const long long type = types_.at({company.id, signature});
            int order = 0;
            for (const char* title :
                 {"Zapłata za fakturę", "Przedpłata na poczet dostawy", "Zwrot nadpłaty"}) {
                // The counter restarts for each type, so the first of its three titles gets
                // DOMYSLNY 1 and the other two get 0.
                exec("insert into OPIS_DOK_POZ_FIN (ID_OPISU, OPIS, ID_TYPU, DOMYSLNY) values (" +
                     n(next("OPIS_DOK_POZ_FIN", "ID_OPISU")) + "," + q(title) + "," + n(type) +
                     "," + n(order++ == 0 ? 1 : 0) + ")");
            }
        }
        cashDesk_ = next("KASY_FIRMY", "ID_KASY");
        exec("insert into KASY_FIRMY (ID_KASY, ID_FIRMY, NAZWA, SYMBOL, SYM_WALUTY) values (" +
             n(cashDesk_) + "," + n(company.id) + ",'Kasa walutowa','KWAL','PLN')");
        eurAccount_ = next("RACHUNEK_FIRMY", "ID_RACHUNKU");
        exec(
            "insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, ID_BANKU, NUMER_RACHUNKU, LK, "
            "SYM_WALUTY, DOMYSLNY) values (" +
            n(eurAccount_) + "," + n(company.id) + ",1,'102010260000142202751234','61','EUR',0)");
        // A second złoty account whose statements are the cases' own, apart from the main
        // account's monthly statements.
        plnAccount_ = next("RACHUNEK_FIRMY", "ID_RACHUNKU");
        exec(
            "insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, ID_BANKU, NUMER_RACHUNKU, LK, "
            "SYM_WALUTY, DOMYSLNY) values (" +
            n(plnAccount_) + "," + n(company.id) + ",1,'102010260000142202759876','27','PLN',0)");
        // Employees: one address with a flat number, one that starts after its document.
        employees_ = {2, 3};
        exec(
            "insert into ADRESY_PRACOWNIKA (ID_ADRESU, ID_PRACOWNIKA, DATA, KOD_POCZTOWY, "
            "MIEJSCOWOSC, ULICA, NR_DOMU, NR_LOKALU) values (" +
            n(next("ADRESY_PRACOWNIKA", "ID_ADRESU")) + ",2," + n(dayNumber(2019, 3, 1)) +
            ",'10-437','Olsztyn','ul. Lipowa','5','12')");
        exec(
            "insert into ADRESY_PRACOWNIKA (ID_ADRESU, ID_PRACOWNIKA, DATA, KOD_POCZTOWY, "
            "MIEJSCOWOSC, ULICA, NR_DOMU, NR_LOKALU) values (" +
            n(next("ADRESY_PRACOWNIKA", "ID_ADRESU")) + ",3," + n(dayNumber(2025, 6, 1)) +
            ",'10-001','Olsztyn','ul. Kościuszki','7','')");
        // The same number is written out again as the account on the salary transfer in
        // bankStatements(); change both together. The tax office account below is likewise
        // repeated on the VAT payment.
        exec(
            "insert into RACHUNEK_PRACOWNIKA (ID_RACHUNKU, ID_PRACOWNIKA, ID_BANKU, "
            "NUMER_RACHUNKU, LK, SYM_WALUTY) values (" +
            n(next("RACHUNEK_PRACOWNIKA", "ID_RACHUNKU")) +
            ",2,1,'102035420000260201234567','27','PLN')");
        exec(
            "insert into RACHUNEK_URZEDU (ID_RACHUNKU, ID_URZEDU, ID_BANKU, NUMER_RACHUNKU, LK) "
            "values (" +
            n(next("RACHUNEK_URZEDU", "ID_RACHUNKU")) + ",1,1,'101013970022232000000000','80')");
        // Classifier columns of financial documents.
        exec(
            "insert or ignore into KLASYFIKATOR_KOLUMNA (RODZAJ, NR, NAZWA, UZYWANY) values "
            "('Dokument_finansowy',1,'Projekt',1),('Dokument_finansowy',2,'Dział',1),"
            "('Dokument_finansowy',3,'Nieużywany',0)");
    }

    // The contractor with a virtual account at the main account, and its own account.
    void payerAccounts() {
        // min() gives one row even when nothing matches, so the test below checks for an empty
        // value as well as for a row. Without a virtual account the first customer stands in.
        auto cursor = run_.db.run(
            "select min(v.ID_KONTRAHENTA) from RACHUNEK_WIRTUALNY_KONTRAHENTA v where "
            "v.ID_RACHUNKU = " +
            n(run_.companies.front().bankAccount));
        virtualPayer_ = cursor->next() && !cursor->text(0).empty()
                            ? std::stoll(cursor->text(0))
                            : run_.companies.front().customers.front();
        // The second customer; at() throws if the company has fewer than two.
        contractor_ = run_.companies.front().customers.at(1);
        for (long long who : {virtualPayer_, contractor_}) {
            // The 13 fixed digits and the id padded to 11 make 24. Id 57 becomes nine zeros and
            // 57. The padding length is unsigned, so an id may have at most 11 digits.
            const std::string digits =
                "1140200400003" + std::string(11 - n(who).size(), '0') + n(who);
            accounts_[who] = digits.substr(0, 24);
            exec(
                "insert into RACHUNEK_KONTRAHENTA (ID_RACHUNKU, ID_KONTRAHENTA, ID_BANKU, "
                "NUMER_RACHUNKU, LK, SYM_WALUTY) values (" +
                n(next("RACHUNEK_KONTRAHENTA", "ID_RACHUNKU")) + "," + n(who) + ",1," +
                q(accounts_[who]) + ",'33','PLN')");
        }
    }

    // Inserts a report for one whole month and remembers its id for the final balances. The kind
    // is 'k' for a cash desk and 'b' for a bank account, and tells which of the two the desk id
    // means.
    long long report(char kind, long long desk, int year, int month, Grosze opening,
                     const std::string& number, const std::string& currency) {
        const long long id = next("RAPORT_KAS_BANK", "ID_RAPORTU_KB");
        const int first = dayNumber(year, month, 1);
        // The day before the first of the next month, which gives the right length for any month,
        // leap years included; December has to step into January of the next year.
        const int last =
            (month == 12 ? dayNumber(year + 1, 1, 1) : dayNumber(year, month + 1, 1)) - 1;
        // The closing balance starts equal to the opening one and is replaced in
        // receiptsAndPayments().
        exec(
            "insert into RAPORT_KAS_BANK (ID_RAPORTU_KB, ID_FIRMY, RODZAJ, ID_RACHUNKU_KASY, "
            "NUMER, DATA_OD, DATA_DO, SALDO_POCZATKOWE, SALDO_KONCOWE, SYM_WAL) values (" +
            n(id) + "," + n(run_.companies.front().id) + "," + q(std::string(1, kind)) + "," +
            n(desk) + "," + q(number) + "," + n(first) + "," + n(last) + "," + m(opening) + "," +
            m(opening) + "," + q(currency) + ")");
        reports_.push_back(id);
        return id;
    }

    // Writes one document into a report and returns its id for links. The report must already
    // exist, since its id is stored here, and the type must be one loaded by dictionaries(), or
    // at() throws. The report's balance is not touched; it is worked out later from the rows.
    long long addDocument(long long report, long long desk, int day, const Document& d) {
        const Company& company = run_.companies.front();
        const long long id = next("DOKUMENT_FINANSOWY", "ID_DOKUMENTU_FINANSOWEGO");
        exec(
            "insert into DOKUMENT_FINANSOWY (ID_DOKUMENTU_FINANSOWEGO, ID_FIRMY, ID_TYPU, "
            "ID_RAPORTU_KB, ID_RACHUNKU_KASY, NUMER, DATA, TYP_PLATNIKA, ID_PLATNIKA, KWOTA, "
            "KWOTA_WAL, SYM_WAL, TYTULEM, ID_UZYTKOWNIKA, TRYBREJESTRACJI, DOK_ZABLOKOWANY, KURS, "
            "NUMER_RACHUNKU, ID_PRACOWNIKA) values (" +
            n(id) + "," + n(company.id) + "," + n(types_.at({company.id, d.type})) + "," +
            n(report) + "," + n(desk) + "," + q(run_.documentNumber(company.id, d.type, day)) +
            "," + n(day) + "," + q(d.payerKind) + "," + n(d.payer) + "," + m(d.amount) + "," +
            m(d.currencyAmount) + "," + q(d.currency) + "," + q(d.title) + ",1,0,0," +
            std::to_string(d.rate) + "," + q(d.account) + "," + n(d.employee) + ")");
        return id;
    }

    // A settlement of the company's own, for links of the cases only; what its links pay is
    // paid of it.
    long long settlement(const std::string& number, int day, const std::string& kind, Grosze gross,
                         const std::string& currency, Grosze grossCur) {
        const long long id = next("ROZRACHUNEK", "ID_ROZRACHUNKU");
        // Starts wholly unpaid: paid is 0 and the remainder equals the gross amount, in PLN and in
        // the currency alike, until link() moves them. It falls due 14 days after issue. Kind 'N'
        // is used with positive amounts and 'Z' with negative ones.
        exec(
            "insert into ROZRACHUNEK (ID_ROZRACHUNKU, ID_FIRMY, TYP_DOK, ID_DOKUMENTU, NUMER, "
            "DATA_WYSTAWIENIA, TERMIN_PLATNOSCI, TYP_PLATNIKA, ID_PLATNIKA, RODZAJ, "
            "WARTOSC_BRUTTO, RAZEM_ZAPLACONO, POZOSTALO, SYM_WAL, PRZELICZNIK_WAL, "
            "WARTOSC_BRUTTO_WAL, RAZEM_ZAPLACONO_WAL, POZOSTALO_WAL) values (" +
            n(id) + "," + n(run_.companies.front().id) + ",'f',0," + q(number) + "," + n(day) +
            "," + n(day + 14) + ",'k'," + n(contractor_) + "," + q(kind) + "," + m(gross) + "," +
            "0," + m(gross) + "," + q(currency) + ",1," + m(grossCur) + ",0," + m(grossCur) + ")");
        return id;
    }

    // Ties part of a document to a settlement and moves that amount from remaining to paid. The
    // settlement must be inserted first or the update matches no row; callers ensure this by
    // creating it inside the argument list.
    void link(long long document, long long settlement, Grosze amount, Grosze currencyAmount,
              const std::string& description) {
        exec(
            "insert into INTER_FIN_ROZRACH (ID_POZYCJI, ID_DOKUMENTU_FINANSOWEGO, ID_ROZRACHUNKU, "
            "KWOTA, KWOTA_WAL, CZY_POWSTAJE_ROZRACHUNEK, OPISPOZYCJI) values (" +
            n(next("INTER_FIN_ROZRACH", "ID_POZYCJI")) + "," + n(document) + "," + n(settlement) +
            "," + m(amount) + "," + m(currencyAmount) + ",0," + q(description) + ")");
        // Amounts in brackets: a payable's are below 0.
        exec("update ROZRACHUNEK set RAZEM_ZAPLACONO=round(RAZEM_ZAPLACONO+(" + m(amount) +
             "),2), POZOSTALO=round(POZOSTALO-(" + m(amount) +
             "),2), RAZEM_ZAPLACONO_WAL=round(RAZEM_ZAPLACONO_WAL+(" + m(currencyAmount) +
             "),2), POZOSTALO_WAL=round(POZOSTALO_WAL-(" + m(currencyAmount) +
             "),2) where ID_ROZRACHUNKU=" + n(settlement));
    }

    // Makes three reports in a chain, each opened with the closing sum of the one before.
    // payerAccounts() has to come first because the documents name contractor_.
    void cashReports() {
        payerAccounts();
        const long long company = run_.companies.front().id;
        Grosze opening = 250000;
        for (int month : {3, 4, 5}) {
            char number[32];
            std::snprintf(number, sizeof number, "RKW %02d/2025", month);
            const long long id = report('k', cashDesk_, 2025, month, opening, number, "PLN");
            // The first pair is spelled out because the element type of the list is deduced from
            // it. PLN repeats the report's own opening balance; the others are set figures, not
            // carried over from the documents. EUR grows by month, 1030,00 in March and 1050,00 in
            // May.
            for (const auto& [symbol, balance] : {std::pair<const char*, Grosze>{"PLN", opening},
                                                  {"EUR", 100000 + month * 1000},
                                                  {"USD", 30000},
                                                  {"GBP", 5000}}) {
                exec(
                    "insert into RAP_WAL_KAS_BANK (ID_RAP_WAL, ID_RAP, SYM_WAL, SALDO_OTWARCIA) "
                    "values (" +
                    n(next("RAP_WAL_KAS_BANK", "ID_RAP_WAL")) + "," + n(id) + "," + q(symbol) +
                    "," + m(balance) + ")");
            }
            const int day = dayNumber(2025, month, 10);
            // The only random value of these cases, drawn once for each month.
            const Grosze receipt = 50000 + random_.between(0, 20000);
            const long long kp = addDocument(id, cashDesk_, day,
                                             {"KP", "k", contractor_, receipt, 0, "", 1,
                                              "Zapłata za fakturę FV " + n(month) +
                                                  "/2025\r\noraz za transport towaru do "
                                                  "magazynu odbiorcy w Olsztynie",
                                              "", 0});
            // The two links together use up the receipt. With 600,00 received, 500,00 goes to an
            // invoice of 600,00, which keeps 100,00 open, and 100,00 pays the interest note in
            // full.
            link(kp, settlement("FV " + n(month) + "/K/2025", day - 20, "N", receipt, "", 0),
                 receipt - 10000, 0,
                 "Należność za dostawę towarów handlowych zgodnie z zamówieniem klienta, "
                 "potwierdzoną dokumentem wydania, łącznie z kosztami transportu i ubezpieczenia");
            link(kp, settlement("NO " + n(month) + "/K/2025", day - 10, "N", 10000, "", 0), 10000,
                 0, "Nota odsetkowa");
            addDocument(id, cashDesk_, day + 1,
                        {"KW", "p", 2, 20000, 0, "", 1, "Zaliczka na delegację", "", 2});
            addDocument(id, cashDesk_, day + 2,
                        {"KP", "k", contractor_, 43000, 10000, "EUR", 4.3, "Wpłata w euro", "", 0});
            addDocument(id, cashDesk_, day + 3,
                        {"KW", "k", contractor_, 8620, 2000, "EUR", 4.31, "Wypłata w euro", "", 0});
            addDocument(
                id, cashDesk_, day + 4,
                {"KP", "k", contractor_, 19750, 5000, "USD", 3.95, "Wpłata w dolarach", "", 0});
            addDocument(id, cashDesk_, day + 5,
                        {"KW", "u", 1, 15000, 0, "", 1, "Opłata skarbowa", "", 0});
            // Falls on 16 April, before this employee's only address added here begins on 1 June,
            // so a lookup by document date meets an address that is not yet valid.
            if (month == 4) {
                addDocument(id, cashDesk_, day + 6,
                            {"KW", "p", 3, 30000, 0, "", 1, "Zwrot kosztów podróży", "", 3});
            }
            // Read only after the month's last document. If KP counts as 1 and KW as -1, a March
            // receipt of 500,00 gives 2500,00 + 500,00 + 430,00 + 197,50 - 200,00 - 86,20 - 150,00
            // = 3191,30, which opens April.
            opening = closing(id);
        }
        (void)company;
    }

    // The closing balance of a report from its opening balance and its PLN-valued documents.
    Grosze closing(long long report) {
        // Returns grosze. Rounding comes before the cast because the cast cuts off the fraction:
        // 1.15 * 100 is slightly below 115 in binary and would become 114. A report with no
        // documents closes at its opening balance.
        auto cursor = run_.db.run(
            "select cast(round((r.SALDO_POCZATKOWE + coalesce((select sum(case t.ZNAK when 1 then "
            "d.KWOTA when -1 then -d.KWOTA else 0 end) from DOKUMENT_FINANSOWY d join "
            "TYP_DOKUMENTU_FINANSOWEGO t on t.ID_TYPU = d.ID_TYPU where d.ID_RAPORTU_KB = "
            "r.ID_RAPORTU_KB),0)) * 100, 0) as int) from RAPORT_KAS_BANK r where "
            "r.ID_RAPORTU_KB = " +
            n(report));
        return cursor->next() ? std::stoll(cursor->text(0)) : 0;
    }

    // Two chained statements that repeat the same documents on the same days of the month. They
    // need the payer accounts set by cashReports().
    void bankStatements() {
        const long long account = plnAccount_;
        Grosze opening = 1000000;
        for (int month : {3, 4}) {
            char number[32];
            std::snprintf(number, sizeof number, "WBK %02d/2025", month);
            const long long id = report('b', account, 2025, month, opening, number, "PLN");
            const int day = dayNumber(2025, month, 12);
            addDocument(id, account, day,
                        {"BP", "k", virtualPayer_, 123450, 0, "", 1,
                         "Zapłata za fakturę FV 12/03/2025", accounts_.at(virtualPayer_), 0});
            addDocument(id, account, day + 1,
                        {"PW", "k", contractor_, 54321, 0, "", 1,
                         "Zapłata za fakturę zakupu FZ 7/2025 - dostawa opakowań zwrotnych i "
                         "palet drewnianych",
                         accounts_.at(contractor_), 0});
            addDocument(id, account, day + 2,
                        {"PW", "p", 2, 250000, 0, "", 1, "Wynagrodzenie za marzec 2025",
                         "102035420000260201234567", 0});
            addDocument(id, account, day + 3,
                        {"PO", "k", contractor_, 99999, 0, "", 1, "Wpłata gotówkowa na rachunek",
                         accounts_.at(contractor_), 0});
            addDocument(id, account, day + 4,
                        {"BW", "u", 1, 420000, 0, "", 1, "Podatek VAT za luty 2025",
                         "101013970022232000000000", 0});
            // Offsets are made once, since their settlement numbers carry no month and would
            // repeat in April.
            if (month == 3) {
                offsets(id, account, day + 5);
            }
            // With BP counted in and BW out, March goes from 10000,00 through +1234,50, -543,21,
            // -2500,00, +999,99 and -4200,00 to 4991,28. The offsets add nothing.
            opening = closing(id);
        }
    }

    // Offsets: receivables 100,00 and 50,00 against a payable of 120,00; and one in EUR.
    void offsets(long long report, long long account, int day) {
        // The document itself has amount 0 and a type of sign 0, so the statement's balance stays
        // put; the amounts live only on the links.
        const long long k = addDocument(
            report, account, day,
            {"K", "k", contractor_, 0, 0, "", 1, "Kompensata należności i zobowiązań", "", 0});
        // Only 100,00 of this 300,00 receivable is used, so 200,00 stays open, while the next two
        // settlements are closed in full.
        link(k, settlement("FV 21/K/2025", day - 30, "N", 30000, "", 0), 10000, 0, "");
        link(k, settlement("FV 22/K/2025", day - 25, "N", 5000, "", 0), 5000, 0, "");
        link(k, settlement("FZ 9/K/2025", day - 20, "Z", -12000, "", 0), -12000, 0, "");
        const long long eur =
            addDocument(report, account, day + 1,
                        {"K", "k", contractor_, 0, 0, "EUR", 4.3, "Kompensata w euro", "", 0});
        // Both sides carry PLN and EUR at 4.3: 100,00 EUR is 430,00 PLN and -80,00 EUR is -344,00
        // PLN. Each settlement is closed in both currencies.
        link(eur, settlement("FV 30/K/2025", day - 20, "N", 43000, "EUR", 10000), 43000, 10000, "");
        link(eur, settlement("FZ 31/K/2025", day - 15, "Z", -34400, "EUR", -8000), -34400, -8000,
             "");
    }

    // A single statement, so closing() is not needed to carry a balance on. Its opening 21500,00
    // is added to the PLN amounts of the documents although the report is marked EUR.
    void eurStatement() {
        const long long id = report('b', eurAccount_, 2025, 3, 2150000, "WBE 03/2025", "EUR");
        const int day = dayNumber(2025, 3, 20);
        addDocument(id, eurAccount_, day,
                    {"BP", "k", contractor_, 86000, 20000, "EUR", 4.3, "Zapłata w euro",
                     accounts_.at(contractor_), 0});
        addDocument(id, eurAccount_, day + 1,
                    {"BW", "k", contractor_, 43100, 10000, "EUR", 4.31, "Zwrot w euro",
                     accounts_.at(contractor_), 0});
    }

    // Every report's receipts and payments from its documents (in PLN), and the closing
    // balances of the reports made here.
    void receiptsAndPayments() {
        // Has no where clause, so reports made earlier in the run get their sums too. A report
        // with no documents gets 0 instead of null, and types of sign 0 enter neither sum.
        exec(
            "update RAPORT_KAS_BANK set WPLYW = coalesce((select sum(d.KWOTA) from "
            "DOKUMENT_FINANSOWY d join TYP_DOKUMENTU_FINANSOWEGO t on t.ID_TYPU = d.ID_TYPU where "
            "d.ID_RAPORTU_KB = RAPORT_KAS_BANK.ID_RAPORTU_KB and t.ZNAK = 1),0), WYPLYW = "
            "coalesce((select sum(d.KWOTA) from DOKUMENT_FINANSOWY d join "
            "TYP_DOKUMENTU_FINANSOWEGO t on t.ID_TYPU = d.ID_TYPU where d.ID_RAPORTU_KB = "
            "RAPORT_KAS_BANK.ID_RAPORTU_KB and t.ZNAK = -1),0)");
        // Uses the sums just stored, so it must follow the update above. Reports from elsewhere
        // keep the closing balance they had.
        for (long long id : reports_) {
            exec(
                "update RAPORT_KAS_BANK set SALDO_KONCOWE = round(SALDO_POCZATKOWE + WPLYW - "
                "WYPLYW, 2) where ID_RAPORTU_KB = " +
                n(id));
        }
    }

    Run& run_;
    Random random_;
    // Type ids by company id and signature, filled in dictionaries() for all companies.
    std::map<std::pair<long long, std::string>, long long> types_;
    long long cashDesk_ = 0;
    long long eurAccount_ = 0;
    long long plnAccount_ = 0;
    long long virtualPayer_ = 0;
    long long contractor_ = 0;
    std::vector<long long> employees_;
    // Reports inserted by report(), the only ones whose closing balance is rewritten at the end.
    std::vector<long long> reports_;
    // Account number by contractor id, as also stored in RACHUNEK_KONTRAHENTA, so that documents
    // name the same number as the table.
    std::map<long long, std::string> accounts_;
};

}  // namespace

// Needs the companies, their customers and finance types already in the run, and writes to its
// database at once.
void generateFinanceCases(Run& run) {
    FinanceCases(run).generate();
}

}  // namespace qv::db::demo
