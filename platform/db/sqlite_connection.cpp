/*
 * Runs statements written for the server on an SQLite file. A text is first rewritten into
 * SQLite's own SQL, with the result cached per connection, and then either calls a registered
 * routine as a procedure or is prepared and read through a cursor. Routines in turn come back with
 * native SQL by runPrepared, which keeps prepared statements and lends each to one cursor at a
 * time. Before a text is rewritten or a kept statement is taken, the routine registry is compared
 * with what is bound here, and a change empties the cache and drops idle kept statements. Locks
 * are taken in one order: connection, then state, then kept statements.
 */
#include "platform/db/sqlite_connection.h"

#include <sqlite3.h>

#include <cctype>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/db/collation.h"
#include "platform/db/server_routines.h"
#include "platform/db/sqlite_cursor.h"
#include "platform/db/sqlite_routines.h"
#include "platform/db/tsql_rewriter.h"

namespace qv::db {
namespace {

constexpr const char* kOneStatement =
    "A cursor runs one statement: the text holds more than one, nothing of it was run.";

// Rewrites kept per connection; past this many the cache starts afresh, so that texts
// with ever new literals cannot grow it without end.
constexpr std::size_t kCacheLimit = 4096;

// Lengths are in bytes and the texts need not end in a zero, so the views are built from pointer
// and length. SQLite keeps indexes sorted by this result, so a change in how compareText orders
// two texts makes existing indexes that use this collation invalid until they are rebuilt.
int collate(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return compareText(std::string_view(static_cast<const char*>(a), lengthA),
                       std::string_view(static_cast<const char*>(b), lengthB));
}

// Refuses ATTACH and DETACH: the connection sees its own file only.
int authorize(void*, int action, const char*, const char*, const char*, const char*) {
    // SQLite asks this while it prepares a statement, so a refused one fails in prepareOne and
    // none of it runs.
    if (action == SQLITE_ATTACH || action == SQLITE_DETACH) {
        return SQLITE_DENY;
    }
    return SQLITE_OK;
}

// Must follow the failing call directly: sqlite3_errmsg describes the latest call on the
// connection, and another call in between would replace the text.
void check(sqlite3* db, int rc) {
    if (rc != SQLITE_OK) {
        throw Error(rc, sqlite3_errmsg(db));
    }
}

// Prepares the first statement of text; an empty statement (only blanks or comments)
// gives a null statement. text loses what was read.
StatementPtr prepareOne(sqlite3* db, std::string_view& text) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db, text.data(), static_cast<int>(text.size()), &raw, &tail);
    StatementPtr stmt(raw);
    check(db, rc);
    // The tail points just past the statement read, so a caller can call again with the same view
    // to get the next one. From "select 1; select 2" the view is left with " select 2". On an
    // error the check above throws first and the view stays unchanged.
    text.remove_prefix(static_cast<std::size_t>(tail - text.data()));
    return stmt;
}

// Rows on the way are discarded. The statement is neither reset nor finalized here, so that is
// left to its owner.
void stepToEnd(sqlite3* db, sqlite3_stmt* stmt) {
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        throw Error(rc, sqlite3_errmsg(db));
    }
}

// Semicolons count as blanks, so "select 1; ;" is still one statement. A comment does not, so a
// text that ends in one is prepared once more and yields a null statement.
bool onlyBlanks(std::string_view text) {
    return text.find_first_not_of(" \t\r\n;") == std::string_view::npos;
}

// Keeps the type SQLite reports for the value in this row, which is how procedure arguments arrive
// as whole numbers, reals, texts or NULL.
Value columnValue(sqlite3_stmt* stmt, int index) {
    switch (sqlite3_column_type(stmt, index)) {
        case SQLITE_NULL:
            return std::monostate{};
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_column_int64(stmt, index));
        case SQLITE_FLOAT:
            return sqlite3_column_double(stmt, index);
        default: {
            // The text is asked for before its byte count, because the conversion to UTF-8 can
            // change the size. Using the count also preserves zero bytes inside the value.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
            return std::string(text != nullptr ? text : "",
                               static_cast<std::size_t>(sqlite3_column_bytes(stmt, index)));
        }
    }
}

// The rows a procedure gave back.
class ResultSetCursor : public Cursor {
  public:
    explicit ResultSetCursor(ResultSet result) : result_(std::move(result)) {}
    // The first call only sets started_ and stays on row 0; later calls advance. With two rows the
    // calls give true, true, false, and row_ then rests at 2, so further calls keep returning
    // false.
    bool next() override {
        if (row_ < result_.rows.size() && started_) {
            ++row_;
        }
        started_ = true;
        return row_ < result_.rows.size();
    }
    // A procedure may return rows without naming its columns; the width of the first row is used
    // then, and columnName gives an empty text.
    int columnCount() const override {
        std::size_t count = result_.columns.size();
        if (count == 0 && !result_.rows.empty()) {
            count = result_.rows.front().size();
        }
        return static_cast<int>(count);
    }
    std::string columnName(int index) const override {
        return index >= 0 && static_cast<std::size_t>(index) < result_.columns.size()
                   ? result_.columns[index]
                   : "";
    }
    std::string text(int index) const override { return toText(value(index)); }
    bool isNull(int index) const override { return qv::db::isNull(value(index)); }

  private:
    // Before the first next, past the last row, or outside a short row the value is NULL, so text
    // and isNull need no checks of their own.
    Value value(int index) const {
        if (!started_ || row_ >= result_.rows.size() || index < 0) {
            return {};
        }
        const auto& row = result_.rows[row_];
        return static_cast<std::size_t>(index) < row.size() ? row[index] : Value{};
    }
    ResultSet result_;
    std::size_t row_ = 0;
    bool started_ = false;
};

// With is_transparent here and std::equal_to<> in the maps, a std::string_view is looked up
// without first building a std::string.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

// Statements kept for runPrepared, by their text. Shared with the cursors that read them, so
// that a cursor may end after its connection.
struct KeptStatements {
    struct Entry {
        StatementPtr stmt;
        bool inUse = false;
    };
    // Texts kept at most; routines use a few fixed texts, so this is only a guard.
    static constexpr std::size_t kLimit = 256;

    std::mutex mutex;
    // Cursors hold pointers to entries. An unordered_map keeps its elements in place when it
    // grows, and dropIdle spares entries in use, so such a pointer stays valid until giveBack.
    std::unordered_map<std::string, Entry, TextHash, std::equal_to<>> entries;

    // The kept statement of a text, marked in use; nullptr when it is in use already.
    Entry* take(sqlite3* db, std::string_view sql) {
        std::lock_guard lock(mutex);
        auto it = entries.find(sql);
        if (it == entries.end()) {
            // The limit is looked at only when a new text arrives. Entries in use survive the
            // drop, so the map can exceed the limit while that many cursors are open.
            if (entries.size() >= kLimit) {
                dropIdle();
            }
            std::string_view text = sql;
            StatementPtr stmt = prepareOne(db, text);
            // Refused before it is stored, so a kept text is known to hold exactly one statement.
            if (!stmt || !onlyBlanks(text)) {
                throw Error(SQLITE_MISUSE, kOneStatement);
            }
            it = entries.emplace(std::string(sql), Entry{std::move(stmt)}).first;
        }
        if (it->second.inUse) {
            return nullptr;
        }
        it->second.inUse = true;
        return &it->second;
    }

    // The reset ends the statement's read, which could otherwise hold its lock on the file. A
    // reset leaves bound values in place, so they are cleared separately. The caller holds the
    // connection lock.
    void giveBack(Entry& entry) {
        std::lock_guard lock(mutex);
        sqlite3_reset(entry.stmt.get());
        sqlite3_clear_bindings(entry.stmt.get());
        entry.inUse = false;
    }

    // Forgets the statements nobody reads (the others stay until their cursors end).
    void dropIdle() {
        // Does not lock by itself: take and registerNewRoutines already hold the mutex, and
        // std::mutex cannot be locked twice by one thread.
        std::erase_if(entries, [](const auto& item) { return !item.second.inUse; });
    }
};

void bindValues(sqlite3* db, sqlite3_stmt* stmt, const std::vector<Value>& values) {
    // The count is the highest parameter number, so a ?1 used twice still needs one value. Without
    // this check a missing value would silently be read as NULL.
    if (sqlite3_bind_parameter_count(stmt) != static_cast<int>(values.size())) {
        throw Error(SQLITE_RANGE, "statement takes " +
                                      std::to_string(sqlite3_bind_parameter_count(stmt)) +
                                      " values, " + std::to_string(values.size()) + " given");
    }
    for (std::size_t k = 0; k < values.size(); ++k) {
        // SQLite numbers parameters from 1, so values[0] goes to ?1.
        const int at = static_cast<int>(k) + 1;
        const Value& value = values[k];
        int rc = SQLITE_OK;
        if (const auto* i = std::get_if<std::int64_t>(&value)) {
            rc = sqlite3_bind_int64(stmt, at, *i);
        } else if (const auto* d = std::get_if<double>(&value)) {
            rc = sqlite3_bind_double(stmt, at, *d);
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            // SQLITE_TRANSIENT makes SQLite copy the text. The vector belongs to the caller and
            // may be gone by the time the cursor steps through the rows.
            rc = sqlite3_bind_text(stmt, at, text->data(), static_cast<int>(text->size()),
                                   SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_null(stmt, at);
        }
        check(db, rc);
    }
}

// Reads a kept statement and gives it back, reset, when it ends; or reads a statement of its
// own when the kept one was busy.
class KeptCursor : public Cursor {
  public:
    using Kept = KeptStatements;
    // Exactly one of entry and own supplies the statement. stmt_ is declared after own_, so it is
    // initialized from the member and not from the parameter already moved away.
    KeptCursor(sqlite3* db, std::shared_ptr<Kept> kept, Kept::Entry* entry, StatementPtr own)
        : db_(db),
          kept_(std::move(kept)),
          entry_(entry),
          own_(std::move(own)),
          stmt_(entry != nullptr ? entry->stmt.get() : own_.get()) {}
    KeptCursor(const KeptCursor&) = delete;
    KeptCursor& operator=(const KeptCursor&) = delete;
    // The connection lock comes before the mutex inside giveBack, the same order as in
    // runPrepared; the reverse could deadlock two threads. db_ stays usable after the connection
    // object ends, because kept_ still holds unfinalized statements and SQLite delays the real
    // close for them.
    ~KeptCursor() override {
        if (entry_ != nullptr) {
            ConnectionLock lock(db_);
            kept_->giveBack(*entry_);
        }
    }

    sqlite3_stmt* statement() const { return stmt_; }
    // For a statement that has already run to its end: next then returns false instead of stepping
    // it, which would carry out the change a second time.
    void finish() { done_ = true; }

    bool next() override {
        if (done_) {
            return false;
        }
        ConnectionLock lock(db_);
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            return true;
        }
        // Remembered for both the end and an error, since sqlite3_step on a finished statement
        // starts it over and would return the rows again.
        done_ = true;
        if (rc == SQLITE_DONE) {
            return false;
        }
        throw Error(rc, sqlite3_errmsg(db_));
    }
    int columnCount() const override { return sqlite3_column_count(stmt_); }
    std::string columnName(int index) const override {
        const char* name = sqlite3_column_name(stmt_, index);
        return name != nullptr ? name : "";
    }
    std::string text(int index) const override {
        std::string out;
        textInto(index, out);
        return out;
    }
    void textInto(int index, std::string& out) const override {
        if (done_ || index < 0 || index >= columnCount()) {
            out.clear();
            return;
        }
        columnText(stmt_, index, out);
    }
    bool isNull(int index) const override {
        if (done_ || index < 0 || index >= columnCount()) {
            return true;
        }
        return sqlite3_column_type(stmt_, index) == SQLITE_NULL;
    }

  private:
    sqlite3* db_;
    std::shared_ptr<Kept> kept_;
    Kept::Entry* entry_;
    StatementPtr own_;
    sqlite3_stmt* stmt_;
    bool done_ = false;
};

}  // namespace

struct SqliteConnection::State {
    // Guards the cache and the bindings: threads may share the connection (SQLite
    // itself is opened serialized).
    std::mutex mutex;
    Clock clock;
    // Starts at the largest value so that the first comparison with the registry's counter differs
    // and the routines get bound.
    std::uint64_t routinesGeneration = ~std::uint64_t{0};
    // Keyed by the routine's name in lower case. Bindings live on the heap because SQLite may hold
    // on to them while the map changes.
    std::map<std::string, std::unique_ptr<RoutineBinding>> bindings;
    // Nothing is removed from here before the connection ends.
    std::vector<std::unique_ptr<RoutineBinding>> retired;
    std::unordered_map<std::string, std::shared_ptr<const RewrittenStatement>, TextHash,
                       std::equal_to<>>
        cache;
    // Shared with the cursors of runPrepared, which may outlive this state.
    std::shared_ptr<KeptStatements> kept = std::make_shared<KeptStatements>();
};

std::unique_ptr<SqliteConnection> SqliteConnection::open(const std::string& path) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             nullptr);
    // Takes the handle before the result is checked: SQLite usually gives one even when opening
    // fails, and the destructor then closes it. The same holds if a later step here throws.
    std::unique_ptr<SqliteConnection> connection(new SqliteConnection(raw));
    if (rc != SQLITE_OK) {
        throw Error(rc, raw != nullptr ? sqlite3_errmsg(raw) : "cannot open " + path);
    }
    sqlite3* db = connection->db_;
    check(db, sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr));
    // A "quoted" word is always a name, never a string that happens to match nothing.
    check(db, sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr));
    // Together with the setting above, a misspelled "column" is an error instead of a text
    // compared with everything.
    check(db, sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr));
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    check(db, sqlite3_set_authorizer(db, authorize, nullptr));
    check(db, sqlite3_create_collation(db, kTextCollation, SQLITE_UTF8, nullptr, collate));
    // Passes the address of the clock inside state_; setClock assigns to that same object, so the
    // address stays good.
    registerTsqlFunctions(db, &connection->state_->clock);
    // Waits up to 5000 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db, 5000);
    // The file is read, not mapped: mapped, every page a scan touched stayed resident in each
    // connection (a report over a 2 GB database showed 1.4 GB), and the large scans were no
    // faster for it.
    registerServerRoutines();
    // Needs the registry filled by the call above, or the server routines would be unknown until
    // the next check.
    connection->registerNewRoutines();
    return connection;
}

SqliteConnection::SqliteConnection(sqlite3* db) : db_(db), state_(std::make_unique<State>()) {}

SqliteConnection::~SqliteConnection() {
    // The kept statements in state_ are finalized only after this body, and cursors may still hold
    // theirs. sqlite3_close_v2 accepts that and frees the handle with the last statement, where
    // sqlite3_close would refuse.
    sqlite3_close_v2(db_);
}

std::unique_ptr<Connection> SqliteConnection::beside() {
    // Inside a transaction a second connection would not see the changes not yet committed, so
    // none is given.
    if (sqlite3_get_autocommit(db_) == 0) {
        return nullptr;
    }
    const char* file = sqlite3_db_filename(db_, "main");
    // A database in memory or a temporary one has no file name, and opening again would give a
    // different, empty database.
    if (file == nullptr || *file == '\0') {
        return nullptr;
    }
    std::unique_ptr<SqliteConnection> other = open(file);
    other->setClock(state_->clock);
    return other;
}

// Runs the statement on a second connection in its own thread. An empty future (valid() is false)
// means that there is no such connection and the caller must run the statement itself. The thread
// owns the connection, and a std::exception raised there comes back as ok = false with its text,
// not through the future.
std::future<RowsBeside> startBeside(Connection& connection, std::string sql) {
    std::unique_ptr<Connection> other;
    try {
        other = connection.beside();
    } catch (const Error&) {
        // A second connection that cannot be opened leaves the statement to the caller.
    }
    if (!other) {
        return {};
    }
    return std::async(std::launch::async, [other = std::move(other), sql = std::move(sql)] {
        RowsBeside result;
        try {
            auto cursor = other->run(sql);
            while (cursor->next()) {
                std::vector<std::string> row;
                for (int i = 0; i < cursor->columnCount(); ++i) {
                    row.push_back(cursor->text(i));
                }
                result.rows.push_back(std::move(row));
            }
        } catch (const std::exception& error) {
            result.ok = false;
            result.error = error.what();
        }
        return result;
    });
}

void SqliteConnection::setClock(Clock clock) {
    state_->clock = std::move(clock);
}

void SqliteConnection::registerNewRoutines() {
    ConnectionLock connectionLock(db_);
    std::lock_guard lock(state_->mutex);
    // Read before the list of routines: one registered in between leaves an older number stored,
    // and the next call looks again.
    std::uint64_t generation = routines().generation();
    if (generation == state_->routinesGeneration) {
        return;
    }
    bool allBound = true;
    for (const auto& routine : routines().all()) {
        // SQLite ignores case in function names, so names that differ only in case share one slot.
        std::string key = routine->name;
        for (char& c : key) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        auto& binding = state_->bindings[key];
        if (binding && binding->routine == routine) {
            continue;
        }
        auto fresh = std::make_unique<RoutineBinding>(RoutineBinding{routine, this});
        if (!bindRoutine(db_, *fresh)) {
            // A running statement uses the old one (SQLite refuses the change): try again
            // on the next statement.
            allBound = false;
            continue;
        }
        if (binding) {
            // SQLite may still hold the replaced one until its statements end.
            state_->retired.push_back(std::move(binding));
        }
        binding = std::move(fresh);
    }
    {
        // Kept statements may name the routines replaced.
        std::lock_guard keptLock(state_->kept->mutex);
        state_->kept->dropIdle();
    }
    if (!allBound) {
        // Rewritten texts depend on which routines exist, so they go even after a partial change.
        // The generation is not stored, which makes the next call try the remaining routines
        // again.
        state_->cache.clear();
        return;
    }
    state_->routinesGeneration = generation;
    state_->cache.clear();
}

// The result is shared, so a caller keeps its statement even if a procedure it calls leads to the
// cache being cleared. The connection lock is taken again by callers that already hold it, so it
// has to be re-entrant.
std::shared_ptr<const RewrittenStatement> SqliteConnection::rewritten(std::string_view sql) {
    ConnectionLock connectionLock(db_);
    registerNewRoutines();
    auto& cache = state_->cache;
    {
        std::lock_guard lock(state_->mutex);
        if (auto it = cache.find(sql); it != cache.end()) {
            return it->second;
        }
    }
    // Tells the rewriter whether a name is a registered routine and of which kind; this is why a
    // cached text is valid for one state of the registry only.
    RoutineLookup lookup = [](std::string_view name) -> std::optional<RoutineKind> {
        auto routine = routines().find(name);
        if (!routine) {
            return std::nullopt;
        }
        return routine->kind;
    };
    auto statement = std::make_shared<const RewrittenStatement>(rewriteTsql(sql, lookup));
    std::lock_guard lock(state_->mutex);
    if (cache.size() >= kCacheLimit) {
        cache.clear();
    }
    cache.emplace(std::string(sql), statement);
    return statement;
}

// Shows what a text becomes without running it; a procedure "p" with arguments gives "procedure p:
// " and the statement that computes them.
std::string SqliteConnection::rewrite(std::string_view sql) {
    auto statement = rewritten(sql);
    if (statement->isProcedure()) {
        return "procedure " + statement->procedure + (statement->sql.empty() ? "" : ": ") +
               statement->sql;
    }
    return statement->sql;
}

// The rewritten text of a call is a select whose single row holds the arguments, one per column;
// it is empty for a call without arguments. The procedure runs to its end here, and the cursor
// reads the rows it returned from memory.
std::unique_ptr<Cursor> SqliteConnection::callProcedure(const RewrittenStatement& statement) {
    auto routine = routines().find(statement.procedure);
    if (!routine || routine->kind != RoutineKind::Procedure) {
        throw Error(SQLITE_ERROR, "unknown procedure '" + statement.procedure + "'");
    }
    std::vector<Value> arguments;
    if (!statement.sql.empty()) {
        std::string_view text = statement.sql;
        // Lives in this block only, so the read is closed before the procedure starts its own
        // changes.
        StatementPtr stmt = prepareOne(db_, text);
        int rc = sqlite3_step(stmt.get());
        if (rc != SQLITE_ROW) {
            throw Error(rc, sqlite3_errmsg(db_));
        }
        for (int k = 0; k < sqlite3_column_count(stmt.get()); ++k) {
            arguments.push_back(columnValue(stmt.get(), k));
        }
    }
    try {
        return std::make_unique<ResultSetCursor>(routine->table(*this, arguments));
    } catch (const Error&) {
        // An Error keeps its code. Any other exception, such as the std::runtime_error of
        // intArgument, is turned into an Error with the same text, so callers handle one type.
        throw;
    } catch (const std::exception& e) {
        throw Error(SQLITE_ERROR, e.what());
    }
}

std::unique_ptr<Cursor> SqliteConnection::runNative(std::string_view sql) {
    // One statement, refused whole before anything of it runs when the text holds more: a
    // list's condition pasted into a report's statement must not bring a statement of its own.
    std::string_view rest = sql;
    StatementPtr stmt = prepareOne(db_, rest);
    if (!stmt) {
        throw Error(SQLITE_MISUSE, "empty statement");
    }
    if (!onlyBlanks(rest)) {
        throw Error(SQLITE_MISUSE, kOneStatement);
    }
    if (sqlite3_column_count(stmt.get()) == 0) {
        // A statement without rows (insert, update, delete) is the caller's plain change: it is
        // carried out now, as a server does, not when somebody first asks its cursor for a row.
        stepToEnd(db_, stmt.get());
        return std::make_unique<SqliteCursor>(db_, std::move(stmt), true);
    }
    // Catches statements that both write and return rows, such as an insert with a returning
    // clause; those without rows were carried out above.
    if (sqlite3_stmt_readonly(stmt.get()) == 0) {
        // Rows are read, never written on the way.
        throw Error(SQLITE_READONLY,
                    "A cursor only reads: the statement would change the database.");
    }
    return std::make_unique<SqliteCursor>(db_, std::move(stmt));
}

std::unique_ptr<Cursor> SqliteConnection::run(std::string_view sql) {
    ConnectionLock lock(db_);
    auto statement = rewritten(sql);
    if (statement->isProcedure()) {
        return callProcedure(*statement);
    }
    if (statement->statements > 1) {
        throw Error(SQLITE_MISUSE, kOneStatement);
    }
    return runNative(statement->sql);
}

// Accepts several statements, unlike run. Each is prepared after the one before it has run, so in
// "create table t(a); insert into t values(1); select a from t" the insert finds the table, and
// the cursor reads the select. No transaction is opened here: if a later statement fails, earlier
// changes stay unless the caller has one open.
std::unique_ptr<Cursor> SqliteConnection::runBatch(std::string_view sql) {
    ConnectionLock lock(db_);
    auto statement = rewritten(sql);
    if (statement->isProcedure()) {
        return callProcedure(*statement);
    }
    // Every statement but the last runs to its end; the cursor reads the last one.
    std::string_view rest = statement->sql;
    StatementPtr stmt = prepareOne(db_, rest);
    while (!onlyBlanks(rest)) {
        if (stmt) {
            stepToEnd(db_, stmt.get());
        }
        stmt = prepareOne(db_, rest);
    }
    if (!stmt) {
        throw Error(SQLITE_MISUSE, "empty statement");
    }
    const bool rows = sqlite3_column_count(stmt.get()) != 0;
    if (!rows) {
        stepToEnd(db_, stmt.get());
    }
    return std::make_unique<SqliteCursor>(db_, std::move(stmt), !rows);
}

// Returns the number of changed rows, added up over the statements of the text.
long long SqliteConnection::execute(std::string_view sql) {
    ConnectionLock lock(db_);
    auto statement = rewritten(sql);
    if (statement->isProcedure()) {
        // A procedure may run many statements, so its changes are the difference of the
        // connection's running total: 10 before and 14 after give 4.
        sqlite3_int64 before = sqlite3_total_changes64(db_);
        auto cursor = callProcedure(*statement);
        return static_cast<long long>(sqlite3_total_changes64(db_) - before);
    }
    std::string_view rest = statement->sql;
    long long changed = 0;
    while (!onlyBlanks(rest)) {
        StatementPtr stmt = prepareOne(db_, rest);
        if (stmt) {
            stepToEnd(db_, stmt.get());
            // sqlite3_changes keeps the count of the last write, so a select after an update of 3
            // rows would add the 3 again.
            if (sqlite3_stmt_readonly(stmt.get()) == 0) {
                changed += sqlite3_changes(db_);
            }
        }
    }
    return changed;
}

std::unique_ptr<Cursor> SqliteConnection::runPrepared(std::string_view sql,
                                                      const std::vector<Value>& values) {
    ConnectionLock lock(db_);
    // Has to come before take, since it drops idle statements that may name a replaced routine.
    registerNewRoutines();
    KeptStatements::Entry* entry = state_->kept->take(db_, sql);
    StatementPtr own;
    // The kept statement is still being read, for instance by an outer call of the same routine.
    // This cursor gets its own copy; take has already checked that the text is one statement.
    if (entry == nullptr) {
        std::string_view text = sql;
        own = prepareOne(db_, text);
    }
    // Built before the values are bound, so that if binding or running throws, its destructor
    // gives the kept statement back.
    auto cursor = std::make_unique<KeptCursor>(db_, state_->kept, entry, std::move(own));
    bindValues(db_, cursor->statement(), values);
    if (sqlite3_column_count(cursor->statement()) == 0) {
        stepToEnd(db_, cursor->statement());
        cursor->finish();
    }
    return cursor;
}

// Passes the text to SQLite without rewriting. It may hold several statements; they run in order
// until one fails.
void SqliteConnection::executeNative(std::string_view sql) {
    ConnectionLock lock(db_);
    // sqlite3_exec needs a text that ends in a zero, which a std::string_view does not promise.
    std::string text(sql);
    char* message = nullptr;
    int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // Copied before the free, because the message belongs to SQLite's allocator and is gone
        // afterwards.
        std::string error = message != nullptr ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw Error(rc, error);
    }
}

}  // namespace qv::db
