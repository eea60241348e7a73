// A T-SQL text run on the embedded database with the real schema and a few rows: the statement
// runs or fails with db::Error (a refused construct, a server error such as an overflow or a
// division by zero, a statement cut off by the work budget); it never crashes or throws anything
// else. Each input runs on a fresh copy of the same database, so inputs do not disturb each other.

#include <sqlite3.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/db/connection.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// A few rows of every kind of value the library reads: ids, day numbers, money, texts with
// Polish letters and trailing blanks, NULLs.
constexpr const char* kRows = R"sql(
insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, SYM_WAL) values
  (1, 'Hurtownia Alfa', 'Hurtownia Alfa Sp. z o.o.', '5250000001', 'PLN'),
  (2, 'Żółw  ', null, '', 'EUR');
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, MIEJSCOWOSC,
  LIMIT_KUPIECKI, DOMYSLNY_RABAT, TERMIN_NALEZNOSCI, ID_GRUPY) values
  (1, 1, 'Kowalski', 'Jan Kowalski Handel', '1111111111', 'Warszawa', 1000.5, 5, 14, 1),
  (2, 1, 'Nowak', 'Anna Nowak', null, 'Kraków', 0, null, 30, 2),
  (3, 2, 'ŻABKA ', 'Żabka Polska', '3333333333', 'Poznań', -12.25, 2.5, null, 1);
insert into GRUPA_KONTRAHENTA values (1, 1, 'Podstawowa', 0), (2, 1, 'VIP', 5);
insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, NAZWA, INDEKS_KATALOGOWY, JEDNOSTKA) values
  (1, 1, 'Śruba M6', 'SR-6', 'szt'), (2, 1, 'Gwóźdź 50', 'GW-50', 'kg'),
  (3, 1, 'O''Reilly', null, 'szt');
insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, SYMBOL, NAZWA) values (1, 1, 'MG', 'Magazyn główny');
insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_MAGAZYNU, TYP_DOKUMENTU,
  NUMER, DATA_WYSTAWIENIA, ID_KONTRAHENTA, WARTOSC_NETTO, WARTOSC_BRUTTO) values
  (100, 1, 1, 's', 'FV/1/2024', 81467, 1, 1000, 1230),
  (101, 1, 1, 's', 'FV/2/2024', 81470, 2, 0.01, 0.01),
  (102, 1, 1, 'ks', 'KFV/1/2024', 99999, 1, -100, -123);
insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, NUMER, DATA,
  ID_KONTRAHENTA, ID_DOKUMENTU_HANDLOWEGO) values
  (200, 1, 1, 'WZ/1/2024', 81467, 1, 100);
insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, ID_ARTYKULU,
  LP, ILOSC, CENA_NETTO, WARTOSC_NETTO, KOD_VAT) values
  (1, 200, 1, 1, 10, 2.5, 25, '23'), (2, 200, 2, 2, 0.333, 3, 1, '8'),
  (3, 200, 3, 3, -1, 9223372036854775807, null, null);
insert into UZYTKOWNIK (ID_UZYTKOWNIKA, NAZWA, LOGIN, ID_FIRMY) values (1, 'Admin', 'admin', 1);
insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) values (1, 1, 1), (1, 1, 3);
)sql";

// Virtual-machine steps a statement may take before it is cut off (runaway joins and
// recursive queries end with an error instead of hanging the fuzzer).
constexpr int kProgressStep = 1000;
constexpr int kProgressBudget = 2000;
// Longest text or blob SQLite itself makes.
constexpr int kLengthLimit = 1 << 20;
// Rows read of one statement.
constexpr int kRowLimit = 500;

std::unique_ptr<qv::db::SqliteConnection>& templateDb() {
    static std::unique_ptr<qv::db::SqliteConnection> db;
    return db;
}

int cutOff(void* budget) {
    return --*static_cast<int*>(budget) < 0 ? 1 : 0;
}

std::unique_ptr<qv::db::SqliteConnection> freshCopy() {
    auto db = qv::db::SqliteConnection::open(":memory:");
    sqlite3_backup* backup =
        sqlite3_backup_init(db->handle(), "main", templateDb()->handle(), "main");
    qv::fuzz::check(backup != nullptr, "cannot copy the template database");
    int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    qv::fuzz::check(rc == SQLITE_DONE, "cannot copy the template database");
    sqlite3_limit(db->handle(), SQLITE_LIMIT_LENGTH, kLengthLimit);
    // getdate() reads a fixed moment, so that an input does the same every time it runs.
    db->setClock([] { return std::chrono::system_clock::time_point(std::chrono::hours(480000)); });
    return db;
}

// QV_FUZZ_SHOW=1 prints what each input gave, to check that seeds run as meant.
bool showing() {
    static const bool show = std::getenv("QV_FUZZ_SHOW") != nullptr;
    return show;
}

int readRows(qv::db::Cursor& cursor) {
    int row = 0;
    for (; row < kRowLimit && cursor.next(); ++row) {
        for (int i = 0; i < cursor.columnCount(); ++i) {
            std::string name = cursor.columnName(i);
            std::string text = cursor.text(i);
            qv::fuzz::check(!cursor.isNull(i) || text.empty(), "a NULL reads as text " + text);
        }
    }
    return row;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    templateDb() = qv::db::SqliteConnection::open(":memory:");
    qv::db::applySchema(*templateDb());
    templateDb()->executeNative(kRows);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto db = freshCopy();
    int budget = kProgressBudget;
    sqlite3_progress_handler(db->handle(), kProgressStep, cutOff, &budget);
    try {
        auto cursor = db->run(qv::fuzz::asText(data, size));
        int rows = readRows(*cursor);
        if (showing()) {
            std::fprintf(stderr, "rows: %d\n", rows);
        }
    } catch (const qv::db::Error& e) {
        if (showing()) {
            std::fprintf(stderr, "error: %s\n", e.what());
        }
    }
    return 0;
}
