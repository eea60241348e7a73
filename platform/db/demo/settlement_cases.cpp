// The settlement cases. This runs after everything else with a random stream of its own and new
// ids only, so that the rest of the database stays as the same seed made it before.

#include "platform/db/demo/settlement_cases.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/db/demo/calendar.h"
#include "platform/db/demo/generator_parts.h"
#include "platform/db/demo/sql_literals.h"
#include "platform/db/interest_routines.h"
#include "platform/db/sqlite_connection.h"

namespace qv::db::demo {
namespace {

// Writes a set of settlement rows for the first company as plain SQL statements: settlements, bank
// payments, interest notes, monthly statements, tasks and contacts. The steps share state kept in
// the class: the account opened first is written into the payments, payments are gathered for the
// statements, and some late ones are gathered for the interest notes. So the account and the rate
// periods must come before what reads them, and the statements after the last payment. Ids come
// from each table's current maximum, and the random draws follow one another in a fixed order, so
// a draw added in the middle changes the values after it.
constexpr std::uint64_t kSettlementStream = 0x726F7A7261636875ULL;

using sql_literals::m;
using sql_literals::n;
using sql_literals::q;

// The rate periods of the two interest tables, from the day they start. Their day numbers are
// made when the rows are written: a day number needs the calendar, whose own constants another
// file's static initialisation may not see yet.
struct Period {
    // Must be 1 or 2, because the id less one is the index into periods_.
    long long table;
    int year;
    int month;
    int day;
    // Kept as text so that the SQL literal and the Decimal are made from the same digits.
    const char* rate;
};
constexpr Period kPeriods[] = {
    {1, 2023, 10, 5, "11.25"}, {1, 2025, 7, 3, "10.75"}, {1, 2025, 10, 9, "10.25"},
    {2, 2024, 1, 1, "15.75"},  {2, 2025, 7, 1, "15.25"}, {2, 2026, 1, 1, "14.75"},
};

class SettlementCases {
  public:
    // The stream starts from the constant alone, not from the run's seed, so the draws do not vary
    // with that option.
    explicit SettlementCases(Run& run) : run_(run), random_(kSettlementStream) {}

    // The order matters: pay() writes account_ into its documents, notes() needs the rate periods
    // and the late payments, and statements() must follow the last call of pay() or a payment
    // would be left without a statement.
    void generate() {
        if (run_.companies.empty()) {
            return;
        }
        const Company& company = run_.companies.front();
        account(company);
        rates();
        receivables(company);
        liabilities(company);
        otherPayers(company);
        notes(company);
        statements(company);
        crmTasks(company);
        contacts(company);
    }

  private:
    struct Entry {
        long long id = 0;
        int due = 0;
    };

    // The row is written at once and not collected, because next() reads the highest id back from
    // the table.
    void exec(const std::string& sql) { run_.db.executeNative(sql); }

    // A day from Monday to Friday between the two, drawn from this stream.
    int workingDay(int from, int to) {
        // A Saturday steps back one day and a Sunday two, so the result never passes the upper
        // bound.
        int day = static_cast<int>(random_.between(from, to));
        while (weekday(day) >= 5) {
            --day;
        }
        return day;
    }

    // The table's next id; the run's own ids continue after it, so that the cases made later
    // never take it again.
    long long next(const std::string& table, const std::string& column) {
        // An empty table gives 0 and so the id 1; a highest id of 41 gives 42 and moves the run's
        // counter to at least 43. The caller must insert the row before asking for the same table
        // again, or it gets the same id twice.
        auto cursor = run_.db.run("select coalesce(max(" + column + "),0) from " + table);
        const long long id = cursor->next() ? std::stoll(cursor->text(0)) + 1 : 1;
        // The maximum keeps the counter from going back when this table's ids are lower than those
        // already given out.
        run_.nextId = std::max(run_.nextId, id + 1);
        return id;
    }

    // Each period goes both to the table and to periods_, so that notes() reckons with the rates
    // that the database holds.
    void rates() {
        for (const Period& p : kPeriods) {
            const int from = dayNumber(p.year, p.month, p.day);
            exec("insert into TABELA_ODSETEK_STOPA (ID_TABELI, DATA_OD, STOPA) values (" +
                 n(p.table) + "," + n(from) + "," + p.rate + ")");
            periods_[p.table - 1].push_back({from, Decimal::fromText(p.rate)});
        }
    }

    long long customer(const Company& company, std::size_t i) const {
        // Starts at the eleventh customer and wraps round: with 12 customers, i = 0 gives index 10
        // and i = 2 gives index 0. The list must not be empty, and the indexes 0 to 5 give six
        // different entries only when it has at least six.
        return company.customers[(10 + i) % company.customers.size()];
    }

    // A settlement; the currency symbol "" keeps the base currency without a symbol.
    long long settlement(const Company& company, const std::string& kind, long long payer,
                         const std::string& rodzaj, const std::string& typDok,
                         const std::string& numer, int issued, int due, Grosze gross,
                         const std::string& currency, Grosze grossCurrency, long long document) {
        // The row starts as wholly unpaid: paid 0, remaining equal to the gross value, in both
        // currencies. pay() later moves amounts from one to the other. The parameter kind goes to
        // TYP_PLATNIKA and rodzaj to RODZAJ; document is 0 where no document row stands behind the
        // settlement.
        const long long id = next("ROZRACHUNEK", "ID_ROZRACHUNKU");
        // The rate 4.3 written for EUR must stay equal to the 43 / 10 with which receivables()
        // turns euro into złoty, or the two gross values of a row would disagree.
        exec(
            "insert into ROZRACHUNEK (ID_ROZRACHUNKU, ID_FIRMY, TYP_DOK, ID_DOKUMENTU, NUMER, "
            "DATA_WYSTAWIENIA, TERMIN_PLATNOSCI, TYP_PLATNIKA, ID_PLATNIKA, RODZAJ, "
            "WARTOSC_BRUTTO, RAZEM_ZAPLACONO, POZOSTALO, SYM_WAL, PRZELICZNIK_WAL, "
            "WARTOSC_BRUTTO_WAL, RAZEM_ZAPLACONO_WAL, POZOSTALO_WAL, SUMA_ODSETEK, "
            "DATA_OST_ZAPLATY) values (" +
            n(id) + "," + n(company.id) + "," + q(typDok) + "," + n(document) + "," + q(numer) +
            "," + n(issued) + "," + n(due) + "," + q(kind) + "," + n(payer) + "," + q(rodzaj) +
            "," + m(gross) + ",0," + m(gross) + "," + q(currency) + "," +
            (currency == "EUR" ? "4.3" : "1") + "," + m(grossCurrency) + ",0," + m(grossCurrency) +
            ",0,0)");
        return id;
    }

    // A bank payment of a settlement on a day, with the payment's own settlement; the link's id.
    long long pay(const Company& company, long long settlementId, const std::string& kind,
                  long long payer, int day, Grosze amount, Grosze amountCurrency,
                  const std::string& currency) {
        // One payment makes four changes: the finance document, a settlement of its own, the link
        // between the document and the settlement being paid, and new totals on that settlement.
        // The document's id is taken first because the other inserts refer to it.
        const long long document = next("DOKUMENT_FINANSOWY", "ID_DOKUMENTU_FINANSOWEGO");
        const std::string numer = "BP R/" + n(++payments_) + "/2026";
        exec(
            "insert into DOKUMENT_FINANSOWY (ID_DOKUMENTU_FINANSOWEGO, ID_FIRMY, ID_TYPU, "
            "ID_RACHUNKU_KASY, NUMER, DATA, TYP_PLATNIKA, ID_PLATNIKA, KWOTA, KWOTA_WAL, SYM_WAL, "
            "TYTULEM, ID_UZYTKOWNIKA, TRYBREJESTRACJI, DOK_ZABLOKOWANY) values (" +
            n(document) + "," + n(company.id) + "," + n(company.financeTypes.at("BP")) + "," +
            n(account_) + "," + q(numer) + "," + n(day) + "," + q(kind) + "," + n(payer) + "," +
            m(amount) + "," + m(amountCurrency) + "," + q(currency) +
            ",'Zapłata za fakturę',1,0,0)");
        // The złoty amount is kept, also for a payment in euro, since the statements are written
        // in PLN.
        paid_.push_back({document, day, amount});
        settlement(company, kind, payer, "P", "f", numer, day, day, amount, currency,
                   amountCurrency, document);
        // The link starts with no note and no interest; notes() fills both in later through the id
        // returned here.
        const long long link = next("INTER_FIN_ROZRACH", "ID_POZYCJI");
        exec(
            "insert into INTER_FIN_ROZRACH (ID_POZYCJI, ID_DOKUMENTU_FINANSOWEGO, ID_ROZRACHUNKU, "
            "KWOTA, KWOTA_WAL, CZY_POWSTAJE_ROZRACHUNEK, SUMA_ODSETEK, ID_NOTY, OPISPOZYCJI) "
            "values (" +
            n(link) + "," + n(document) + "," + n(settlementId) + "," + m(amount) + "," +
            m(amountCurrency) + ",0,0,0,'Zapłata za fakturę')");
        // The totals change relative to what the row holds, so several payments add up: two of
        // 250.00 on 1000.00 leave 500.00 paid and 500.00 remaining. Rounding keeps two places
        // after the arithmetic in SQL. The last payment day is simply overwritten, so payments of
        // one settlement must be made in the order of their days.
        exec("update ROZRACHUNEK set RAZEM_ZAPLACONO=round(RAZEM_ZAPLACONO+" + m(amount) +
             ",2), POZOSTALO=round(POZOSTALO-" + m(amount) +
             ",2), RAZEM_ZAPLACONO_WAL=round(RAZEM_ZAPLACONO_WAL+" + m(amountCurrency) +
             ",2), POZOSTALO_WAL=round(POZOSTALO_WAL-" + m(amountCurrency) +
             ",2), DATA_OST_ZAPLATY=" + n(day) + " where ID_ROZRACHUNKU=" + n(settlementId));
        return link;
    }

    // The payments' bank statements, month by month from the first payment's to the last one's,
    // each opening with the previous one's closing balance.
    void statements(const Company& company) {
        if (paid_.empty()) {
            return;
        }
        // The loop below walks the list once and relies on rising days; the stable sort keeps
        // payments of the same day in the order they were made.
        std::stable_sort(paid_.begin(), paid_.end(),
                         [](const Paid& a, const Paid& b) { return a.day < b.day; });
        int year = 0;
        int month = 0;
        yearMonth(paid_.front().day, year, month);
        Grosze balance = 0;
        std::size_t at = 0;
        // One pass writes one month. A month without payments between two others still gets a
        // statement, with nothing received and the balance unchanged, so the chain has no gap.
        while (at < paid_.size()) {
            const int first = dayNumber(year, month, 1);
            // The first day of the following month, with December passing into January of the next
            // year; the day before it closes the statement.
            const int after =
                month == 12 ? dayNumber(year + 1, 1, 1) : dayNumber(year, month + 1, 1);
            const long long report = next("RAPORT_KAS_BANK", "ID_RAPORTU_KB");
            Grosze received = 0;
            std::string documents;
            // The position is not reset between months, so a payment falls into exactly one
            // statement, and no lower bound is needed because earlier days are already used up.
            for (; at < paid_.size() && paid_[at].day < after; ++at) {
                received += paid_[at].amount;
                if (!documents.empty()) {
                    documents += ',';
                }
                documents += n(paid_[at].document);
            }
            char number[32];
            std::snprintf(number, sizeof number, "WBR %02d/%04d", month, year);
            // With an opening balance of 500.00 and 200.00 received, the closing balance is
            // 700.00, which the next month opens with. These payments all count as money coming
            // in, so the outflow is 0.
            exec(
                "insert into RAPORT_KAS_BANK (ID_RAPORTU_KB, ID_FIRMY, RODZAJ, ID_RACHUNKU_KASY, "
                "NUMER, DATA_OD, DATA_DO, SALDO_POCZATKOWE, SALDO_KONCOWE, SYM_WAL, WPLYW, WYPLYW) "
                "values (" +
                n(report) + "," + n(company.id) + ",'B'," + n(account_) + "," + q(number) + "," +
                n(first) + "," + n(after - 1) + "," + m(balance) + "," + m(balance + received) +
                ",'PLN'," + m(received) + ",0)");
            // The documents are tied to the statement after its row exists; a month without
            // payments has none to tie.
            if (!documents.empty()) {
                exec("update DOKUMENT_FINANSOWY set ID_RAPORTU_KB=" + n(report) +
                     " where ID_DOKUMENTU_FINANSOWEGO in (" + documents + ")");
            }
            balance += received;
            // The day after the month's end is the first of the next month, so reading its year
            // and month moves the loop on.
            yearMonth(after, year, month);
        }
    }

    std::string number(const std::string& signature) {
        // One counter serves all signatures: the eighteen "FV" numbers are followed by "FE
        // R/19/2025", not by a new 1.
        return signature + " R/" + n(++numbers_) + "/2025";
    }

    // The bank account the cases' payments come to, apart from the main stream's statements.
    void account(const Company& company) {
        // Kept for pay() and statements(), which write it into their rows. The account is not the
        // default one, so the prefix that notes() sets on default accounts does not reach it.
        account_ = next("RACHUNEK_FIRMY", "ID_RACHUNKU");
        exec(
            "insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, ID_BANKU, NUMER_RACHUNKU, LK, "
            "SYM_WALUTY, DOMYSLNY) values (" +
            n(account_) + "," + n(company.id) + ",1,'102010260000198302759876','48','PLN',0)");
    }

    // Receivables of six customers: each paid in part late, another paid on its due date, and
    // one left open; two of the customers keep an interest table of their own.
    void receivables(const Company& company) {
        exec("update KONTRAHENT set ID_TABELI_ODSETEK=2 where ID_KONTRAHENTA in (" +
             n(customer(company, 0)) + "," + n(customer(company, 1)) + ")");
        for (std::size_t c = 0; c < 6; ++c) {
            const long long payer = customer(company, c);
            // The three values of k are three cases: half paid 5 to 90 days late, a quarter paid
            // on the due date and another quarter a day later, and nothing paid.
            for (int k = 0; k < 3; ++k) {
                const int issued = workingDay(dayNumber(2025, 2, 1), dayNumber(2026, 6, 30));
                const int due = issued + (k == 0 ? 14 : 30);
                const Grosze gross = random_.between(50000, 2500000);
                const std::string currency = c == 5 ? "" : "PLN";
                const long long id = settlement(company, "k", payer, "N", "h", number("FV"), issued,
                                                due, gross, currency, gross, 0);
                if (k == 0) {
                    // Whole grosze, rounded down: 50001 gives a part of 25000 and leaves 25001 to
                    // pay.
                    const Grosze part = gross / 2;
                    // What notes() needs to charge interest: the link, the day the payment was
                    // due, the part paid and who paid it. The delay is drawn inside the call,
                    // after the issue day and the gross value.
                    late_.push_back(
                        {pay(company, id, "k", payer,
                             due + static_cast<int>(random_.between(5, 90)), part, part, currency),
                         due, part, payer});
                } else if (k == 1) {
                    // Paid on the due date, so it is not added to late_ and bears no interest; the
                    // next payment, one day late, is the shortest delay that does.
                    pay(company, id, "k", payer, due, gross / 4, gross / 4, currency);
                    late_.push_back(
                        {pay(company, id, "k", payer, due + 1, gross / 4, gross / 4, currency), due,
                         gross / 4, payer});
                }
            }
        }
        // Receivables in euro, one paid in part late.
        for (std::size_t c = 0; c < 2; ++c) {
            // The same two customers get the interest notes, but the euro payment is not added to
            // late_, so the notes leave it out.
            const long long payer = customer(company, c + 2);
            const int issued = workingDay(dayNumber(2025, 3, 1), dayNumber(2026, 3, 31));
            const Grosze euro = random_.between(100000, 900000);
            // Both amounts are in hundredths and the division drops the remainder: 100001 euro
            // cents become 430004 grosze.
            const Grosze zloty = euro * 43 / 10;
            const long long id = settlement(company, "k", payer, "N", "h", number("FE"), issued,
                                            issued + 21, zloty, "EUR", euro, 0);
            if (c == 0) {
                // A third is paid 19 days after the due date, which is 21 days from issue.
                pay(company, id, "k", payer, issued + 40, zloty / 3, euro / 3, "EUR");
            }
        }
    }

    void liabilities(const Company& company) {
        for (std::size_t s = 0; s < 3; ++s) {
            // Starts at the fourth supplier and wraps round, so the list must not be empty.
            // Suppliers carry the same payer kind "k" as customers; RODZAJ "Z" instead of "N"
            // marks the liability.
            const long long payer = company.suppliers[(3 + s) % company.suppliers.size()];
            const int issued = workingDay(dayNumber(2025, 2, 1), dayNumber(2026, 6, 30));
            const Grosze gross = random_.between(100000, 3000000);
            const long long id = settlement(company, "k", payer, "Z", "h", number("FZ"), issued,
                                            issued + 30, gross, "PLN", gross, 0);
            if (s == 0) {
                // Paid 15 days late, yet not added to late_, which holds receivables alone.
                pay(company, id, "k", payer, issued + 45, gross / 2, gross / 2, "PLN");
            }
        }
    }

    // An employee's advance to settle and a tax office's liability, each paid in part.
    void otherPayers(const Company& company) {
        // The payer ids 2 and 1 are fixed, not looked up. The advance of 1500.00 is due on 29
        // September and gets 500.00 six days later; the tax of 12345.00 gets 10000.00 on its due
        // date and keeps 2345.00 open.
        const int issued = dayNumber(2025, 9, 15);
        const long long advance = settlement(company, "p", 2, "N", "h", number("ZAL"), issued,
                                             issued + 14, 150000, "PLN", 150000, 0);
        pay(company, advance, "p", 2, issued + 20, 50000, 50000, "PLN");
        const long long tax = settlement(company, "u", 1, "Z", "h", number("VAT"), issued,
                                         issued + 10, 1234500, "PLN", 1234500, 0);
        pay(company, tax, "u", 1, issued + 10, 1000000, 1000000, "PLN");
    }

    // Interest notes: the late payments of two customers, their interest by the statutory table
    // written into the links; and a note without lines. The company's default account carries a
    // prefix that the first note prints before the account and the others leave out.
    void notes(const Company& company) {
        exec("update RACHUNEK_FIRMY set PREFIKS='PL' where ID_FIRMY=" + n(company.id) +
             " and DOMYSLNY=1");
        for (std::size_t c = 0; c < 2; ++c) {
            const long long payer = customer(company, c + 2);
            // Two places from the start, because the mantissa is later passed on as an amount in
            // grosze, also when no payment was added.
            Decimal total = Decimal(0).rounded(2);
            // Links and interest are gathered first, since the note's id does not exist until its
            // row is written with the finished total.
            std::vector<std::pair<long long, Decimal>> links;
            for (const Late& late : late_) {
                if (late.payer != payer) {
                    continue;
                }
                // The payment's day is read back through the link, as late_ keeps only the due
                // day.
                auto paid = run_.db.run(
                    "select f.DATA from INTER_FIN_ROZRACH i inner join DOKUMENT_FINANSOWY f on "
                    "f.ID_DOKUMENTU_FINANSOWEGO=i.ID_DOKUMENTU_FINANSOWEGO where i.ID_POZYCJI=" +
                    n(late.link));
                paid->next();
                const long long day = std::stoll(paid->text(0));
                // The rates are yearly percentages, so the divisor is 100 times 365 days. A sum of
                // 337.50, as 30 days at 11.25 would make, turns 1000.00 into about 9.25. Rounding
                // happens per payment, before adding, so the note's total equals the sum of the
                // interest on its links.
                const Decimal interest = Decimal::divide(
                    Decimal::fromParts(late.amount, 2) * sumOfRates(periods_[0], late.due, day),
                    Decimal(36500), 2);
                links.push_back({late.link, interest});
                total += interest;
            }
            const int issued = dayNumber(2026, 7, 1);
            // A note is itself a settlement, of document type "n", due 14 days after issue and
            // open for the whole interest.
            const long long note =
                settlement(company, "k", payer, "N", "n", number("NO"), issued, issued + 14,
                           total.mantissa(), "PLN", total.mantissa(), 0);
            exec("update ROZRACHUNEK set CZY_PREFIKS=" + n(c == 0 ? 1 : 0) +
                 " where ID_ROZRACHUNKU=" + n(note));
            // Replaces the zeros that pay() wrote into the links, which ties each payment to the
            // note that charges it.
            for (const auto& [link, interest] : links) {
                exec("update INTER_FIN_ROZRACH set ID_NOTY=" + n(note) +
                     ", SUMA_ODSETEK=" + interest.toString() + " where ID_POZYCJI=" + n(link));
            }
        }
        // No link is given this note's id, so its 25.00 stands without payments behind it.
        const int issued = dayNumber(2026, 8, 3);
        settlement(company, "k", customer(company, 4), "N", "n", number("NO"), issued, issued + 14,
                   2500, "PLN", 2500, 0);
    }

    void crmTasks(const Company& company) {
        // The id is asked for once and the three types take it and the two numbers after it.
        const long long first = next("CRM_ZADANIE_TYP", "ID_TYPU");
        const char* types[] = {"Telefon", "Spotkanie", "Windykacja"};
        for (long long t = 0; t < 3; ++t) {
            exec("insert into CRM_ZADANIE_TYP (ID_TYPU, NAZWA) values (" + n(first + t) + "," +
                 q(types[t]) + ")");
        }
        const char* statuses[] = {"n", "c", "z", "", "n", "z"};
        const char* subjects[] = {"Przypomnienie o płatności", "Negocjacje warunków dostaw",
                                  "Wezwanie do zapłaty",       "Prezentacja nowej oferty",
                                  "Uzgodnienie sald",          "Odbiór reklamacji"};
        // The seventh task is the odd one: the lists hold six entries, so its subject and status
        // are given apart, and its customer is the first one again.
        for (std::size_t i = 0; i < 7; ++i) {
            const int day = workingDay(dayNumber(2026, 9, 1), dayNumber(2026, 11, 30));
            // The id lies well past the three types just written, so none of them matches it.
            const long long type = i == 6 ? first + 99 : first + static_cast<long long>(i % 3);
            // Times count hundredths of a second from midnight, plus 1: 9:00 is 3240001 and 10:30
            // is 3780001. The task ends on the day after it starts.
            exec(
                "insert into CRM_ZADANIE (ID_ZADANIA, ID_FIRMY, ID_TYPU, ID_KONTRAHENTA, "
                "ID_UZYTKOWNIKA, TEMAT, DATA, DATA_OD, GODZINA_OD, DATA_DO, GODZINA_DO, STATUS) "
                "values (" +
                n(next("CRM_ZADANIE", "ID_ZADANIA")) + "," + n(company.id) + "," + n(type) + "," +
                n(customer(company, i % 6)) + ",1," +
                q(i == 6 ? "Zadanie nieznanego typu" : subjects[i]) + "," + n(day) + "," + n(day) +
                "," + n(9 * 360000 + 1) + "," + n(day + 1) + "," + n(10 * 360000 + 30 * 6000 + 1) +
                "," + q(i == 6 ? "n" : statuses[i]) + ")");
        }
    }

    // Telephones of contacts: both numbers, one, and a contractor with two contacts.
    void contacts(const Company& company) {
        struct Contact {
            // An index for customer(), not a contractor's id.
            std::size_t customer;
            const char* name;
            const char* tel;
            const char* mobile;
        };
        const Contact list[] = {{0, "Anna Kowalska", "89 527 11 22", "601 234 567"},
                                {1, "Piotr Nowak", "58 341 00 12", ""},
                                {2, "Ewa Wiśniewska", "", "602 765 432"},
                                {2, "Jan Zieliński", "22 555 66 77", "603 111 222"}};
        for (const Contact& c : list) {
            const std::string name = c.name;
            // Splits at the first blank into first name and surname, so a name here must contain
            // one; without it both columns would get the whole text.
            const auto blank = name.find(' ');
            exec(
                "insert into KONTAKT (ID_KONTAKTU, ID_KONTRAHENTA, IMIE, NAZWISKO, STANOWISKO, "
                "TEL, TEL_KOM, DOMYSLNY) values (" +
                n(next("KONTAKT", "ID_KONTAKTU")) + "," + n(customer(company, c.customer)) + "," +
                q(name.substr(0, blank)) + "," + q(name.substr(blank + 1)) + ",'Księgowość'," +
                q(c.tel) + "," + q(c.mobile) + ",0)");
        }
    }

    struct Late {
        long long link;
        int due;
        // In grosze; the part paid late, not the settlement's gross value.
        Grosze amount;
        long long payer;
    };

    Run& run_;
    Random random_;
    // Indexed by the interest table's id less one; notes() uses the first.
    std::vector<RatePeriod> periods_[2];
    std::vector<Late> late_;
    int payments_ = 0;
    int numbers_ = 0;
    // The cases' own bank account and the payments made to it.
    struct Paid {
        long long document;
        int day;
        Grosze amount;
    };
    // Stays 0 until account() has run.
    long long account_ = 0;
    std::vector<Paid> paid_;
};

}  // namespace

void generateSettlementCases(Run& run) {
    // The counters live as long as this one object, so a second call on the same database would
    // start the document numbers again from 1.
    SettlementCases(run).generate();
}

}  // namespace qv::db::demo
