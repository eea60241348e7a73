// The users' activity journal (AKTYWNOSC_UZYTKOWNIKA) that the user ranking and the activity
// register read, and the employees the staff turnover counts:
// - every record of the eight kinds is journalled once as "dodanie" by its author: the user the
//   record names when that is a user of its company, else one of the company's users; on its
//   own day (contractors and articles on a day of the demo's two years) at an office hour;
// - about a third of the records are then modified ("modyfikacja") once or twice by other users
//   of the company, up to 45 days later, so that some modifications fall after the last day of
//   the documents (into 2027);
// - the first contractor of the first company was added at 23:59:59 on 31 March 2026, the last
//   second of a month;
// - the second company gets two users of its own, so its records are journalled apart;
// - an employee of the same name as Anna Nowak (employee 2) is added, and every settlement
//   carries the employee of its document, or that namesake when its document names none.
// Warehouse documents, orders and trade documents with two positions of one article are in the
// main stream already.
//
// This runs after everything else with a random stream of its own and new ids only: the rest
// of the database stays as the same seed made it before.

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/demo/bulk_insert.h"
#include "platform/db/demo/calendar.h"
#include "platform/db/demo/case_rows.h"
#include "platform/db/demo/generator_parts.h"
#include "platform/db/demo/tables.h"

namespace qv::db::demo {
namespace {

constexpr std::uint64_t kActivityStream = 0x616b7479776e6f73ULL;

// A record to journal: its kind word, company, id, the user it names (0: none), the text it is
// known by and its day (0: none).
struct Record {
    const char* kind;
    long long company;
    long long id;
    long long user;
    std::string text;
    int day;
};

// The journal's moment of a day and a second of it, as the bridge writes datetimes.
std::string moment(int day, int second) {
    int year = 0;
    int month = 0;
    yearMonth(day, year, month);
    const int dayOfMonth = day - dayNumber(year, month, 1) + 1;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.000", year, month, dayOfMonth,
                  second / 3600, second / 60 % 60, second % 60);
    return text;
}

class ActivityCases {
  public:
    explicit ActivityCases(Run& run)
        : run_(run),
          random_(run.options.seed ^ kActivityStream),
          journal_(run.db, "AKTYWNOSC_UZYTKOWNIKA",
                   {"ID_AKTYWNOSC", "ID_FIRMY", "ID_UZYTKOWNIKA", "DOKUMENT", "OPERACJA",
                    "ID_ZAPISU", "IDENTYFIKATOR_OPISOWY", "DATAICZAS"}) {}

    void write() {
        addPeople();
        readUsers();
        settleEmployeesOfSettlements();
        read("Magazynowy",
             "select ID_FIRMY, ID_DOK_MAGAZYNOWEGO, ID_UZYTKOWNIKA, NUMER, DATA from "
             "DOKUMENT_MAGAZYNOWY order by ID_DOK_MAGAZYNOWEGO");
        read("Zamówienie",
             "select ID_FIRMY, ID_ZAMOWIENIA, ID_UZYTKOWNIKA, NUMER, DATA from ZAMOWIENIE order "
             "by ID_ZAMOWIENIA");
        read("Handlowy",
             "select ID_FIRMY, ID_DOKUMENTU_HANDLOWEGO, ID_UZYTKOWNIKA, NUMER, DATA_WYSTAWIENIA "
             "from DOKUMENT_HANDLOWY order by ID_DOKUMENTU_HANDLOWEGO");
        read("Finansowy",
             "select ID_FIRMY, ID_DOKUMENTU_FINANSOWEGO, ID_UZYTKOWNIKA, NUMER, DATA from "
             "DOKUMENT_FINANSOWY order by ID_DOKUMENTU_FINANSOWEGO");
        // By the settlements, then each trade document once (no index is there while loading).
        read("Rozrachunek",
             "select d.ID_FIRMY, d.ID_DOKUMENTU_HANDLOWEGO, d.ID_UZYTKOWNIKA, d.NUMER, "
             "d.DATA_WYSTAWIENIA from (select distinct ID_DOKUMENTU from ROZRACHUNEK where "
             "TYP_DOK = 'h') r join DOKUMENT_HANDLOWY d on d.ID_DOKUMENTU_HANDLOWEGO = "
             "r.ID_DOKUMENTU order by d.ID_DOKUMENTU_HANDLOWEGO");
        read("Zlecenie",
             "select ID_FIRMY, ID_ZLECENIA, 0, NUMER, DATA from ZLECENIE_PRODUKCYJNE order by "
             "ID_ZLECENIA");
        read("Kontrahent",
             "select ID_FIRMY, ID_KONTRAHENTA, 0, NAZWA, 0 from KONTRAHENT order by "
             "ID_KONTRAHENTA");
        read("Artykuł",
             "select ID_FIRMY, ID_ARTYKULU, 0, NAZWA, 0 from ARTYKUL order by ID_ARTYKULU");
        const long long lastSecondContractor =
            firstNumber(run_, "select min(ID_KONTRAHENTA) from KONTRAHENT where ID_FIRMY = 1");
        for (const Record& record : records_) {
            journal(record, std::string_view(record.kind) == "Kontrahent" &&
                                record.id == lastSecondContractor);
        }
    }

  private:
    // The second company's two users, and the first company's second Anna Nowak.
    void addPeople() {
        BulkInsert employees(
            run_.db, "PRACOWNIK",
            {"ID_PRACOWNIKA", "ID_FIRMY", "NAZWISKO", "IMIE_1", "KOD_PRACOWNIKA", "STANOWISKO"});
        namesake_ = run_.newId();
        std::string code = "P";
        code += std::to_string(namesake_);
        employees.row(namesake_, 1LL, "Nowak", "Anna", code, "Specjalista ds. rozliczeń");
        if (run_.companies.size() < 2) {
            return;
        }
        BulkInsert users(run_.db, "UZYTKOWNIK", columns::kUser);
        const long long second = run_.companies[1].id;
        // Ewa Kaczmarek is the second company's employee already; like every demo user, both
        // hold every right.
        const long long kaczmarek =
            firstNumber(run_, "select min(ID_PRACOWNIKA) from PRACOWNIK where ID_FIRMY = " +
                                  std::to_string(second) + " and NAZWISKO = 'Kaczmarek'");
        users.row(run_.newId(), "Ewa Kaczmarek", "ekaczmarek", kaczmarek, second, 1, 0);
        users.row(run_.newId(), "Tomasz Lis", "tlis", 0LL, second, 1, 0);
    }

    void readUsers() {
        auto cursor = run_.db.runPrepared(
            "select ID_UZYTKOWNIKA, ID_FIRMY from UZYTKOWNIK where coalesce(ZABLOKOWANY, 0) = 0 "
            "order by ID_UZYTKOWNIKA",
            {});
        while (cursor->next()) {
            users_[std::stoll(cursor->text(1))].push_back(std::stoll(cursor->text(0)));
        }
    }

    // A settlement's employee: its trade or financial document's; in the first company the
    // namesake where the document names none.
    void settleEmployeesOfSettlements() {
        run_.db.executeNative(
            "update ROZRACHUNEK set ID_PRACOWNIKA = case TYP_DOK when 'h' then (select "
            "d.ID_PRACOWNIKA from DOKUMENT_HANDLOWY d where d.ID_DOKUMENTU_HANDLOWEGO = "
            "ROZRACHUNEK.ID_DOKUMENTU) else (select f.ID_PRACOWNIKA from DOKUMENT_FINANSOWY f "
            "where f.ID_DOKUMENTU_FINANSOWEGO = ROZRACHUNEK.ID_DOKUMENTU) end where "
            "ID_PRACOWNIKA is null");
        run_.db.executeNative(
            "update ROZRACHUNEK set ID_PRACOWNIKA = " + std::to_string(namesake_) +
            " where ID_FIRMY = 1 and coalesce(ID_PRACOWNIKA, 0) = 0");
    }

    void read(const char* kind, const std::string& sql) {
        auto cursor = run_.db.runPrepared(sql, {});
        while (cursor->next()) {
            const auto number = [&](int i) {
                return cursor->isNull(i) ? 0LL : std::stoll(cursor->text(i));
            };
            records_.push_back(Record{kind, number(0), number(1), number(2), cursor->text(3),
                                      static_cast<int>(number(4))});
        }
    }

    // The record's author: the user it names when that one works for its company, else one of
    // the company's users by its id.
    long long author(const Record& r, const std::vector<long long>& users) const {
        for (long long user : users) {
            if (user == r.user) {
                return user;
            }
        }
        return users[static_cast<std::size_t>(r.id) % users.size()];
    }

    void journal(const Record& r, bool lastSecondOfMonth) {
        const auto found = users_.find(r.company);
        if (found == users_.end() || found->second.empty()) {
            return;
        }
        const std::vector<long long>& users = found->second;
        const long long by = author(r, users);
        int day =
            r.day > 0 ? r.day : static_cast<int>(random_.between(run_.firstDay, run_.lastDay));
        int second = static_cast<int>(random_.between(7 * 3600, 17 * 3600));
        if (lastSecondOfMonth) {
            day = dayNumber(2026, 3, 31);
            second = 86399;
        }
        entry(r, by, "dodanie", day, second);
        if (lastSecondOfMonth || users.size() < 2 || !random_.chance(1.0 / 3.0)) {
            return;
        }
        const int changes = static_cast<int>(random_.between(1, 2));
        for (int i = 0; i < changes; ++i) {
            // Any user but the author.
            std::size_t other = static_cast<std::size_t>(random_.next() % (users.size() - 1));
            if (other >= indexOf(users, by)) {
                ++other;
            }
            // Later than the entry before it: the same day within three hours, or a later day.
            const int later = static_cast<int>(random_.between(0, 45));
            day += later;
            second = static_cast<int>(later == 0 ? random_.between(second + 60, second + 3 * 3600)
                                                 : random_.between(7 * 3600, 17 * 3600));
            entry(r, users[other], "modyfikacja", day, second);
        }
    }

    static std::size_t indexOf(const std::vector<long long>& users, long long user) {
        for (std::size_t i = 0; i < users.size(); ++i) {
            if (users[i] == user) {
                return i;
            }
        }
        return 0;
    }

    void entry(const Record& r, long long user, const char* operation, int day, int second) {
        journal_.row(run_.newId(), r.company, user, r.kind, operation, r.id, r.text,
                     moment(day, second));
    }

    Run& run_;
    Random random_;
    BulkInsert journal_;
    long long namesake_ = 0;
    std::map<long long, std::vector<long long>> users_;
    std::vector<Record> records_;
};

}  // namespace

void generateActivityCases(Run& run) {
    ActivityCases(run).write();
}

}  // namespace qv::db::demo
