/*
 * Translates T-SQL text into text SQLite can run, in one pass over the token list. Each construct
 * is read by a method that takes its tokens and appends the translation to a shared output string;
 * where SQLite needs text ahead of something already written, it is inserted at a remembered
 * offset, the mark. Alongside the text, the methods note tables, aliases, columns and group terms
 * on shared stacks, from which a select is checked against the grouping rule when it closes.
 * Constructs with no translation end in a thrown Error. A procedure call is not translated to a
 * call: its name and a select of its arguments are handed back.
 */
#include "platform/db/tsql_rewriter.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <span>

#include "platform/db/tsql_lexer.h"

namespace qv::db {
namespace {

// Linear search over a short constant table. The callers pass a token's lower form, and the tables
// are written in lower case to match it.
template <typename List>
bool contains(const List& list, std::string_view word) {
    for (std::string_view entry : list) {
        if (Token::same(entry, word)) {
            return true;
        }
    }
    return false;
}

// The kind is tested first, so a token of kind Name is not reserved whatever it spells. That is
// what lets such a token serve as an alias even when it reads like a keyword.
bool isReserved(const Token& t) {
    return t.kind == TokenKind::Word && t.wordClass == WordClass::Reserved;
}

// T-SQL built-ins whose SQLite counterpart has another name or meaning.
struct Builtin {
    std::string_view tsql;
    std::string_view sqlite;
    // Makes emitFunctionCall open an Aggregate around the arguments. An aggregate listed without
    // this flag would have its columns refused as ungrouped.
    bool aggregate = false;
};
// The built-in functions the rewriter accepts, apart from the three date functions that
// emitFunctionCall handles by name. A call found neither here nor by the routine lookup is
// refused. The tsql_ names must be registered as functions on the connection that runs the result,
// because SQLite has none of them itself.
constexpr Builtin kBuiltins[] = {
    {"isnull", "ifnull"},
    {"coalesce", "coalesce"},
    {"nullif", "nullif"},
    {"abs", "abs"},
    {"count", "count", true},
    {"sum", "sum", true},
    {"avg", "tsql_avg", true},
    {"min", "min", true},
    {"max", "max", true},
    {"len", "tsql_len"},
    {"left", "tsql_left"},
    {"right", "tsql_right"},
    {"substring", "tsql_substring"},
    {"charindex", "tsql_charindex"},
    {"ltrim", "tsql_ltrim"},
    {"rtrim", "tsql_rtrim"},
    {"replace", "tsql_replace"},
    {"str", "tsql_str"},
    {"space", "tsql_space"},
    {"replicate", "tsql_replicate"},
    {"upper", "tsql_upper"},
    {"lower", "tsql_lower"},
    {"round", "tsql_round"},
    {"floor", "tsql_floor"},
    {"ceiling", "tsql_ceiling"},
    {"sign", "tsql_sign"},
    {"power", "tsql_power"},
    {"getdate", "tsql_getdate"},
    {"year", "tsql_year"},
    {"month", "tsql_month"},
    {"day", "tsql_day"},
    {"char", "tsql_char"},
    {"ascii", "tsql_ascii"},
};

// The pointer leads into the constant table, so it stays valid; null means the name is no listed
// built-in.
const Builtin* findBuiltin(std::string_view name) {
    for (const auto& b : kBuiltins) {
        if (Token::same(b.tsql, name)) {
            return &b;
        }
    }
    return nullptr;
}

// Date parts as datediff, dateadd and datepart take them.
std::optional<std::string_view> datePart(std::string_view word) {
    // Maps each accepted spelling to one full name, so the SQLite-side functions have a single
    // spelling per part to handle: "mi" and "n" both give "minute". Note that "m" is month and "y"
    // is dayofyear, not year. An unknown word gives nullopt, which the caller turns into an error.
    struct Part {
        std::string_view alias;
        std::string_view name;
    };
    static constexpr Part kParts[] = {{"year", "year"},
                                      {"yy", "year"},
                                      {"yyyy", "year"},
                                      {"quarter", "quarter"},
                                      {"qq", "quarter"},
                                      {"q", "quarter"},
                                      {"month", "month"},
                                      {"mm", "month"},
                                      {"m", "month"},
                                      {"dayofyear", "dayofyear"},
                                      {"dy", "dayofyear"},
                                      {"y", "dayofyear"},
                                      {"day", "day"},
                                      {"dd", "day"},
                                      {"d", "day"},
                                      {"week", "week"},
                                      {"wk", "week"},
                                      {"ww", "week"},
                                      {"weekday", "weekday"},
                                      {"dw", "weekday"},
                                      {"hour", "hour"},
                                      {"hh", "hour"},
                                      {"minute", "minute"},
                                      {"mi", "minute"},
                                      {"n", "minute"},
                                      {"second", "second"},
                                      {"ss", "second"},
                                      {"s", "second"},
                                      {"millisecond", "millisecond"},
                                      {"ms", "millisecond"}};
    for (const auto& p : kParts) {
        if (Token::same(p.alias, word)) {
            return p.name;
        }
    }
    return std::nullopt;
}

// Serves two purposes: these words are accepted and dropped inside a hint list, and one of them
// right after a parenthesis tells the old form "t (nolock)" from the argument list of a
// table-valued function.
constexpr std::string_view kHints[] = {
    "nolock",       "rowlock",        "readuncommitted", "updlock", "holdlock", "readpast",
    "tablock",      "tablockx",       "paglock",         "xlock",   "nowait",   "readcommitted",
    "serializable", "repeatableread", "noexpand",        "index"};

bool isHint(const Token& t) {
    return t.kind == TokenKind::Word && contains(kHints, t.lower);
}

// A quote inside the name is doubled, as SQL requires: a"b becomes "a""b".
void appendQuoted(std::string& out, std::string_view name) {
    out += '"';
    if (name.find('"') == std::string_view::npos) {
        out += name;
    } else {
        for (char c : name) {
            out += c;
            if (c == '"') {
                out += '"';
            }
        }
    }
    out += '"';
}

// What a character does to a name's quoting: letters and underscores may make an SQLite
// keyword, digits and non-ASCII bytes only continue a plain name, anything else needs quotes.
constexpr unsigned kLetter = 1;
// The classes are separate bits, so the classes of all characters of a name can be or-ed into one
// number and tested at once.
constexpr unsigned kDigitOrHigh = 2;
constexpr unsigned kOtherChar = 4;
// Filled at compile time and indexed by the unsigned byte value; a plain char may be negative and
// must be cast before it is used as an index.
constexpr std::array<std::uint8_t, 256> kIdentifierClass = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        bool digitOrHigh = (c >= '0' && c <= '9') || c >= 0x80;
        classes[c] = static_cast<std::uint8_t>(letter        ? kLetter
                                               : digitOrHigh ? kDigitOrHigh
                                                             : kOtherChar);
    }
    return classes;
}();

// Works through one text and is then spent, since run moves the output away. It borrows both the
// tokens and the lookup, so they must outlive it. Notes and aliases point at tokens, which works
// because the token vector does not change meanwhile.
class Rewriter {
  public:
    Rewriter(const std::vector<Token>& tokens, const RoutineLookup& lookup)
        : t_(tokens), lookup_(lookup) {
        // The SQLite text runs about twice the length of the T-SQL text.
        out_.reserve(2 * tokens.back().offset + 64);
    }

    // A procedure call must be the whole text. Otherwise the statements are translated one after
    // another and joined with "; ", whatever separated them before: "select 1; select 2" gives
    // SELECT 1 AS ""; SELECT 2 AS "" and a count of 2.
    RewrittenStatement run() {
        RewrittenStatement result;
        result.statements = 0;
        if (peek().is("exec") || peek().is("execute") || peek().is("call") ||
            peek().isSymbol("{")) {
            procedureCall(result);
            result.statements = 1;
            return result;
        }
        while (true) {
            while (accept(";")) {
            }
            if (peek().kind == TokenKind::End) {
                break;
            }
            // The separator goes in front of the second and later statements only, so stray
            // semicolons at the start or end of the input leave no trace.
            if (!out_.empty()) {
                out_ += "; ";
            }
            emitStatement();
            ++result.statements;
            if (peek().kind != TokenKind::End && !peek().isSymbol(";")) {
                // Statements may follow each other without a semicolon, as on the server.
                if (!startsStatement(peek())) {
                    unexpected();
                }
            }
        }
        // Reached for input that is empty or holds semicolons only.
        if (out_.empty()) {
            fail("empty statement");
        }
        result.sql = std::move(out_);
        return result;
    }

  private:
    // ---- token access ------------------------------------------------------------
    [[gnu::always_inline]] const Token& peek(std::size_t ahead = 0) const {
        // Looking past the end yields the last token, the End token, so callers may look several
        // tokens ahead without a bounds test.
        std::size_t index = std::min(i_ + ahead, t_.size() - 1);
        return t_[index];
    }
    // The position stops at the last token, so a loop that takes tokens until it finds something
    // must test for End itself or it would not finish. The returned reference stays valid after
    // later calls.
    [[gnu::always_inline]] const Token& take() {
        const Token& token = t_[i_];
        if (i_ + 1 < t_.size()) {
            ++i_;
        }
        return token;
    }
    // Matches symbols by their text and words by their lower form. Name and String tokens do not
    // match, so a name that was written quoted is not mistaken for a keyword. Nothing is taken
    // when the answer is false.
    [[gnu::always_inline]] bool accept(std::string_view symbolOrWord) {
        const Token& t = peek();
        if ((t.kind == TokenKind::Symbol && Token::same(t.text, symbolOrWord)) ||
            (t.kind == TokenKind::Word && Token::same(t.lower, symbolOrWord))) {
            take();
            return true;
        }
        return false;
    }
    [[gnu::always_inline]] void expect(std::string_view symbolOrWord) {
        if (!accept(symbolOrWord)) {
            expected(symbolOrWord);
        }
    }
    // Kept out of line because expect is inlined into its callers, which would otherwise each
    // carry the code that builds the message.
    [[noreturn, gnu::noinline]] void expected(std::string_view symbolOrWord) const {
        fail("expected '" + std::string(symbolOrWord) + "' near " + describe(peek()));
    }
    // Gives the rewriter's own errors their common prefix. Nesting::tooDeep and refuseUngrouped
    // throw on their own instead, because their messages are worded as the server's.
    [[noreturn]] void fail(const std::string& what) const {
        throw Error(SQLITE_ERROR, "T-SQL bridge: " + what);
    }
    [[noreturn]] void unsupported(const std::string& what) const {
        fail("unsupported construct: " + what);
    }
    [[noreturn]] void unexpected() const { fail("unexpected " + describe(peek())); }
    static std::string describe(const Token& t) {
        if (t.kind == TokenKind::End) {
            return "end of statement";
        }
        return "'" + t.str() + "' at offset " + std::to_string(t.offset);
    }
    // The tokens accepted right after a statement without a semicolon. "with" passes here and is
    // then refused by name in statement, which gives a clearer message than an unexpected token
    // would.
    static bool startsStatement(const Token& t) {
        return t.is("select") || t.is("insert") || t.is("update") || t.is("delete") ||
               t.is("with") || t.isSymbol("(");
    }

    // ---- nesting -----------------------------------------------------------------
    // Every step that can recur counts one level; past the limit the statement is refused
    // as the server refuses it, long before the stack could run out (also in a thread and
    // under a sanitizer).
    static constexpr int kMaxNesting = 200;

    class Nesting {
      public:
        // The test comes before the increment: when it throws, the destructor does not run, so the
        // counter must still be unchanged. Example: a select takes one level and each pair of
        // parentheses in its list one more, so "select" with 199 pairs around a number reaches
        // exactly 200 and passes, while 200 pairs are refused.
        explicit Nesting(Rewriter& rewriter) : depth_(rewriter.depth_) {
            if (depth_ >= kMaxNesting) {
                tooDeep();
            }
            ++depth_;
        }
        // Runs while an exception unwinds as well, which keeps the shared counter balanced on
        // every way out.
        ~Nesting() { --depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

      private:
        [[noreturn, gnu::noinline]] static void tooDeep() {
            throw Error(SQLITE_ERROR,
                        "Some part of your SQL statement is nested too deeply. Rewrite the query "
                        "or break it up into smaller queries.");
        }
        int& depth_;
    };

    // ---- grouping ----------------------------------------------------------------
    // A grouped query (group by, having or an aggregate of its own) may name a column in
    // its select list, having and order by only inside an aggregate or as the group by has
    // it (the column, or an expression around it equal to a grouped one); the server refuses
    // anything else, and so does the bridge. Without the schema a column is told by its
    // name: an unqualified one in a subquery may belong to an enclosing query and is
    // accepted, as is whatever cannot be decided (*, t.*).
    enum class Clause : std::uint8_t { Other, Select, Having, OrderBy };

    // Half open, so first == last means empty. The bounds are token indexes, except in
    // Notes::aggregates.
    struct Range {
        std::size_t first;
        std::size_t last;  // past the end
    };

    struct Source {
        // Compared with the qualifier of a column. Once a table has an alias, its own name no
        // longer counts here.
        const Token* exposed;  // the alias, or the table's own name
        Range name;            // what the server's messages call it
    };

    struct ColumnUse {
        Range name;  // the name with its qualifiers
        // Picks the wording of the refusal, and only in order by may the use name a select alias
        // instead of a column.
        Clause clause;
        bool inAggregate;
    };

    // What the queries being read noted, in stacks shared by all of them: a query's notes
    // are those past its marks, as a query nested in it closes before it notes more.
    struct Notes {
        std::vector<Source> sources;
        std::vector<const Token*> aliases;
        // Token ranges without their outer parentheses, compared token by token with the text
        // around a column. The written output would not do, as a computed term has a collation
        // appended there.
        std::vector<Range> groupTerms;
        std::vector<ColumnUse> columns;  // in the select list, having and order by
        std::vector<Range> aggregates;   // the columns (indexes into columns) of each
    };

    // The sizes of the note stacks at one moment. Restoring them drops whatever was noted since.
    struct Marks {
        std::size_t sources = 0;
        std::size_t aliases = 0;
        std::size_t groupTerms = 0;
        std::size_t columns = 0;
        std::size_t aggregates = 0;
    };

    struct Query {
        bool checked = true;       // a select of its own, not a statement around subqueries
        bool correlated = false;   // may name the columns of an enclosing query
        bool outerVisible = true;  // what a query opened inside it gets as correlated
        bool grouped = false;      // has group by or having
        // Set around each part of the select as it is read. While it is Other, as in from, where
        // and group by, no columns are noted, because the grouping rule does not apply there.
        Clause clause = Clause::Other;
        // A count rather than a flag, since aggregate calls may be written inside one another and
        // the inner one must not end the outer one.
        int aggregateDepth = 0;
        Marks from;  // where its notes start
    };

    Marks marks() const {
        // The values are positional and must keep the field order of Marks.
        return {notes_.sources.size(), notes_.aliases.size(), notes_.groupTerms.size(),
                notes_.columns.size(), notes_.aggregates.size()};
    }

    void dropNotes(const Marks& from) {
        // Only ever shrinks the stacks: they were no longer than they are now when the marks were
        // taken.
        notes_.sources.resize(from.sources);
        notes_.aliases.resize(from.aliases);
        notes_.groupTerms.resize(from.groupTerms);
        notes_.columns.resize(from.columns);
        notes_.aggregates.resize(from.aggregates);
    }

    template <typename T>
    static std::span<const T> since(const std::vector<T>& notes, std::size_t from) {
        // The span covers the notes of the innermost query when given that query's mark. It is
        // invalid once the vector grows, so it is used only by the checks, which add no notes.
        return std::span<const T>(notes).subspan(from);
    }

    void pushQuery(Query query) {
        // The first query reserves room for usual statements, so texts without any query, such as
        // most procedure calls, allocate nothing here.
        if (queries_.capacity() == 0) {
            queries_.reserve(8);
            notes_.sources.reserve(16);
            notes_.aliases.reserve(32);
            notes_.columns.reserve(64);
        }
        // Overwrites whatever the caller left in from, so the marks match the stacks at the moment
        // the query opens.
        query.from = marks();
        queries_.push_back(query);
    }

    // A statement around subqueries that is no select of its own: an update or
    // delete, a compound's order by, a derived table (which sees no column of the query it
    // stands in).
    class OuterQuery {
      public:
        explicit OuterQuery(Rewriter& rewriter, bool seesQueryAround = true)
            : rewriter_(rewriter), base_(rewriter.queries_.size()) {
            const auto& queries = rewriter.queries_;
            Query query;
            query.checked = false;
            // Decides whether a select opened inside may name columns from outside. For a derived
            // table in a top-level select the answer is no, so its unqualified columns are held to
            // the grouping rule. In a derived table within a correlated subquery a name may still
            // belong to the query further out, so the answer is yes.
            query.outerVisible = seesQueryAround || (!queries.empty() && queries.back().correlated);
            rewriter.pushQuery(query);
        }
        // Closes without a grouping check: selects inside have been checked by emitSelectStatement
        // already. During an exception it also removes selects that were left open above it, since
        // those have no guard of their own.
        ~OuterQuery() {
            rewriter_.dropNotes(rewriter_.queries_[base_].from);
            rewriter_.queries_.resize(base_);
        }
        OuterQuery(const OuterQuery&) = delete;
        OuterQuery& operator=(const OuterQuery&) = delete;

      private:
        Rewriter& rewriter_;
        // An index and not a reference, because queries_ may reallocate as inner selects are
        // pushed.
        std::size_t base_;
    };

    // The arguments of an aggregate call: their columns need no grouping.
    class Aggregate {
      public:
        Aggregate(Rewriter& rewriter, bool aggregate) : rewriter_(rewriter) {
            auto& queries = rewriter.queries_;
            // Outside the noted clauses, or with no query open, the guard stays inactive. An
            // aggregate in a where clause therefore does not make the query a grouped one.
            if (!aggregate || queries.empty() || queries.back().clause == Clause::Other) {
                return;
            }
            index_ = queries.size() - 1;
            ++queries[index_].aggregateDepth;
            std::size_t columns = rewriter.notes_.columns.size();
            // The range starts empty at the current end of the column notes, and the destructor
            // moves its end past the columns read meanwhile. For count(*) it stays empty, which
            // hasOwnAggregate reads as an aggregate of the query itself.
            rewriter.notes_.aggregates.push_back({columns, columns});
        }
        ~Aggregate() {
            // An inactive guard holds the largest index there is, so it fails this test and leaves
            // everything alone.
            if (index_ < rewriter_.queries_.size()) {
                --rewriter_.queries_[index_].aggregateDepth;
                if (!rewriter_.notes_.aggregates.empty()) {
                    rewriter_.notes_.aggregates.back().last = rewriter_.notes_.columns.size();
                }
            }
        }
        Aggregate(const Aggregate&) = delete;
        Aggregate& operator=(const Aggregate&) = delete;

      private:
        Rewriter& rewriter_;
        std::size_t index_ = static_cast<std::size_t>(-1);
    };

    void openQuery() {
        // Must run before any part of the select is read, so that its notes land past its marks.
        // With no query open the select is not correlated; inside another one, that one's
        // outerVisible decides.
        Query query;
        query.correlated = !queries_.empty() && queries_.back().outerVisible;
        pushQuery(query);
    }

    // Checks and closes the selects opened past base.
    void closeQueries(std::size_t base) {
        // Goes from the innermost outwards. The check comes before the notes are dropped, since it
        // reads them, and the query is popped last, since the reference points into the vector. It
        // has to wait until the end of the select because the select list is read before the from
        // and group by that it is judged by.
        while (queries_.size() > base) {
            const Query& query = queries_.back();
            if (query.checked) {
                checkGrouping(query);
            }
            dropNotes(query.from);
            queries_.pop_back();
        }
    }

    // A column goes to the innermost query being read, even if it belongs to an outer one; isOuter
    // sorts that out later. Nothing is noted in update and delete outside their subqueries,
    // because their clause stays Other.
    void noteColumn(std::size_t first, std::size_t last) {
        if (queries_.empty()) {
            return;
        }
        const Query& query = queries_.back();
        if (query.clause != Clause::Other) {
            notes_.columns.push_back({{first, last}, query.clause, query.aggregateDepth > 0});
        }
    }

    // An empty name range stands for a parenthesised source. With an alias it is a derived table
    // and goes by that alias; without one there is nothing a column could be qualified with, so
    // nothing is noted.
    void noteSource(std::size_t nameFirst, std::size_t nameLast, const Token* alias) {
        if (queries_.empty() || (alias == nullptr && nameFirst == nameLast)) {
            return;
        }
        Range name{nameFirst, nameLast};
        if (nameFirst == nameLast) {
            // The alias token lies in t_, so the pointer difference is its index there.
            std::size_t at = static_cast<std::size_t>(alias - t_.data());
            name = {at, at + 1};
        }
        notes_.sources.push_back({alias ? alias : &t_[nameLast - 1], name});
    }

    // A select with neither grouping nor an aggregate of its own is free to name any column.
    // Example: "select a, count(*) from t" has no group by, but count(*) makes it grouped, so a is
    // refused with the message that column 't.a' is invalid in the select list.
    void checkGrouping(const Query& query) const {
        if (!query.grouped && !hasOwnAggregate(query)) {
            return;
        }
        for (const ColumnUse& use : since(notes_.columns, query.from.columns)) {
            // Any one reason is enough to accept the use. The cheap flag comes first and the
            // search through the group terms last, because that search may compare many tokens.
            if (use.inAggregate || isOuter(query, use.name) ||
                (use.clause == Clause::OrderBy && namesAlias(query, use.name)) ||
                isGrouped(query, use.name)) {
                continue;
            }
            refuseUngrouped(query, use);
        }
    }

    // An aggregate belongs to the query unless all its columns come from an enclosing one.
    bool hasOwnAggregate(const Query& query) const {
        // In a subquery, sum(o.x) with o from the enclosing query is an aggregate of that
        // enclosing query and must not make the subquery grouped. One column that is not outer, or
        // no column at all as in count(*), is enough to claim it.
        for (const Range& aggregate : since(notes_.aggregates, query.from.aggregates)) {
            if (aggregate.first == aggregate.last) {
                return true;
            }
            for (std::size_t k = aggregate.first; k < aggregate.last; ++k) {
                if (!isOuter(query, notes_.columns[k].name)) {
                    return true;
                }
            }
        }
        return false;
    }

    // Reserved words and variables are excluded, so a name run stops at operators such as "and"
    // and at keywords such as "from".
    static bool isNamePart(const Token& t) {
        return t.kind == TokenKind::Name ||
               (t.kind == TokenKind::Word && t.wordClass != WordClass::Reserved &&
                t.text[0] != '@');
    }

    // True when a name or alias token names lower (a string alias without its quotes).
    static bool names(const Token& t, std::string_view lower) {
        // A string alias keeps its quotes in the token, so 'Total' is first unquoted and then
        // lowered to total before it is compared.
        if (t.kind != TokenKind::String) {
            return Token::same(t.lower, lower);
        }
        std::string key = unquoteString(t.text);
        for (char& c : key) {
            // Only A to Z are folded; other bytes stay as they are, whatever the locale.
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        return key == lower;
    }

    // The comparisons a statement may spend on telling grouped columns; a statement that
    // needs more (only a hostile one does) is not refused for want of them.
    static constexpr std::size_t kGroupingBudget = 4'000'000;

    // Counts one comparison; false once the statement has spent its budget.
    bool spend() const { return ++groupingSpent_ <= kGroupingBudget; }

    bool isOuter(const Query& query, Range name) const {
        // Three tokens, as in t.a, are the shortest qualified name. An unqualified one cannot be
        // placed without the schema, so in a correlated subquery it counts as outer and is
        // accepted.
        if (name.last - name.first < 3) {
            return query.correlated;
        }
        // The part right before the column decides: for dbo.t.a this is t.
        std::string_view qualifier = t_[name.last - 3].lower;
        for (const Source& source : since(notes_.sources, query.from.sources)) {
            if (!spend()) {
                return true;
            }
            if (names(*source.exposed, qualifier)) {
                return false;
            }
        }
        // No source of this query carries the qualifier, so the name is taken to belong elsewhere.
        // This holds at the top level too, where the rewriter leaves an unknown qualifier for
        // SQLite to judge.
        return true;
    }

    // Only a bare name can mean a select alias; t.total means a column. When the budget runs out
    // the answer is yes, so the column is accepted.
    bool namesAlias(const Query& query, Range name) const {
        if (name.last - name.first != 1) {
            return false;
        }
        for (const Token* alias : since(notes_.aliases, query.from.aliases)) {
            if (!spend() || names(*alias, t_[name.first].lower)) {
                return true;
            }
        }
        return false;
    }

    bool isGrouped(const Query& query, Range name) const {
        for (Range term : since(notes_.groupTerms, query.from.groupTerms)) {
            if (!spend()) {
                return true;
            }
            // When the name run covers the whole term, the term is a plain column and comparing
            // names is enough. Otherwise the term is an expression, and the column is fine only
            // where it stands inside a copy of that expression: with "group by a + 1" the select
            // list may hold a + 1 but not a alone.
            if (nameRun(term.first, term.last).last == term.last) {
                if (sameColumn(name, term)) {
                    return true;
                }
            } else if (occursAround(term, name)) {
                return true;
            }
        }
        // The budget can also run out inside matchAt, which reports that as no match. Testing
        // again here turns it into acceptance rather than a refusal.
        return groupingSpent_ > kGroupingBudget;
    }

    Range withoutOuterParentheses(Range range) const {
        // Removes only a pair that encloses everything, so that "group by (a + 1)" matches a + 1
        // written bare in the select list. "((a))" shrinks to a, while "(a) + (b)" stays whole,
        // because its first parenthesis closes before the last token.
        while (range.last - range.first >= 2 && t_[range.first].isSymbol("(") &&
               t_[range.last - 1].isSymbol(")")) {
            int depth = 0;
            // Leaves out the last token, so a depth of 0 inside the loop means that the first and
            // the last parenthesis are not a pair.
            for (std::size_t k = range.first; k + 1 < range.last; ++k) {
                depth += t_[k].isSymbol("(") ? 1 : t_[k].isSymbol(")") ? -1 : 0;
                if (depth == 0) {
                    return range;  // the first parenthesis closes before the end
                }
            }
            ++range.first;
            --range.last;
        }
        return range;
    }

    // The qualified name starting at first (name.name…), ending by limit.
    Range nameRun(std::size_t first, std::size_t limit) const {
        // The run is empty when no name starts at first. A dot is taken only together with a name
        // after it, so "t.*" gives just t.
        Range run{first, first};
        if (first < limit && isNamePart(t_[first])) {
            run.last = first + 1;
            while (run.last + 1 < limit && t_[run.last].isSymbol(".") &&
                   isNamePart(t_[run.last + 1])) {
                run.last += 2;
            }
        }
        return run;
    }

    // Two names that may stand for one column: the column alike and each qualifier both
    // give alike (a.b and b are one column to the server when b binds to a).
    bool sameColumn(Range a, Range b) const {
        // Compares from the column backwards until one name has no qualifier left. So dbo.t.a and
        // t.a are alike, and so are t.a and a, but t.a and u.a are not. Both names must hold at
        // least one token.
        std::size_t ka = a.last - 1;
        std::size_t kb = b.last - 1;
        while (true) {
            if (!Token::same(t_[ka].lower, t_[kb].lower)) {
                return false;
            }
            // Tests for a further qualifier before subtracting, as the unsigned indexes would wrap
            // around below zero.
            if (ka < a.first + 2 || kb < b.first + 2) {
                return true;
            }
            ka -= 2;
            kb -= 2;
        }
    }

    // True when the grouped expression term is written around the name.
    bool occursAround(Range term, Range name) const {
        // A copy may be longer than the term, because a in the term also matches dbo.t.a in the
        // text, which is five tokens for one. So the search starts up to five times the term's
        // length, plus five, ahead of the name: for a + 1, which has 3 tokens, at most 20 tokens
        // ahead.
        std::size_t reach = 5 * (term.last - term.first) + 5;
        std::size_t lowest = name.first > reach ? name.first - reach : 0;
        // The body runs from name.first down to lowest, both included. Testing before the
        // decrement lets the loop reach index 0 with an unsigned counter.
        for (std::size_t start = name.first + 1; start-- > lowest;) {
            std::size_t end = matchAt(start, term);
            // The match must reach past the whole name. A copy that ends before the name does not
            // cover it.
            if (end != kNoMatch && end >= name.last) {
                return true;
            }
        }
        return false;
    }

    static constexpr std::size_t kNoMatch = static_cast<std::size_t>(-1);

    // Where the tokens from start that read as term end; kNoMatch when they do not.
    std::size_t matchAt(std::size_t start, Range term) const {
        // The term and the text are walked side by side with an index each, since they may advance
        // by different amounts when one of them writes more qualifiers.
        std::size_t k = start;
        std::size_t j = term.first;
        // Leaves out the End token, so a match cannot run past the statement text.
        std::size_t end = t_.size() - 1;
        while (j < term.last) {
            if (k >= end || !spend()) {
                return kNoMatch;
            }
            Range here = nameRun(k, end);
            Range there = nameRun(j, term.last);
            // Names are compared as whole runs through sameColumn, so differing qualifiers do not
            // spoil the match. A name against something else falls through to the token comparison
            // below.
            if (here.last > here.first && there.last > there.first) {
                if (!sameColumn(here, there)) {
                    return kNoMatch;
                }
                k = here.last;
                j = there.last;
                continue;
            }
            const Token& a = t_[k];
            const Token& b = t_[j];
            // Words and names are compared by their lower form, while strings, numbers and symbols
            // are compared as written: 'A' and 'a' are different texts here.
            bool named = a.kind == TokenKind::Word || a.kind == TokenKind::Name;
            if (a.kind != b.kind ||
                !Token::same(named ? a.lower : a.text, named ? b.lower : b.text)) {
                return kNoMatch;
            }
            ++k;
            ++j;
        }
        return k;
    }

    [[noreturn]] void refuseUngrouped(const Query& query, const ColumnUse& use) const {
        std::string column = columnText(query, use.name);
        std::string_view rest =
            " because it is not contained in either an aggregate function or the GROUP BY "
            "clause.";
        std::string message;
        switch (use.clause) {
            case Clause::OrderBy:
                message = "Column \"" + column + "\" is invalid in the ORDER BY clause";
                break;
            case Clause::Having:
                message = "Column '" + column + "' is invalid in the HAVING clause";
                break;
            // Stands for the select list: uses in clause Other are not noted, so no other value
            // gets here.
            default:
                message = "Column '" + column + "' is invalid in the select list";
                break;
        }
        message += rest;
        throw Error(SQLITE_ERROR, message);
    }

    std::string tokenText(Range range) const {
        std::string text;
        for (std::size_t k = range.first; k < range.last; ++k) {
            // Tokens are joined without spaces, which turns the tokens of dbo.t back into one
            // name. A string alias of a derived table appears without its quotes.
            text += t_[k].kind == TokenKind::String ? unquoteString(t_[k].text) : t_[k].str();
        }
        return text;
    }

    // The column as the server names it: the table as the from clause gives it (a derived
    // table by its alias), a dot and the column as written.
    std::string columnText(const Query& query, Range name) const {
        std::string column = t_[name.last - 1].str();
        // Example: an unqualified a from "dbo.t" is reported as dbo.t.a. With several sources and
        // no qualifier the table cannot be told, so the column stands alone.
        auto sources = since(notes_.sources, query.from.sources);
        const Source* source = nullptr;
        if (name.last - name.first >= 3) {
            std::string_view qualifier = t_[name.last - 3].lower;
            for (const Source& s : sources) {
                if (names(*s.exposed, qualifier)) {
                    source = &s;
                }
            }
            if (source == nullptr) {
                return tokenText(name);
            }
        } else if (sources.size() == 1) {
            source = &sources.front();
        }
        return source ? tokenText(source->name) + "." + column : column;
    }

    // ---- statements --------------------------------------------------------------
    void emitStatement() {
        // Selects are appended to out_ directly. The other statements are assembled as strings
        // from pieces that expression and its kin cut back out of out_, and are appended once
        // complete.
        const Token& t = peek();
        if (t.is("select") || t.isSymbol("(")) {
            emitSelectStatement();
        } else {
            out_ += statement();
        }
    }

    std::string statement() {
        const Token& t = peek();
        if (t.is("insert")) {
            return insertStatement();
        }
        if (t.is("update")) {
            return updateStatement();
        }
        if (t.is("delete")) {
            return deleteStatement();
        }
        // SQLite has no truncate statement, so the table is emptied with an unconditional delete.
        if (t.is("truncate")) {
            take();
            expect("table");
            return "DELETE FROM " + tableName();
        }
        if (t.kind == TokenKind::Word) {
            unsupported("statement '" + t.str() + "'");
        }
        unexpected();
    }

    // Handles "exec p 1, 'x'" as well as "call p(1)" and the ODBC form "{call p(1)}". The first
    // gives the procedure p and the text SELECT 1, 'x' COLLATE TSQL, a single row with the
    // argument values in order. Without arguments the text stays empty.
    void procedureCall(RewrittenStatement& result) {
        bool braces = accept("{");
        bool call = peek().is("call");
        take();
        std::string name = routineName();
        auto kind = lookup_(name);
        if (!kind || *kind != RoutineKind::Procedure) {
            fail("unknown procedure '" + name + "'");
        }
        std::vector<std::string> args;
        // Parentheses are required after call but optional after exec. The choice is kept because
        // it decides whether ")" must follow the arguments.
        bool parenthesised = call ? (expect("("), true) : accept("(");
        // Skips the argument loop when there are none. The loop reads at least one expression, so
        // both "()" and a call that simply ends must be caught here.
        if (!(parenthesised && peek().isSymbol(")")) && peek().kind != TokenKind::End &&
            !peek().isSymbol(";") && !peek().isSymbol("}")) {
            do {
                if (peek().kind == TokenKind::Word && peek().text[0] == '@') {
                    unsupported("named procedure argument '" + peek().str() + "'");
                }
                args.push_back(expression());
            } while (accept(","));
        }
        if (parenthesised) {
            expect(")");
        }
        if (braces) {
            expect("}");
        }
        while (accept(";")) {
        }
        if (peek().kind != TokenKind::End) {
            unsupported("statements after a procedure call");
        }
        result.procedure = name;
        if (!args.empty()) {
            result.sql = "SELECT " + join(args);
        }
    }

    // A routine or table name, maybe after "dbo.": its token.
    const Token& routineNameToken() {
        // Drops the schema dbo and refuses nothing else: another qualifier leaves its dot as the
        // next token, and the callers that read tables test for that. When no dot follows, dbo
        // itself is the name. The returned token lives in t_.
        const Token& first = take();
        if (first.kind != TokenKind::Word && first.kind != TokenKind::Name) {
            fail("expected a name near " + describe(first));
        }
        if (first.lower == "dbo" && accept(".")) {
            const Token& second = take();
            if (second.kind != TokenKind::Word && second.kind != TokenKind::Name) {
                fail("expected a name near " + describe(second));
            }
            return second;
        }
        return first;
    }

    std::string routineName() { return routineNameToken().str(); }

    std::string tableName() {
        // Used by insert, update and delete; emitTableSource makes the same tests for a from
        // clause. The first token is examined before it is taken, so that temporary tables and
        // variables get their own message.
        const Token& first = peek();
        if (first.kind != TokenKind::Word && first.kind != TokenKind::Name) {
            fail("expected a table name near " + describe(first));
        }
        if (first.kind == TokenKind::Word && (first.text[0] == '#' || first.text[0] == '@')) {
            unsupported("temporary table or variable '" + first.str() + "'");
        }
        std::string name = routineName();
        if (peek().isSymbol(".")) {
            unsupported("qualified name '" + name + ".…'");
        }
        return identifier(name);
    }

    // A name as SQLite must see it: quoted when it is an SQLite keyword or not a plain word.
    static void appendIdentifier(std::string& out, std::string_view name) {
        // The classes of all its characters together, without a branch per character.
        unsigned classes = 0;
        // Each character only adds its bit, so after the loop classes tells which sorts of
        // characters occur in the name, though not where.
        for (char c : name) {
            classes |= kIdentifierClass[static_cast<unsigned char>(c)];
        }
        bool plain =
            !name.empty() && !(name[0] >= '0' && name[0] <= '9') && (classes & kOtherChar) == 0;
        // SQLite's keywords are letters and underscores only (current_date is one), of two
        // to seventeen characters.
        bool mayBeKeyword = classes == kLetter && name.size() >= 2 && name.size() <= 17;
        if (!plain || (mayBeKeyword &&
                       sqlite3_keyword_check(name.data(), static_cast<int>(name.size())) != 0)) {
            appendQuoted(out, name);
        } else {
            out += name;
        }
    }

    static std::string identifier(std::string_view name) {
        std::string out;
        appendIdentifier(out, name);
        return out;
    }

    void skipTableHints() {
        // "with (nolock)", "with (rowlock, updlock)", and the old form "(nolock)".
        if (peek().is("with") && peek(1).isSymbol("(")) {
            take();
        } else if (!(peek().isSymbol("(") && isHint(peek(1)))) {
            return;
        }
        expect("(");
        int depth = 1;
        while (depth > 0) {
            const Token& t = take();
            // take does not move past the last token, so this test is what ends the loop when a
            // parenthesis is missing.
            if (t.kind == TokenKind::End) {
                fail("unterminated table hint");
            }
            if (t.isSymbol("(")) {
                ++depth;
            } else if (t.isSymbol(")")) {
                --depth;
            } else if (depth == 1 && t.kind == TokenKind::Word && !isHint(t)) {
                unsupported("table hint '" + t.str() + "'");
            }
        }
    }

    std::string insertStatement() {
        expect("insert");
        accept("into");
        std::string out = "INSERT INTO " + tableName();
        skipTableHints();
        // A parenthesis followed by select opens a parenthesised query to insert from, not a
        // column list.
        if (peek().isSymbol("(") && !peek(1).is("select")) {
            take();
            std::vector<std::string> columns;
            do {
                columns.push_back(columnName());
            } while (accept(","));
            expect(")");
            out += " (" + join(columns) + ")";
        }
        if (accept("values")) {
            std::vector<std::string> rows;
            do {
                expect("(");
                // The row's expressions are written to the end of out_ and cut off again, so they
                // can be placed inside the string built here.
                rows.push_back("(" + expressionList() + ")");
                expect(")");
            } while (accept(","));
            return out + " VALUES " + join(rows);
        }
        if (peek().is("select") || peek().isSymbol("(")) {
            return out + " " + selectStatement();
        }
        if (peek().is("exec") || peek().is("execute")) {
            unsupported("insert … exec");
        }
        unexpected();
    }

    std::string columnName() {
        const Token& t = take();
        if (t.kind != TokenKind::Word && t.kind != TokenKind::Name) {
            fail("expected a column name near " + describe(t));
        }
        return identifier(t.text);
    }

    std::string updateStatement() {
        expect("update");
        // Lets subqueries see the columns of the updated table: in "where x = (select max(y) ...
        // )" an unqualified name inside may belong to that table, so the inner select counts as
        // correlated.
        OuterQuery outer(*this);
        std::string out = "UPDATE " + tableName();
        skipTableHints();
        expect("set");
        std::vector<std::string> assignments;
        do {
            std::string column = columnName();
            // SQLite takes bare column names after SET, so of "t.a = 1" only a is kept.
            if (accept(".")) {
                column = columnName();
            }
            expect("=");
            assignments.push_back(column + " = " + expression());
        } while (accept(","));
        out += " SET " + join(assignments);
        if (peek().is("from")) {
            unsupported("update … from");
        }
        if (accept("where")) {
            out += " WHERE " + expression();
        }
        return out;
    }

    std::string deleteStatement() {
        expect("delete");
        // As in updateStatement, this makes the subqueries of the where clause correlated to the
        // table being deleted from.
        OuterQuery outer(*this);
        accept("from");
        std::string out = "DELETE FROM " + tableName();
        skipTableHints();
        if (peek().is("from")) {
            unsupported("delete … from");
        }
        if (accept("where")) {
            out += " WHERE " + expression();
        }
        return out;
    }

    // ---- select ------------------------------------------------------------------
    // Select statements are written straight into out_, as expressions are.
    std::string selectStatement() {
        // For callers that build their statement as a string, as insertStatement does.
        std::size_t mark = out_.size();
        emitSelectStatement();
        return cutFrom(mark);
    }

    // What a member of a compound select leaves for its end: a limit (top n) and whether it
    // was parenthesised.
    struct Member {
        // The offset in out_ at which the member starts. It stays valid until the member is
        // wrapped, because insertions in between are made inside the member's own text.
        std::size_t mark = 0;
        // Kept aside because T-SQL gives the limit at the start of the select and SQLite at its
        // end.
        std::string limit;
        bool wrap = false;  // parenthesised or limited: becomes a subquery in a compound
    };

    // In a compound, a parenthesised or limited member becomes a subquery.
    void wrapMember(const Member& m) {
        // SQLite allows neither parentheses nor a limit of its own for a member of a compound. So
        // "select top 2 ... union select ..." becomes SELECT * FROM (SELECT ... LIMIT 2) UNION
        // SELECT ....
        if (m.wrap || !m.limit.empty()) {
            out_.insert(m.mark, "SELECT * FROM (");
            if (!m.limit.empty()) {
                out_ += " LIMIT ";
                out_ += m.limit;
            }
            out_ += ')';
        }
    }

    void emitSelectStatement() {
        Nesting nesting(*this);
        // A lone select stays open for its order by; members of a compound
        // are closed one by one.
        std::size_t base = queries_.size();
        // Whether this is a compound is known only after its first member, so that member is
        // written as it stands and wrapped in the first pass through the loop if an operator
        // follows.
        Member first = emitSelectMember();
        bool compound = false;
        while (true) {
            std::string_view op;
            if (accept("union")) {
                op = accept("all") ? "UNION ALL" : "UNION";
            } else if (accept("except")) {
                op = "EXCEPT";
            } else if (accept("intersect")) {
                op = "INTERSECT";
            } else {
                break;
            }
            if (!compound) {
                wrapMember(first);
                // Closing the member before the next is read keeps the next one from taking it for
                // an enclosing query. The same holds after each later member.
                closeQueries(base);
                compound = true;
            }
            out_ += ' ';
            out_ += op;
            out_ += ' ';
            wrapMember(emitSelectMember());
            closeQueries(base);
        }
        if (peek().is("order") && peek(1).is("by")) {
            take();
            take();
            out_ += " ORDER BY ";
            // No query left open past base means that the members were closed already, or that a
            // parenthesised query closed itself.
            if (queries_.size() == base) {
                // The order of a compound or a parenthesised query: its terms name result
                // columns, not grouped ones.
                OuterQuery outer(*this);
                emitOrderList();
            } else {
                // The select is still open here, so the columns of its order by are noted with it
                // and may refer to its aliases.
                queries_.back().clause = Clause::OrderBy;
                emitOrderList();
            }
        }
        // For a lone select this is the point of the grouping check, once the select list, from,
        // group by, having and order by have all been read.
        closeQueries(base);
        if (peek().is("option")) {
            unsupported("query option");
        }
        if (peek().is("for")) {
            unsupported("for xml / for browse");
        }
        // The limit follows the order by, as SQLite requires: "select top 3 a ... order by a" ends
        // in ORDER BY a LIMIT 3. In a compound, wrapMember has written the limits already.
        if (!compound && !first.limit.empty()) {
            out_ += " LIMIT ";
            out_ += first.limit;
        }
    }

    Member emitSelectMember() {
        Member m;
        m.mark = out_.size();
        if (accept("(")) {
            // The inner statement deals with its own compound, order by and limit. No parentheses
            // are written for it here; wrapMember adds them if it turns out to be a member of a
            // compound, and for a lone query they are simply dropped.
            emitSelectStatement();
            expect(")");
            m.wrap = true;
            return m;
        }
        emitQuerySpecification(m);
        return m;
    }

    void emitQuerySpecification(Member& m) {
        expect("select");
        openQuery();
        out_ += "SELECT ";
        if (accept("distinct")) {
            out_ += "DISTINCT ";
        } else {
            accept("all");
        }
        if (accept("top")) {
            if (accept("(")) {
                // Cut out of out_ again, because it is written only at the end. The clause is
                // still Other, so columns in it are not noted.
                m.limit = expression();
                expect(")");
            } else {
                const Token& n = take();
                if (n.kind != TokenKind::Number) {
                    fail("expected a number after top near " + describe(n));
                }
                m.limit = n.str();
            }
            if (peek().is("percent")) {
                unsupported("top … percent");
            }
            if (peek().is("with") && peek(1).is("ties")) {
                unsupported("top … with ties");
            }
        }
        queries_.back().clause = Clause::Select;
        emitSelectItem();
        while (accept(",")) {
            out_ += ", ";
            emitSelectItem();
        }
        // Any query opened by an item has been closed again when the item returns, so the back of
        // queries_ is this select once more. The later uses of back() rely on that too.
        queries_.back().clause = Clause::Other;
        if (peek().is("into")) {
            unsupported("select … into");
        }
        if (accept("from")) {
            out_ += " FROM ";
            emitTableExpression();
            while (accept(",")) {
                out_ += ", ";
                emitTableExpression();
            }
        }
        if (accept("where")) {
            out_ += " WHERE ";
            emitExpression();
        }
        if (peek().is("group") && peek(1).is("by")) {
            take();
            take();
            if (peek().is("all")) {
                unsupported("group by all");
            }
            out_ += " GROUP BY ";
            // Marks the query as grouped even if it holds no aggregate, so that ungrouped columns
            // are refused in either case.
            queries_.back().grouped = true;
            emitGroupTerm();
            while (accept(",")) {
                out_ += ", ";
                emitGroupTerm();
            }
            if (peek().is("with")) {
                unsupported("group by … with rollup/cube");
            }
        }
        if (accept("having")) {
            out_ += " HAVING ";
            // A having without group by also makes a grouped query, of a single group.
            queries_.back().grouped = true;
            queries_.back().clause = Clause::Having;
            emitExpression();
            queries_.back().clause = Clause::Other;
        }
    }

    void emitGroupTerm() {
        // The term is remembered by its tokens, from the position before reading to the one after.
        std::size_t first = i_;
        emitCollatedTerm();
        notes_.groupTerms.push_back(withoutOuterParentheses({first, i_}));
    }

    void emitSelectItem() {
        if (accept("*")) {
            out_ += '*';
            return;
        }
        // alias = expression
        if ((peek().kind == TokenKind::Word || peek().kind == TokenKind::Name ||
             peek().kind == TokenKind::String) &&
            !isReserved(peek()) && peek(1).isSymbol("=")) {
            const Token& name = take();
            take();
            emitExpression();
            notes_.aliases.push_back(&name);
            out_ += " AS ";
            if (name.kind == TokenKind::String) {
                appendQuoted(out_, unquoteString(name.text));
            } else {
                appendQuoted(out_, name.text);
            }
            return;
        }
        // table.*
        if ((peek().kind == TokenKind::Word || peek().kind == TokenKind::Name) &&
            peek(1).isSymbol(".") && peek(2).isSymbol("*")) {
            appendIdentifier(out_, take().text);
            take();
            take();
            out_ += ".*";
            return;
        }
        // A computed column has no name on the server; SQLite would name it after the
        // rewritten text.
        bool column =
            isLoneOperand() && (peek().kind == TokenKind::Word || peek().kind == TokenKind::Name);
        emitExpression();
        if (const Token* alias = emitOptionalAlias()) {
            notes_.aliases.push_back(alias);
        } else if (!column) {
            out_ += " AS \"\"";
        }
    }

    // Writes " AS alias" when an alias follows; its token.
    const Token* emitOptionalAlias() {
        // With "as" an alias has to follow. Without it, a reserved word means that there is no
        // alias and is left for the caller, so "from t where" does not take where as a name for t.
        bool as = accept("as");
        const Token& t = peek();
        if (t.kind == TokenKind::Name || t.kind == TokenKind::String ||
            (t.kind == TokenKind::Word && !isReserved(t))) {
            take();
            out_ += " AS ";
            if (t.kind == TokenKind::String) {
                appendQuoted(out_, unquoteString(t.text));
            } else {
                appendQuoted(out_, t.text);
            }
            return &t;
        }
        if (as) {
            fail("expected an alias near " + describe(t));
        }
        return nullptr;
    }

    static std::string unquoteString(std::string_view literal) {
        std::string out;
        // Skips the quotes at both ends and keeps one of each doubled pair: 'it''s' gives it's.
        // The literal must still have its outer quotes.
        for (std::size_t k = 1; k + 1 < literal.size(); ++k) {
            out += literal[k];
            if (literal[k] == '\'') {
                ++k;
            }
        }
        return out;
    }

    // A sort or group term. A computed one compares texts with the server collation, as
    // a column does; a column keeps its own (and so its index), a number stays a position.
    void emitCollatedTerm() {
        // Worked out before the expression is read, as that moves the position. "order by 2" stays
        // a bare 2, which SQLite takes as a column position, whereas "order by len(a)" becomes
        // tsql_len(a) COLLATE TSQL.
        bool plain = isLoneOperand() && peek().kind != TokenKind::String;
        emitExpression();
        if (!plain) {
            out_ += " COLLATE TSQL";
        }
    }

    void emitOrderItem() {
        emitCollatedTerm();
        if (accept("desc")) {
            out_ += " DESC";
        } else if (accept("asc")) {
            out_ += " ASC";
        }
    }

    void emitOrderList() {
        emitOrderItem();
        while (accept(",")) {
            out_ += ", ";
            emitOrderItem();
        }
    }

    // ---- from --------------------------------------------------------------------
    bool atJoin() const {
        const Token& t = peek();
        return t.is("join") || t.is("inner") || t.is("left") || t.is("right") || t.is("full") ||
               t.is("cross");
    }

    std::string_view joinType() {
        std::string_view type;
        if (accept("inner")) {
            type = "INNER JOIN";
        } else if (accept("left")) {
            accept("outer");
            type = "LEFT JOIN";
        } else if (accept("right")) {
            accept("outer");
            type = "RIGHT JOIN";
        } else if (accept("full")) {
            accept("outer");
            type = "FULL JOIN";
        } else if (accept("cross")) {
            if (peek().is("apply")) {
                unsupported("cross apply");
            }
            type = "CROSS JOIN";
        } else {
            type = "JOIN";
        }
        // Hints stand between the join type and the word join, so they are looked for before join
        // is expected.
        if (peek().is("loop") || peek().is("hash") || peek().is("merge")) {
            unsupported("join hint '" + peek().str() + "'");
        }
        expect("join");
        return type;
    }

    // " TYPE right [ON condition]" after a source; the right side may nest.
    void emitJoin() {
        // Joins nested through their right side recur through this method and emitJoinRight, so
        // each one counts a level.
        Nesting nesting(*this);
        std::string_view type = joinType();
        bool cross = type == "CROSS JOIN";
        out_ += ' ';
        out_ += type;
        out_ += ' ';
        // A cross join has no on clause, so a join after its right side continues the outer chain
        // and may not nest in it.
        emitJoinRight(!cross);
        if (!cross) {
            expect("on");
            out_ += " ON ";
            emitExpression();
        }
    }

    void emitTableExpression() {
        emitTableSource();
        // Joins that bring their on clause directly are handled one after another here, which
        // leaves the chain grouped from the left without any parentheses.
        while (atJoin()) {
            emitJoin();
        }
        if (peek().is("outer") && peek(1).is("apply")) {
            unsupported("outer apply");
        }
    }

    // The right side of a join: a source, or a chain of joins whose on clauses come
    // after it ("a join b join c on c.x = b.x on b.y = a.y").
    void emitJoinRight(bool mayNest) {
        std::size_t mark = out_.size();
        emitTableSource();
        // Reaching another join before an on clause means that it belongs to the right side. The
        // example above becomes a JOIN (b JOIN c ON (c.x = b.x)) ON (b.y = a.y). After an ordinary
        // right side the next token is on, and the loop does not run.
        while (mayNest && atJoin()) {
            out_.insert(mark, "(");
            emitJoin();
            out_ += ')';
        }
    }

    void emitTableSource() {
        Nesting nesting(*this);
        // Both ends stay equal for a parenthesised source, which is how noteSource recognises one.
        std::size_t nameFirst = i_;
        std::size_t nameLast = i_;
        if (accept("(")) {
            out_ += '(';
            if (peek().is("select") || (peek().isSymbol("(") && peek(1).is("select"))) {
                // A derived table sees no column of the query it stands in.
                OuterQuery derived(*this, false);
                emitSelectStatement();
            } else {
                // A join in parentheses opens no query, so its tables are noted as sources of the
                // select around it and their names stay usable there.
                emitTableExpression();
            }
            out_ += ')';
            expect(")");
        } else {
            const Token& t = peek();
            if (t.kind != TokenKind::Word && t.kind != TokenKind::Name) {
                fail("expected a table near " + describe(t));
            }
            if (t.kind == TokenKind::Word && (t.text[0] == '#' || t.text[0] == '@')) {
                unsupported("temporary table or variable '" + t.str() + "'");
            }
            const Token& nameToken = routineNameToken();
            std::string_view name = nameToken.text;
            // Set before any arguments are read, so the range covers the name of a table-valued
            // function without its call.
            nameLast = i_;
            if (peek().isSymbol(".")) {
                unsupported("qualified name '" + std::string(name) + ".…'");
            }
            // After a table name, a parenthesis opens the arguments of a function unless a hint
            // word follows it.
            if (peek().isSymbol("(") && !isHint(peek(1))) {
                auto kind = lookup_(name);
                if (!kind || *kind != RoutineKind::TableValued) {
                    fail("unknown table-valued function '" + std::string(name) + "'");
                }
                take();
                out_ += name;
                out_ += '(';
                if (!peek().isSymbol(")")) {
                    emitExpressionList();
                }
                out_ += ')';
                expect(")");
            } else {
                appendIdentifier(out_, name);
            }
        }
        // Hints are accepted on both sides of the alias: "t (nolock) x" and "t x with (nolock)".
        skipTableHints();
        const Token* alias = emitOptionalAlias();
        skipTableHints();
        noteSource(nameFirst, nameLast, alias);
    }

    // ---- expressions -------------------------------------------------------------
    // Expressions are written straight into out_; an operator met after its left operand
    // puts its opening in front of that operand (its mark in out_). The string-returning
    // forms cut what one expression wrote back out of out_.
    std::string expressionList() {
        std::size_t mark = out_.size();
        emitExpressionList();
        return cutFrom(mark);
    }

    std::string expression() {
        std::size_t mark = out_.size();
        emitExpression();
        return cutFrom(mark);
    }

    std::string cutFrom(std::size_t mark) {
        // Leaves out_ exactly as long as it was at the mark, so the text in front of it is
        // untouched.
        std::string text = out_.substr(mark);
        out_.resize(mark);
        return text;
    }

    void emitExpressionList() {
        emitExpression();
        while (accept(",")) {
            out_ += ", ";
            emitExpression();
        }
    }

    void emitExpression() {
        if (isLoneOperand()) {
            emitPrimary();
        } else {
            emitBinary(kOr);
        }
    }

    // A number, a text or a column name that the expression ends after: the common case,
    // which needs none of the operator levels.
    [[gnu::always_inline]] bool isLoneOperand() const {
        // Only looks ahead and takes nothing, so callers may ask before they read the expression.
        // Words classed other than Plain go the long way, because null, case and the like need
        // more than a name written out.
        const Token& t = peek();
        std::size_t length = 1;
        if (t.kind == TokenKind::Word || t.kind == TokenKind::Name) {
            if (t.kind == TokenKind::Word &&
                (t.wordClass != WordClass::Plain || t.text[0] == '@')) {
                return false;
            }
            // Walks over a qualified name such as dbo.t.a, so that the token after all its parts
            // is the one examined.
            while (peek(length).isSymbol(".") && (peek(length + 1).kind == TokenKind::Word ||
                                                  peek(length + 1).kind == TokenKind::Name)) {
                length += 2;
            }
        } else if (t.kind != TokenKind::Number && t.kind != TokenKind::String) {
            return false;
        }
        // The operand stands alone only when this token closes the expression. An operator, or the
        // parenthesis of a function call, sends it through emitBinary.
        const Token& next = peek(length);
        switch (next.kind) {
            case TokenKind::End:
                return true;
            case TokenKind::Symbol:
                return next.isSymbol(",") || next.isSymbol(")") || next.isSymbol(";");
            case TokenKind::Word:
                return next.endsExpression;
            default:
                return false;
        }
    }

    // Operator precedence, loosest first, as the server binds them.
    static constexpr int kOr = 1;
    static constexpr int kAnd = 2;
    // Looser than the comparisons, so that "not a = 1" negates the whole comparison.
    static constexpr int kNot = 3;
    static constexpr int kCompare = 4;
    static constexpr int kAdd = 5;
    static constexpr int kMul = 6;

    // The precedence of the operator at the current token; 0 when there is none.
    [[gnu::always_inline]] int operatorPrecedence() const {
        const Token& t = peek();
        if (t.kind == TokenKind::Symbol) {
            if (t.text.size() == 2) {
                // Relies on the lexer producing two-character symbols for comparisons only.
                return kCompare;  // <= >= <> != !< !>
            }
            switch (t.text[0]) {
                case '=':
                case '<':
                case '>':
                    return kCompare;
                // The bitwise operators share the level of addition, as on the server; SQLite
                // would rank them differently, which is why each operation is written with its own
                // parentheses.
                case '+':
                case '-':
                case '&':
                case '|':
                case '^':
                    return kAdd;
                case '*':
                case '/':
                case '%':
                    return kMul;
                default:
                    return 0;
            }
        }
        if (t.kind != TokenKind::Word || t.wordClass != WordClass::Reserved) {
            return 0;
        }
        if (t.is("or")) {
            return kOr;
        }
        if (t.is("and")) {
            return kAnd;
        }
        if (t.is("between") || t.is("in") || t.is("like") || t.is("is")) {
            return kCompare;
        }
        // Here not belongs to an operator between two operands. In front of anything else it is a
        // prefix, which emitPrefixed handles, and so is no operator at this point.
        if (t.is("not") && (peek(1).is("between") || peek(1).is("in") || peek(1).is("like"))) {
            return kCompare;
        }
        return 0;
    }

    // An expression whose operators bind at least as tightly as minimum.
    void emitBinary(int minimum) {
        // Precedence climbing: operators at or above minimum are taken in a loop, and their right
        // operands are read with a tighter minimum, which groups equal operators from the left. "a
        // = 1 or b = 2 and c = 3" becomes ((a = 1) OR ((b = 2) AND (c = 3))).
        Nesting nesting(*this);
        // Marks held by callers lie at or before this one, so the text inserted here does not
        // shift them.
        std::size_t mark = out_.size();
        std::size_t first = i_;
        // The openings past this point are this chain's own. A nested chain removes its openings
        // before it returns, so the stack is back to this chain's when the next operator is read.
        std::size_t openings = openings_.size();
        emitPrefixed(minimum);
        bool inRun = false;                // the chain is in a run of + and -
        int arguments = 0;                 // the run's call's arguments so far
        std::size_t runCall = 0;           // the run's call among the openings
        std::string signs;                 // the run's operators
        std::string* switching = nullptr;  // the run's own opening once it switches
        while (true) {
            int precedence = operatorPrecedence();
            if (precedence == 0 || precedence < minimum) {
                break;
            }
            const char op = additive(precedence);
            // At 100 operands the run is closed and applyOperator wraps it in a new call, so the
            // 101st operand of a sum gives tsql_add(tsql_add(x1, ..., x100), x101).
            if (op != 0 && inRun && arguments < kMostRunArguments) {
                extendRun();
                ++arguments;
                signs += op;
                // A run of one sign keeps the opening it got from applyOperator. Once a different
                // sign appears, the opening must name them all, and it is rebuilt for each further
                // operand since the list of signs grows.
                if (switching != nullptr || op != signs.front()) {
                    if (switching == nullptr) {
                        switching = &switchingRuns_.emplace_back();
                    }
                    *switching = "tsql_addsub('" + signs + "', ";
                    // Assigned again every time, because the string may have moved its characters
                    // while it grew and the old view would point at freed memory.
                    openings_[runCall] = *switching;
                }
            } else {
                applyOperator(first, precedence);
                arguments = 2;
                // applyOperator adds one opening before it reads the right operand, and the
                // operand's own chain has removed its openings, so the last entry is the one just
                // added.
                runCall = openings_.size() - 1;
                signs.assign(1, op);
                switching = nullptr;
            }
            inRun = op != 0;
        }
        insertOpenings(mark, openings);
    }

    // The embedded database takes at most 127 arguments in a call; a longer run goes on in
    // another call around the first.
    static constexpr int kMostRunArguments = 100;

    // '+' or '-' when the next operator is that addition or subtraction, else 0.
    char additive(int precedence) const {
        if (precedence != kAdd) {
            return 0;
        }
        const Token& t = peek();
        return t.isSymbol("+") ? '+' : (t.isSymbol("-") ? '-' : 0);
    }

    // One more operand of a run of + and -: a + b + c is tsql_add(a, b, c), a - b - c
    // tsql_sub(a, b, c), and a run that switches names its operators first, a + b - c
    // tsql_addsub('+-', a, b, c); so a long concatenation or sum does not nest calls as deep
    // as it is long.
    void extendRun() {
        // Must be called right after the run's last operand, when out_ ends with the closing
        // parenthesis of the run's call.
        take();
        out_.pop_back();  // the run's call is reopened
        out_ += ", ";
        // Reads the operand at the level of multiplication, so a + b * c becomes tsql_add(a,
        // tsql_mul(b, c)).
        emitBinary(kMul);
        out_ += ')';
    }

    // Puts the openings the operators of one chain left, the last one first, in front of
    // the chain's first operand: one insertion per chain keeps long chains linear.
    void insertOpenings(std::size_t mark, std::size_t from) {
        if (openings_.size() == from) {
            return;
        }
        // The usual case of one operator needs no gap and no copying loop.
        if (openings_.size() == from + 1) {
            out_.insert(mark, openings_.back());
            openings_.pop_back();
            return;
        }
        std::size_t size = 0;
        for (std::size_t k = from; k < openings_.size(); ++k) {
            size += openings_[k].size();
        }
        // Opens one gap of the total size and fills it afterwards, so the text behind the mark
        // moves once however many operators the chain has.
        out_.insert(mark, size, ' ');
        char* at = out_.data() + mark;
        // Backwards, because the last operator applied is the outermost call and its opening has
        // to come first.
        for (std::size_t k = openings_.size(); k-- > from;) {
            at = std::copy(openings_[k].begin(), openings_[k].end(), at);
        }
        openings_.resize(from);
    }

    // True when tokens [from, to) are one column name (maybe qualified) or one literal:
    // operands that bring their own collation or need none.
    bool isPlainOperand(std::size_t from, std::size_t to) const {
        if (to == from + 1) {
            const Token& t = t_[from];
            return t.kind == TokenKind::Name || t.kind == TokenKind::String ||
                   t.kind == TokenKind::Number ||
                   (t.kind == TokenKind::Word && t.wordClass == WordClass::Plain);
        }
        // A qualified name has an odd number of tokens, with names at even and dots at odd
        // offsets; an even count cannot be one.
        if (to <= from || (to - from) % 2 == 0) {
            return false;
        }
        for (std::size_t k = from; k < to; ++k) {
            const Token& t = t_[k];
            bool name = t.kind == TokenKind::Name ||
                        (t.kind == TokenKind::Word && t.wordClass == WordClass::Plain);
            if ((k - from) % 2 == 0 ? !name : !t.isSymbol(".")) {
                return false;
            }
        }
        return true;
    }

    void emitPrefixed(int minimum) {
        // Read only where a condition may stand. As an operand of a comparison or a sum, not is
        // left to emitUnary, which does not know it.
        if (minimum <= kNot && accept("not")) {
            out_ += "(NOT ";
            // Takes comparisons but stops at and: "not a = 1 and b = 2" negates the first
            // comparison only.
            emitBinary(kNot);
            out_ += ')';
            return;
        }
        if (minimum <= kCompare && accept("exists")) {
            expect("(");
            out_ += "EXISTS (";
            emitSelectStatement();
            expect(")");
            out_ += ')';
            return;
        }
        emitUnary();
    }

    // Wraps the left operand (its opening goes in front of it when the chain ends) and
    // writes the right one.
    void applyOperator(std::size_t first, int precedence) {
        // The current token must be the operator with this precedence, and the left operand must
        // be written already. Each case pushes one opening and writes the matching close after the
        // right operand, which is read one level tighter.
        switch (precedence) {
            case kOr:
                take();
                openings_.push_back("(");
                out_ += " OR ";
                emitBinary(kAnd);
                out_ += ')';
                return;
            case kAnd:
                take();
                openings_.push_back("(");
                out_ += " AND ";
                emitBinary(kNot);
                out_ += ')';
                return;
            case kAdd: {
                const Token& op = take();
                if (op.isSymbol("+") || op.isSymbol("-")) {
                    openings_.push_back(op.isSymbol("+") ? "tsql_add(" : "tsql_sub(");
                    out_ += ", ";
                } else {
                    if (op.isSymbol("^")) {
                        unsupported("bitwise exclusive or");
                    }
                    // SQLite has & and | itself, so they stay operators; the parentheses fix the
                    // server's grouping.
                    openings_.push_back("(");
                    out_ += ' ';
                    out_ += op.text;
                    out_ += ' ';
                }
                emitBinary(kMul);
                out_ += ')';
                return;
            }
            case kMul: {
                const Token& op = take();
                openings_.push_back(op.isSymbol("*")   ? "tsql_mul("
                                    : op.isSymbol("/") ? "tsql_div("
                                                       : "tsql_mod(");
                out_ += ", ";
                // Nothing but a sign or ~ binds tighter than multiplication, so the right operand
                // is a single unary expression.
                emitUnary();
                out_ += ')';
                return;
            }
            default:
                comparison(first);
                return;
        }
    }

    void comparison(std::size_t first) {
        const Token& t = peek();
        if (t.kind == TokenKind::Symbol) {
            // Must come before the operator is taken, as the position is still the end of the left
            // operand.
            bool leftPlain = isPlainOperand(first, i_);
            std::string_view op = take().text;
            // SQLite lacks the two negated orderings, so they become their opposites: "not less
            // than" is >=, "not greater than" is <=.
            if (op == "!=") {
                op = "<>";
            } else if (op == "!<") {
                op = ">=";
            } else if (op == "!>") {
                op = "<=";
            }
            if (peek().is("all") || peek().is("any") || peek().is("some")) {
                unsupported("comparison with " + peek().str());
            }
            openings_.push_back("(");
            out_ += ' ';
            out_ += op;
            out_ += ' ';
            std::size_t right = i_;
            emitBinary(kAdd);
            if (!leftPlain && !isPlainOperand(right, i_)) {
                // Two computed values: texts compare as the server's collation has them
                // (a column or a literal on either side brings it already).
                out_ += " COLLATE TSQL";
            }
            out_ += ')';
            return;
        }
        // operatorPrecedence accepts a leading not only before between, in and like, so one of
        // those follows when it is taken here.
        bool negated = accept("not");
        std::string_view notText = negated ? "NOT " : "";
        if (accept("between")) {
            openings_.push_back("(");
            out_ += ' ';
            out_ += notText;
            out_ += "BETWEEN ";
            // Both bounds are read at the level of addition. A looser level would swallow the and
            // that separates them.
            emitBinary(kAdd);
            expect("and");
            out_ += " AND ";
            emitBinary(kAdd);
            out_ += ')';
            return;
        }
        if (accept("in")) {
            expect("(");
            openings_.push_back("(");
            out_ += ' ';
            out_ += notText;
            out_ += "IN (";
            // emitSelectStatement takes a parenthesised select as well and drops its parentheses,
            // so the query stands directly inside IN ( ).
            if (peek().is("select") || (peek().isSymbol("(") && peek(1).is("select"))) {
                emitSelectStatement();
            } else {
                emitExpressionList();
            }
            expect(")");
            out_ += "))";
            return;
        }
        if (accept("like")) {
            // A function stands in for SQLite's own LIKE, with the value first, then the pattern,
            // then the escape character if there is one. "a not like 'x%'" becomes (NOT
            // tsql_like(a, 'x%' COLLATE TSQL)).
            openings_.push_back(negated ? "(NOT tsql_like(" : "tsql_like(");
            out_ += ", ";
            emitBinary(kAdd);
            if (accept("escape")) {
                out_ += ", ";
                emitBinary(kAdd);
            }
            out_ += negated ? "))" : ")";
            return;
        }
        expect("is");
        bool isNot = accept("not");
        expect("null");
        openings_.push_back("(");
        out_ += isNot ? " IS NOT NULL)" : " IS NULL)";
    }

    void emitUnary() {
        const Token& t = peek();
        // Operands without a sign leave here before a nesting level is counted, so only real
        // chains of signs use levels up.
        if (t.kind != TokenKind::Symbol || t.text.size() != 1 ||
            (t.text[0] != '-' && t.text[0] != '+' && t.text[0] != '~')) {
            emitPrimary();
            return;
        }
        Nesting nesting(*this);
        if (accept("-")) {
            // A signed number stays a literal. In "- -5" the outer sign sees no number next and
            // gives tsql_neg(-5), so two minus signs, which would start a comment, do not end up
            // side by side.
            if (peek().kind == TokenKind::Number) {
                out_ += '-';
                out_ += take().text;
                return;
            }
            out_ += "tsql_neg(";
            emitUnary();
            out_ += ')';
            return;
        }
        if (accept("+")) {
            emitUnary();
            return;
        }
        take();  // ~
        out_ += "(~ ";
        emitUnary();
        out_ += ')';
    }

    void emitPrimary() {
        const Token& t = peek();
        switch (t.kind) {
            case TokenKind::Number:
                out_ += take().text;
                return;
            case TokenKind::String:
                out_ += take().text;
                // Gives a literal the server's collation, so that a comparison or sort it takes
                // part in uses that and not SQLite's bytewise default.
                out_ += " COLLATE TSQL";
                return;
            case TokenKind::Name:
                emitColumnReference();
                return;
            case TokenKind::Symbol:
                if (t.isSymbol("(")) {
                    take();
                    out_ += '(';
                    // A select in parentheses here is a scalar subquery, and the parentheses are
                    // kept around its text.
                    if (peek().is("select")) {
                        emitSelectStatement();
                    } else {
                        emitExpression();
                    }
                    expect(")");
                    out_ += ')';
                    return;
                }
                unexpected();
            case TokenKind::End:
                fail("unexpected end of statement");
            case TokenKind::Word:
                break;
        }
        // The words tested for below therefore have to be classed other than Plain by the lexer.
        // That includes dbo: classed Plain, dbo.f(1) would be read as a column.
        if (t.wordClass == WordClass::Plain && t.text[0] != '@') {
            // A column or a function: the common case, past the keyword tests below.
            if (peek(1).isSymbol("(")) {
                emitFunctionCall();
            } else {
                emitColumnReference();
            }
            return;
        }
        if (t.text[0] == '@') {
            unsupported("variable '" + t.str() + "'");
        }
        if (accept("null")) {
            out_ += "NULL";
        } else if (t.is("case")) {
            emitCase();
        } else if (t.is("cast")) {
            emitCast();
        } else if (t.is("convert")) {
            emitConvert();
        } else if (t.is("current_timestamp")) {
            take();
            out_ += "tsql_getdate()";
        } else if (peek(1).isSymbol("(") ||
                   (t.is("dbo") && peek(1).isSymbol(".") && peek(3).isSymbol("("))) {
            emitFunctionCall();
        } else if (isReserved(t)) {
            unexpected();
        } else {
            // A word that is special elsewhere but not reserved, with no parenthesis after it, is
            // an ordinary column name.
            emitColumnReference();
        }
    }

    void emitColumnReference() {
        // Remembers where the name starts, so that noteColumn gets the whole qualified name. Each
        // part is quoted on its own, as needed.
        std::size_t first = i_;
        appendIdentifier(out_, take().text);
        while (peek().isSymbol(".")) {
            take();
            const Token& part = take();
            if (part.kind != TokenKind::Word && part.kind != TokenKind::Name) {
                fail("expected a name near " + describe(part));
            }
            out_ += '.';
            appendIdentifier(out_, part.text);
        }
        noteColumn(first, i_);
    }

    void emitCase() {
        expect("case");
        out_ += "CASE";
        // With a value before the first when, the branches are compared with it; without one they
        // are conditions. Both forms exist in SQLite, so only the expressions inside need
        // rewriting.
        if (!peek().is("when")) {
            out_ += ' ';
            emitExpression();
        }
        while (accept("when")) {
            out_ += " WHEN ";
            emitExpression();
            expect("then");
            out_ += " THEN ";
            emitExpression();
        }
        if (accept("else")) {
            out_ += " ELSE ";
            emitExpression();
        }
        expect("end");
        out_ += " END";
    }

    // A type name as cast and convert take it: the name, and its length or precision
    // and scale ("varchar(20)", "decimal(15, 2)", "varchar(max)").
    void appendTypeArguments(std::string& out) {
        // Writes three arguments whatever was given, so that tsql_convert gets them in fixed
        // places: varchar(20) gives 'varchar', 20, NULL and decimal(15, 2) gives 'decimal', 15, 2.
        // A length of max is passed as -1.
        const Token& name = take();
        if (name.kind != TokenKind::Word) {
            fail("expected a type near " + describe(name));
        }
        static constexpr std::string_view kTypes[] = {
            "varchar",  "nvarchar",      "char",      "nchar",    "text",    "ntext",
            "sysname",  "int",           "bigint",    "smallint", "tinyint", "bit",
            "float",    "real",          "decimal",   "numeric",  "money",   "smallmoney",
            "datetime", "smalldatetime", "datetime2", "date",     "time"};
        if (!contains(kTypes, name.lower)) {
            unsupported("type '" + name.str() + "'");
        }
        std::string_view length = "NULL";
        std::string_view scale = "NULL";
        if (accept("(")) {
            if (accept("max")) {
                length = "-1";
            } else {
                length = take().text;
                if (accept(",")) {
                    scale = take().text;
                }
            }
            expect(")");
        }
        out += '\'';
        out += name.lower;
        out += "', ";
        out += length;
        out += ", ";
        out += scale;
    }

    void emitCast() {
        expect("cast");
        expect("(");
        out_ += "tsql_convert(";
        // The type is inserted here once it has been read: "cast(a as int)" becomes
        // tsql_convert('int', NULL, NULL, a, NULL). The last argument is the style, which cast
        // does not have.
        std::size_t mark = out_.size();
        emitExpression();
        expect("as");
        // The type comes first in the call but last in the text.
        std::string type;
        appendTypeArguments(type);
        type += ", ";
        out_.insert(mark, type);
        expect(")");
        out_ += ", NULL)";
    }

    void emitConvert() {
        expect("convert");
        expect("(");
        out_ += "tsql_convert(";
        // The type comes first in the source too, so it can go straight to the output:
        // "convert(varchar(10), d, 120)" becomes tsql_convert('varchar', 10, NULL, d, 120).
        appendTypeArguments(out_);
        expect(",");
        out_ += ", ";
        emitExpression();
        out_ += ", ";
        if (accept(",")) {
            emitExpression();
        } else {
            out_ += "NULL";
        }
        expect(")");
        out_ += ')';
    }

    void emitDatePartArgument() {
        // A date part is a bare word, not an expression; read as one it would be taken for a
        // column. It is passed on as a text, so dateadd(dd, 1, x) becomes tsql_dateadd('day', 1,
        // x).
        const Token& t = take();
        auto part = t.kind == TokenKind::Word ? datePart(t.lower) : std::nullopt;
        if (!part) {
            unsupported("date part '" + t.str() + "'");
        }
        out_ += '\'';
        out_ += *part;
        out_ += '\'';
    }

    void emitFunctionCall() {
        // Must be read before routineNameToken drops the prefix. A call written with dbo can only
        // mean a routine from the lookup, so it skips the date functions and the built-ins.
        bool schema = peek().is("dbo") && peek(1).isSymbol(".");
        const Token& nameToken = routineNameToken();
        std::string_view name = nameToken.text;
        std::string_view lower = nameToken.lower;
        expect("(");
        if (!schema && (lower == "datediff" || lower == "dateadd" || lower == "datepart")) {
            out_ += "tsql_";
            out_ += lower;
            out_ += '(';
            emitDatePartArgument();
            while (accept(",")) {
                out_ += ", ";
                emitExpression();
            }
        } else if (auto kind = lookup_(name); kind) {
            if (*kind != RoutineKind::Scalar) {
                fail("'" + std::string(name) + "' is not a scalar function");
            }
            out_ += name;
            out_ += '(';
            if (!peek().isSymbol(")")) {
                emitExpressionList();
            }
        } else if (const Builtin* builtin = schema ? nullptr : findBuiltin(lower)) {
            out_ += builtin->sqlite;
            out_ += '(';
            // Lives to the end of this block, so it covers the columns of the arguments and
            // nothing after them.
            Aggregate aggregate(*this, builtin->aggregate);
            if (lower == "count" && accept("*")) {
                out_ += '*';
            } else if (!peek().isSymbol(")")) {
                if (accept("distinct")) {
                    out_ += "DISTINCT ";
                } else {
                    accept("all");
                }
                emitExpressionList();
            }
        } else {
            unsupported("function '" + std::string(name) + "'");
        }
        expect(")");
        if (peek().is("over")) {
            unsupported("window function (over)");
        }
        out_ += ')';
    }

    static std::string join(const std::vector<std::string>& parts) {
        std::size_t size = 0;
        for (const auto& part : parts) {
            size += part.size() + 2;
        }
        std::string out;
        out.reserve(size);
        for (std::size_t k = 0; k < parts.size(); ++k) {
            if (k > 0) {
                out += ", ";
            }
            out += parts[k];
        }
        return out;
    }

    const std::vector<Token>& t_;
    // Holds all the text translated so far, not just the current expression; the marks are offsets
    // into it.
    std::string out_;  // the expression being written
    std::size_t i_ = 0;
    const RoutineLookup& lookup_;
    // Views of string literals or of strings in switchingRuns_, so those strings must stay in
    // place until their chain has been inserted.
    std::vector<std::string_view> openings_;  // of the operator chains being written
    // A deque keeps its elements where they are when it grows at the end, which the views in
    // openings_ and the pointer in emitBinary depend on. A vector would move them.
    std::deque<std::string> switchingRuns_;   // the openings of runs of + and - that switch
    std::vector<Query> queries_;              // the selects being read
    Notes notes_;                             // what they noted
    int depth_ = 0;                           // nesting levels being read
    // Mutable because the checks that count are const. It is not reset between queries, so the
    // budget covers the whole text.
    mutable std::size_t groupingSpent_ = 0;   // comparisons spent on grouped columns
};

}  // namespace

RewrittenStatement rewriteTsql(std::string_view tsql, const RoutineLookup& lookup) {
    // A named object, because the Rewriter keeps only a reference to the tokens and they must live
    // until run has returned.
    TokenList tokens(tsql);
    return Rewriter(tokens.tokens(), lookup).run();
}

}  // namespace qv::db
