// The wizard's statement globals and their saving and loading as a catalogue report of kind 3.

#include "wizard/model.h"
#include "platform/runtime/values/text.h"
#include "wizard/texts.h"

#include <cmath>
#include <variant>

#include "platform/db/result_channel.h"
#include "platform/db/sqlite_connection.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"

namespace qv::wizard {
namespace {

using vorrun::sqlText;

// An option of QU1 and its column of PARAMETRY_RAPORTU, in the table's column order.
using ByteOption = std::uint8_t QU1Group::*;
using LongOption = std::int32_t QU1Group::*;
using IdOption = double QU1Group::*;
// Keeps the statement being edited in process-wide globals and moves it to and from the database.
// The table kOptionColumns drives both directions for the options, and kFieldColumns fixes the
// column order for the fields. ZAPISZRAPORT opens a Transaction, lets saveStatement replace the
// stored rows, and commits; failures travel up as exceptions, so the rollback happens before the
// message is shown. ODCZYTRAPORTU goes the other way, resetting Q1 and QU1 before it fills them.
struct TextOption {
    std::string QU1Group::*field;
    std::size_t size;  // characters kept in the column
};
// The kind of member pointer held in option selects the conversion, in optionValue when saving and
// in setOption when loading. A new kind needs a branch in both.
struct Column {
    const char* name;
    std::variant<ByteOption, LongOption, IdOption, TextOption> option;
};

// Each entry is written and read back by the same loops, so a new option needs one row here and a
// column of that name in parametry_raportu. The column may be named differently from the member,
// as TOP_REKORDOW is for TOP.
const Column kOptionColumns[] = {
    {"ZRODLO", TextOption{&QU1Group::ZRODLO, 20}},
    {"USUWAJPUSTENAGLOWKI", &QU1Group::USUWAJPUSTENAGLOWKI},
    {"WYBORKONTR1", &QU1Group::WYBORKONTR1},
    {"WYBORKONTR2", &QU1Group::WYBORKONTR2},
    {"WYBORKONTR3", &QU1Group::WYBORKONTR3},
    {"FILTR0", &QU1Group::FILTR0},
    {"FILTR1", &QU1Group::FILTR1},
    {"FILTR3", &QU1Group::FILTR3},
    {"FILTR4", &QU1Group::FILTR4},
    {"FILTR5", &QU1Group::FILTR5},
    {"FILTR6", &QU1Group::FILTR6},
    {"FILTR7", &QU1Group::FILTR7},
    {"FILTR8", &QU1Group::FILTR8},
    {"FILTR9", &QU1Group::FILTR9},
    {"GRUPUJ1", &QU1Group::GRUPUJ1},
    {"GRUPUJ2", &QU1Group::GRUPUJ2},
    {"GRUPUJ3", &QU1Group::GRUPUJ3},
    {"POMINPOZYCJE3", &QU1Group::POMINPOZYCJE3},
    {"LP1", &QU1Group::LP1},
    {"LP2", &QU1Group::LP2},
    {"LP3", &QU1Group::LP3},
    {"LP4", &QU1Group::LP4},
    {"ZERUJLP2", &QU1Group::ZERUJLP2},
    {"ZERUJLP3", &QU1Group::ZERUJLP3},
    {"ZERUJLP4", &QU1Group::ZERUJLP4},
    {"SZEROKOSCLP", &QU1Group::SZEROKOSCLP},
    {"TOP_REKORDOW", &QU1Group::TOP},
    {"RODZAJRAPORTU", &QU1Group::RODZAJRAPORTU},
    {"ROZMIARNAGLOWKA", &QU1Group::ROZMIARNAGLOWKA},
    {"NAGLOWEKRAPORTU", TextOption{&QU1Group::NAGLOWEKRAPORTU, 200}},
    {"OPISNAGLOWKARAPORTU", TextOption{&QU1Group::OPISNAGLOWKARAPORTU, 1000}},
    {"OPISZAKONCZENIARAPORT", TextOption{&QU1Group::OPISZAKONCZENIARAPORT, 1000}},
    {"NAZWAPLIKU", TextOption{&QU1Group::NAZWAPLIKU, 250}},
    {"EKSPORTUJNAGLOWKI", &QU1Group::EKSPORTUJNAGLOWKI},
    {"STYLRAPORTU", &QU1Group::STYLRAPORTU},
    {"PAGEGR1", &QU1Group::PAGEGR1},
    {"PAGEGR2", &QU1Group::PAGEGR2},
    {"PAGEGR3", &QU1Group::PAGEGR3},
    {"FLAGA1", &QU1Group::FLAGA1},
    {"ID1", &QU1Group::ID1},
    {"ID2", &QU1Group::ID2},
    {"ID3", &QU1Group::ID3},
    {"ZAPYTAJID1", &QU1Group::ZAPYTAJID1},
    {"ZAPYTAJID2", &QU1Group::ZAPYTAJID2},
    {"ZAPYTAJID3", &QU1Group::ZAPYTAJID3},
    {"DRUKUJNAGLOWEK", &QU1Group::DRUKUJNAGLOWEK},
    {"OTWORZPROGRAM", &QU1Group::OTWORZPROGRAM},
};

// insertField lists its values in this order and loadFields reads them by index, from ID_RAPORTU
// at 0 to WYROWNANIE at 15. A column added in the middle shifts the indexes after it.
constexpr const char* kFieldColumns =
    "ID_RAPORTU,KOLEJNOSC,NAZWAPOLA,TABELA,NAZWAPOLA_VIEW,KOD,TYPDANYCH,MASKA,SZEROKOSCKOLUMNY,"
    "TOTAL,SORTOWANIE,FILTR,OR1,OR2,PODLEGA_WARUNKOM,WYROWNANIE";

// Identifiers are held as doubles; going through an integer gives "12" for 12.0, where
// std::to_string on the double would give "12.000000".
std::string whole(double id) {
    return std::to_string(static_cast<long long>(std::trunc(id)));
}

std::string cut(std::string_view text, std::size_t size) {
    return temba::cutString(text, size);
}

// Accepts decimal text and rounds to the nearest whole number, so "2.6" gives 3. Empty text and
// text that does not start with a number give 0.
long long number(const std::string& text) {
    return text.empty() ? 0 : std::llround(std::strtod(text.c_str(), nullptr));
}

// A failed statement ends the save: the caller rolls back.
struct SaveFailure {
    std::string text;
};

// The statement is closed before the result is tested, so the failing path closes it as well.
// Throwing here lets saveStatement run its steps in a row without checking each one.
void run(const std::string& sql) {
    const bool ok = vorrun::EXECSQL(sql);
    vorrun::CLOSESQL();
    if (!ok) {
        throw SaveFailure{vorrun::FILEERRORMSG()};
    }
}

// A result without rows gives an empty string, which number() turns into 0. Database errors become
// SaveFailure, the same type that run throws.
std::string firstValue(const std::string& sql) {
    try {
        auto cursor = db::currentConnection()->run(sql);
        return cursor->next() ? cursor->text(0) : std::string();
    } catch (const db::Error& error) {
        throw SaveFailure{error.what()};
    }
}

// The save's transaction: a savepoint of the embedded database, the server's own transaction
// otherwise. Rolled back unless committed.
class Transaction {
  public:
    // The cast gives null for any connection other than the embedded one, and that null selects
    // the server's statements from here on. The savepoint, unlike a plain begin, also works when
    // SQLite already has a transaction open.
    explicit Transaction(db::Connection& db)
        : db_(db), embedded_(dynamic_cast<db::SqliteConnection*>(&db)) {
        if (embedded_ != nullptr) {
            embedded_->executeNative("savepoint wizard_save");
        } else {
            db_.execute("begin transaction");
        }
    }
    ~Transaction() {
        if (open_) {
            try {
                if (embedded_ != nullptr) {
                    // Rolling back to a savepoint undoes the work but leaves the savepoint in
                    // place, so it has to be released too.
                    embedded_->executeNative("rollback to wizard_save; release wizard_save");
                } else {
                    db_.execute("rollback transaction");
                }
            } catch (const db::Error&) {
                // The connection ends the transaction when it goes.
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit() {
        if (embedded_ != nullptr) {
            embedded_->executeNative("release wizard_save");
        } else {
            db_.execute("commit transaction");
        }
        // Reached only when the commit did not throw; after a failed commit the destructor still
        // rolls back.
        open_ = false;
    }

  private:
    db::Connection& db_;
    db::SqliteConnection* embedded_;
    bool open_ = true;
};

// The catalogue row and its place in the wizard's launch context.
void createReport(temba::RAPORT& raport) {
    // One above the highest number in use, and 1 for an empty table. It is read inside the save's
    // transaction, together with the insert that uses it.
    const long long id = number(firstValue("select isnull(max(id_raportu),0)+1 from raport"));
    const auto user = static_cast<long long>(std::trunc(temba::glo().ID_UZYTKOWNIKA));
    // Changes the shared record before the rows are known to be stored; ZAPISZRAPORT puts the old
    // contents back if a later step fails.
    raport.ID_RAPORTU = static_cast<double>(id);
    raport.CRYSTAL = 3;
    raport.OPIS = "Generator_" + std::to_string(id);
    run("insert into raport (id_raportu, nazwa, opis, crystal, id_uzytkownika) values (" +
        std::to_string(id) + "," + sqlText(raport.NAZWA.str()) + "," + sqlText(raport.OPIS) +
        ",3," + std::to_string(user) + ")");
    // Places the report behind the last entry of the wizard's menu: with 7 as the highest position
    // it gets 8.
    const long long order =
        number(firstValue("select max(kolejnosc)+1 from inter_raportmenu where id_menu='" +
                          std::string(kWizardMenu) + "'"));
    run("insert into inter_raportmenu (id_menu, id_raportu, kolejnosc, aktywny) values (" +
        sqlText(kWizardMenu) + "," + std::to_string(id) + "," + std::to_string(order) + ",1)");
}

std::string optionValue(const Column& column) {
    const QU1Group& q = QU1();
    return std::visit(
        [&](const auto& option) -> std::string {
            using T = std::decay_t<decltype(option)>;
            if constexpr (std::is_same_v<T, TextOption>) {
                // The text is cut before it is made into an SQL literal. The limit thus counts
                // characters of the value, and the cut cannot fall inside the literal's quoting.
                return sqlText(cut(q.*(option.field), option.size));
            } else if constexpr (std::is_same_v<T, IdOption>) {
                return whole(q.*option);
            } else {
                return std::to_string(static_cast<long long>(q.*option));
            }
        },
        column.option);
}

// Names and values grow in the same pass, so they stay paired however the table is ordered.
// Options still at their defaults are written as well.
void insertOptions(const std::string& id) {
    std::string names = "ID_RAPORTU";
    std::string values = id;
    for (const Column& column : kOptionColumns) {
        names.append(",").append(column.name);
        values.append(",").append(optionValue(column));
    }
    run("insert into parametry_raportu (" + names + ") values (" + values + ")");
}

// The position comes from the caller and not from the entry's own KOLEJNOSC. Texts are cut to a
// fixed length for each column before quoting.
void insertField(const std::string& id, std::size_t position, const Q1Entry& f) {
    run(std::string("insert into definicja_pola_kreatora (") + kFieldColumns + ") values (" + id +
        "," + std::to_string(position) + "," + sqlText(cut(f.NAZWAPOLA, 100)) + "," +
        sqlText(cut(f.TABELA, 50)) + "," + sqlText(cut(f.NAZWAPOLA_VIEW, 200)) + "," +
        sqlText(cut(f.KOD, 50)) + "," + sqlText(cut(f.TYPDANYCH, 20)) + "," +
        sqlText(cut(f.MASKA, 20)) + "," + std::to_string(f.SZEROKOSCKOLUMNY) + "," +
        std::to_string(f.TOTAL) + "," + std::to_string(f.SORTOWANIE) + "," +
        sqlText(cut(f.FILTR, 100)) + "," + sqlText(cut(f.OR1, 100)) + "," +
        sqlText(cut(f.OR2, 100)) + "," + std::to_string(f.PODLEGA_WARUNKOM) + "," +
        std::to_string(f.WYROWNANIE) + ")");
}

void saveStatement(std::uint8_t mode) {
    temba::RAPORT& raport = temba::raport();
    if (mode == 1) {
        // Only mode 1 assigns a new number. In the other modes the record must already carry the
        // ID_RAPORTU of the report to overwrite.
        createReport(raport);
    }
    const std::string id = whole(raport.ID_RAPORTU);
    // Old rows go first so that a repeated save replaces the statement instead of adding a second
    // one. This matters for new reports too: once the highest report is deleted its number can be
    // given out again, and rows left under it would be mixed in.
    run("delete from parametry_raportu where id_raportu=" + id);
    run("delete from definicja_pola_kreatora where id_raportu=" + id);
    insertOptions(id);
    for (std::size_t i = 0; i < Q1().size(); ++i) {
        // Stored positions are 1, 2, 3 and so on in queue order, so reordering Q1 is enough to
        // reorder the saved columns.
        insertField(id, i + 1, Q1()[i]);
    }
}

bool nameRefused(const std::string& name) {
    if (name.empty()) {
        vorrun::MSG_OSTRZEZENIE("Proszę wprowadzić nazwę raportu!");
        return true;
    }
    if (vorrun::FUNCSQL("select 1 from raport where nazwa=" + sqlText(name)) == "1") {
        vorrun::MSG_OSTRZEZENIE(
            "Raport o podanej nazwie już istnieje. Proszę zmienić nazwę raportu!");
        return true;
    }
    return false;
}

// Counterpart of optionValue: turns a column's text back into the type of the member it belongs
// to.
void setOption(const Column& column, const std::string& text) {
    QU1Group& q = QU1();
    std::visit(
        [&](const auto& option) {
            using T = std::decay_t<decltype(option)>;
            if constexpr (std::is_same_v<T, TextOption>) {
                // NAZWAPLIKU may hold 261 characters in memory, more than the 250 that its column
                // keeps on saving; other texts use the column's size.
                q.*(option.field) =
                    cut(text, option.field == &QU1Group::NAZWAPLIKU ? 261 : option.size);
            } else if constexpr (std::is_same_v<T, IdOption>) {
                q.*option = static_cast<double>(number(text));
            } else if constexpr (std::is_same_v<T, ByteOption>) {
                // Keeps the low byte only: 257 becomes 1 and -1 becomes 255.
                q.*option = static_cast<std::uint8_t>(number(text) & 0xFF);
            } else {
                q.*option = static_cast<std::int32_t>(number(text));
            }
        },
        column.option);
}

void loadOptions(db::Connection& db, const std::string& id) {
    std::string names;
    for (const Column& column : kOptionColumns) {
        names.append(names.empty() ? "" : ",").append(column.name);
    }
    auto cursor = db.run("select " + names + " from parametry_raportu where id_raportu=" + id);
    // Without a stored row the options stay as the caller left them, which for ODCZYTRAPORTU means
    // a fresh QU1Group.
    if (!cursor->next()) {
        return;
    }
    for (std::size_t i = 0; i < std::size(kOptionColumns); ++i) {
        // The select list was built from the same table, so the position in the table is also the
        // cursor's column index.
        setOption(kOptionColumns[i], cursor->text(static_cast<int>(i)));
    }
}

// Appends to Q1 without clearing it, which is the caller's task. Sorting by kolejnosc brings back
// the queue order that saveStatement numbered.
void loadFields(db::Connection& db, const std::string& id) {
    auto cursor = db.run(std::string("select ") + kFieldColumns +
                         " from definicja_pola_kreatora where id_raportu=" + id +
                         " order by id_raportu, kolejnosc");
    while (cursor->next()) {
        Q1Entry f;
        f.KOLEJNOSC = static_cast<std::int32_t>(number(cursor->text(1)));
        f.NAZWAPOLA = cursor->text(2);
        f.TABELA = cursor->text(3);
        f.NAZWAPOLA_VIEW = cursor->text(4);
        f.KOD = cursor->text(5);
        f.TYPDANYCH = cursor->text(6);
        f.MASKA = cursor->text(7);
        f.SZEROKOSCKOLUMNY = static_cast<std::int32_t>(number(cursor->text(8)));
        f.TOTAL = static_cast<std::uint8_t>(number(cursor->text(9)));
        f.SORTOWANIE = static_cast<std::uint8_t>(number(cursor->text(10)));
        f.FILTR = cursor->text(11);
        f.OR1 = cursor->text(12);
        f.OR2 = cursor->text(13);
        f.PODLEGA_WARUNKOM = static_cast<std::uint8_t>(number(cursor->text(14)));
        f.WYROWNANIE = static_cast<std::uint8_t>(number(cursor->text(15)));
        Q1().push_back(std::move(f));
    }
}

}  // namespace

// Created on the first call and shared by all callers through the reference. Adding entries may
// move the vector's storage, so references to single entries should not be kept across a
// push_back.
std::vector<Q1Entry>& Q1() {
    static std::vector<Q1Entry> queue;
    return queue;
}

QU1Group& QU1() {
    static QU1Group group;
    return group;
}

std::vector<LisRow>& LIS() {
    static std::vector<LisRow> queue;
    return queue;
}

// Column 25 takes up to 29 characters, every other column up to 49.
std::string listColumnText(std::string_view text, std::size_t column) {
    return temba::cutString(text, column == 25 ? 29 : 49);
}

std::uint8_t ZAPISZRAPORT(std::uint8_t mode) {
    temba::RAPORT& raport = temba::raport();
    // Only a new report has its name checked; on saving again, the query would find the report's
    // own row and refuse it. The refusal comes before the transaction is opened.
    if (mode == 1 && nameRefused(clipped(raport.NAZWA.str()))) {
        return 0;
    }
    // createReport overwrites the number, kind and description in the shared record, so a copy is
    // kept for the failing path.
    const temba::RAPORT before = raport;
    std::string failure;
    try {
        // Declared inside the try block so that its destructor has rolled back before a handler
        // runs. The warning further down therefore appears with no transaction of this save left
        // open.
        Transaction transaction(*db::currentConnection());
        saveStatement(mode);
        transaction.commit();
        return 1;
    } catch (const SaveFailure& failed) {
        failure = failed.text;
    } catch (const db::Error& error) {
        failure = error.what();
    }
    // Undoes the number given to a report that was not stored; otherwise the record would point to
    // a row that does not exist.
    raport = before;
    vorrun::MSG_OSTRZEZENIE(failure);
    return 0;
}

// The reset comes first because loadOptions may find nothing and loadFields only appends. A report
// number without stored rows thus leaves an empty Q1 and default options.
void ODCZYTRAPORTU(std::int32_t reportId) {
    db::Connection& db = *db::currentConnection();
    Q1().clear();
    QU1() = QU1Group{};
    const std::string id = std::to_string(reportId);
    loadOptions(db, id);
    QU1Group& q = QU1();
    // Has to follow loadOptions, which fills both the flag and the identifier. With the flag at 1
    // the stored identifier is dropped, so a saved 15 arrives as 0; with any other value it is
    // kept.
    if (q.ZAPYTAJID1 == 1) {
        q.ID1 = 0;
    }
    if (q.ZAPYTAJID2 == 1) {
        q.ID2 = 0;
    }
    if (q.ZAPYTAJID3 == 1) {
        q.ID3 = 0;
    }
    loadFields(db, id);
}

}  // namespace qv::wizard
