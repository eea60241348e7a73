#include "platform/vorrun/marks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <vector>

#include "platform/db/collation.h"
#include "platform/db/transaction.h"
#include "platform/runtime/windows/window.h"
#include "platform/vorrun/context.h"
#include "platform/vorrun/db_access.h"
#include "platform/vorrun/free_sql.h"

namespace qv::vorrun {
namespace {

// Ids per delete or insert statement when marks are written in batches.
constexpr std::size_t kIdsPerStatement = 500;

using Ids = std::vector<std::int64_t>;

std::string userMarks(std::int32_t usage) {
    return " from ZAZNACZONE where UZYCIE=" + detail::number(usage) +
           " and ID_SESJI=" + detail::number(context().ID_UZYTKOWNIKA);
}

std::int64_t recordId(double id) {
    return std::isfinite(id) ? std::llround(id) : 0;
}

// Runs an operation; a failed statement is left in the error state and gives `failed`.
template <typename Operation>
auto guarded(Operation operation, decltype(operation()) failed) {
    try {
        auto result = operation();
        detail::clearError();
        return result;
    } catch (const qv::db::Error& error) {
        detail::recordFailure(error);
        return failed;
    }
}

// A word or symbol of an SQL text at parenthesis depth 0.
struct Word {
    std::size_t begin;
    std::size_t end;
    std::string lower;
};

std::size_t skipQuoted(std::string_view sql, std::size_t pos, char close) {
    for (++pos; pos < sql.size(); ++pos) {
        if (sql[pos] == close) {
            if (close != ']' && pos + 1 < sql.size() && sql[pos + 1] == close) {
                ++pos;  // a doubled quote stands for itself
                continue;
            }
            return pos + 1;
        }
    }
    return sql.size();
}

bool wordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '@' || c == '#' ||
           (static_cast<unsigned char>(c) & 0x80);
}

// The words of a statement outside parentheses, quotes and comments.
std::vector<Word> topLevelWords(std::string_view sql) {
    std::vector<Word> words;
    int depth = 0;
    std::size_t pos = 0;
    while (pos < sql.size()) {
        char c = sql[pos];
        if (c == '\'' || c == '"' || c == '[') {
            pos = skipQuoted(sql, pos, c == '[' ? ']' : c);
        } else if (c == '-' && pos + 1 < sql.size() && sql[pos + 1] == '-') {
            std::size_t eol = sql.find('\n', pos);
            pos = eol == std::string_view::npos ? sql.size() : eol;
        } else if (c == '/' && pos + 1 < sql.size() && sql[pos + 1] == '*') {
            std::size_t end = sql.find("*/", pos + 2);
            pos = end == std::string_view::npos ? sql.size() : end + 2;
        } else if (c == '(') {
            ++depth;
            ++pos;
        } else if (c == ')') {
            --depth;
            ++pos;
        } else if (wordChar(c)) {
            std::size_t begin = pos;
            while (pos < sql.size() && wordChar(sql[pos])) {
                ++pos;
            }
            if (depth == 0) {
                std::string lower(sql.substr(begin, pos - begin));
                for (char& l : lower) {
                    l = static_cast<char>(std::tolower(static_cast<unsigned char>(l)));
                }
                words.push_back({begin, pos, std::move(lower)});
            }
        } else {
            ++pos;
        }
    }
    return words;
}

// The column's name as a result column: the part after the last point, without brackets.
std::string bareName(std::string_view column) {
    std::size_t dot = column.rfind('.');
    std::string_view name = dot == std::string_view::npos ? column : column.substr(dot + 1);
    std::string out;
    for (char c : name) {
        if (c != '[' && c != ']' && c != ' ') {
            out += c;
        }
    }
    return out;
}

void addIds(Ids& ids, const std::string& text) {
    if (std::optional<std::int64_t> id = detail::wholeNumber(text)) {
        ids.push_back(*id);
    }
}

// The ids a statement returns in its key column.
Ids statementIds(std::string_view sql, std::string_view keyColumn) {
    Ids ids;
    if (std::optional<std::string> query = keyQuery(sql, keyColumn)) {
        for (const std::string& text : detail::firstColumn(*query)) {
            addIds(ids, text);
        }
        return ids;
    }
    // Not a plain select: run it as it is and take the key column by its name.
    auto cursor = qv::db::currentConnection()->run(sql);
    std::string name = bareName(keyColumn);
    int column = -1;
    for (int k = 0; k < cursor->columnCount(); ++k) {
        if (qv::db::compareText(cursor->columnName(k), name) == 0) {
            column = k;
            break;
        }
    }
    if (column < 0) {
        throw qv::db::Error(0, "the statement has no column " + std::string(keyColumn));
    }
    while (cursor->next()) {
        addIds(ids, cursor->text(column));
    }
    return ids;
}

std::set<std::int64_t> markedIds(std::int32_t usage) {
    std::set<std::int64_t> marked;
    for (const std::string& text : detail::firstColumn("select ID" + userMarks(usage))) {
        if (std::optional<std::int64_t> id = detail::wholeNumber(text)) {
            marked.insert(*id);
        }
    }
    return marked;
}

void insertMarks(std::int32_t usage, const Ids& ids) {
    std::string prefix =
        "(" + detail::number(usage) + "," + detail::number(context().ID_UZYTKOWNIKA) + ",";
    for (std::size_t from = 0; from < ids.size(); from += kIdsPerStatement) {
        std::string sql = "insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) values ";
        std::size_t to = std::min(ids.size(), from + kIdsPerStatement);
        for (std::size_t k = from; k < to; ++k) {
            if (k > from) {
                sql += ',';
            }
            sql += prefix + detail::number(ids[k]) + ")";
        }
        detail::execute(sql);
    }
}

void deleteMarks(std::int32_t usage, const Ids& ids) {
    for (std::size_t from = 0; from < ids.size(); from += kIdsPerStatement) {
        std::string sql = "delete" + userMarks(usage) + " and ID in (";
        std::size_t to = std::min(ids.size(), from + kIdsPerStatement);
        for (std::size_t k = from; k < to; ++k) {
            if (k > from) {
                sql += ',';
            }
            sql += detail::number(ids[k]);
        }
        detail::execute(sql + ")");
    }
}

// Replaces the marks of `target` by a copy of those of `source`.
void copyMarks(std::int32_t source, std::int32_t target) {
    if (source == target) {
        return;  // a set is its own copy; deleting it first would lose it
    }
    detail::execute("delete" + userMarks(target));
    detail::execute("insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) select distinct " +
                    detail::number(target) + ", ID_SESJI, ID" + userMarks(source));
}

}  // namespace

std::optional<std::string> keyQuery(std::string_view sql, std::string_view keyColumn) {
    std::vector<Word> words = topLevelWords(sql);
    if (words.empty() || words[0].lower != "select") {
        return std::nullopt;
    }
    std::size_t listStart = words[0].end;
    std::size_t next = 1;
    std::string prefix;
    if (next < words.size() && (words[next].lower == "distinct" || words[next].lower == "all")) {
        prefix += words[next].lower + " ";
        listStart = words[next].end;
        ++next;
    }
    bool top = false;
    if (next < words.size() && words[next].lower == "top") {
        // "top N", "top (N)", "top N percent": everything up to the select list's first word.
        top = true;
        std::size_t end = words[next].end;
        std::size_t after = next + 1;
        if (after < words.size() &&
            sql.substr(end, words[after].begin - end).find('(') == std::string_view::npos) {
            end = words[after].end;
            ++after;
        } else {
            std::size_t close = sql.find(')', end);
            end = close == std::string_view::npos ? end : close + 1;
        }
        if (after < words.size() && words[after].lower == "percent") {
            end = words[after].end;
        }
        prefix += std::string(sql.substr(words[next].begin, end - words[next].begin)) + " ";
        listStart = end;
    }
    std::optional<std::size_t> from;
    std::optional<std::size_t> order;
    for (std::size_t k = next; k < words.size(); ++k) {
        const std::string& w = words[k].lower;
        if (w == "union" || w == "except" || w == "intersect" || w == "into" ||
            (w == "select" && k > 0)) {
            return std::nullopt;
        }
        if (w == "from" && !from && words[k].begin >= listStart) {
            from = words[k].begin;
        }
        if (w == "order" && k + 1 < words.size() && words[k + 1].lower == "by") {
            order = words[k].begin;
        }
    }
    if (!from) {
        return std::nullopt;
    }
    std::size_t restEnd = (order && !top && *order > *from) ? *order : sql.size();
    return "select " + prefix + std::string(keyColumn) + " as QV_ID " +
           std::string(sql.substr(*from, restEnd - *from));
}

void ZAZNACZSQL(std::int32_t usage, double id) {
    std::string key = detail::number(recordId(id));
    guarded(
        [&] {
            return detail::execute(
                "insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) select " + detail::number(usage) +
                "," + detail::number(context().ID_UZYTKOWNIKA) + "," + key +
                " where not exists (select 1" + userMarks(usage) + " and ID=" + key + ")");
        },
        -1LL);
}

void ODZNACZSQL(std::int32_t usage, double id) {
    guarded(
        [&] {
            return detail::execute("delete" + userMarks(usage) +
                                   " and ID=" + detail::number(recordId(id)));
        },
        -1LL);
}

std::int32_t ZAZNACZALLSQL(std::int32_t usage, std::string_view sql, std::string_view keyColumn) {
    return guarded(
        [&] {
            if (std::optional<std::string> query = keyQuery(sql, keyColumn)) {
                // One statement: the server marks what the list holds and is not marked yet.
                return static_cast<std::int32_t>(detail::execute(
                    "insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) select distinct " +
                    detail::number(usage) + "," + detail::number(context().ID_UZYTKOWNIKA) +
                    ",Q.QV_ID from (" + *query +
                    ") Q where Q.QV_ID is not null and not exists (select 1" + userMarks(usage) +
                    " and ID=Q.QV_ID)"));
            }
            Ids ids = statementIds(sql, keyColumn);
            std::set<std::int64_t> marked = markedIds(usage);
            Ids added;
            for (std::int64_t id : ids) {
                if (marked.insert(id).second) {
                    added.push_back(id);
                }
            }
            insertMarks(usage, added);
            return static_cast<std::int32_t>(added.size());
        },
        -1);
}

std::int32_t INWERSJASQL(std::int32_t usage, std::string_view sql, std::string_view keyColumn) {
    return guarded(
        [&] {
            Ids ids = statementIds(sql, keyColumn);
            std::set<std::int64_t> marked = markedIds(usage);
            std::set<std::int64_t> seen;
            Ids added;
            Ids removed;
            for (std::int64_t id : ids) {
                if (!seen.insert(id).second) {
                    continue;
                }
                (marked.count(id) ? removed : added).push_back(id);
            }
            deleteMarks(usage, removed);
            insertMarks(usage, added);
            return static_cast<std::int32_t>(seen.size());
        },
        -1);
}

void ODZNACZALLSQL(std::int32_t usage) {
    guarded([&] { return detail::execute("delete" + userMarks(usage)); }, -1LL);
}

std::int32_t markExactly(std::int32_t usage, const std::vector<double>& ids) {
    return guarded(
        [&] {
            Ids records;
            records.reserve(ids.size());
            for (double id : ids) {
                records.push_back(recordId(id));
            }
            std::sort(records.begin(), records.end());
            records.erase(std::unique(records.begin(), records.end()), records.end());
            qv::db::Transaction transaction(*qv::db::currentConnection());
            detail::execute("delete" + userMarks(usage));
            insertMarks(usage, records);
            transaction.commit();
            return static_cast<std::int32_t>(records.size());
        },
        -1);
}

std::int32_t ILEZAZNACZONYCH(std::int32_t usage) {
    return guarded(
        [&] {
            std::optional<std::string> count =
                detail::firstValue("select count(distinct ID)" + userMarks(usage));
            return static_cast<std::int32_t>(count ? detail::wholeNumber(*count).value_or(0) : 0);
        },
        -1);
}

void DISPLAYZAZNACZONE(qv::win::Window& window, std::int32_t control, std::int32_t count,
                       std::string_view noun) {
    qv::win::Control& box = window.control(control);
    box.text = "Ilość zaznaczonych " + std::string(noun) + " : " + std::to_string(count);
    box.extra["icon"] = count > 0 ? "boxon.ico" : "boxoff.ico";
}

void ZACHOWAJ_TOVARIX_ZAZNACZONE(std::int32_t usage, std::int32_t keptUsage) {
    guarded(
        [&] {
            copyMarks(usage, keptUsage);
            return 0;
        },
        -1);
}

void PRZYWROC_TOVARIX_ZAZNACZONE(std::int32_t usage, std::int32_t keptUsage) {
    guarded(
        [&] {
            copyMarks(keptUsage, usage);
            return 0;
        },
        -1);
}

}  // namespace qv::vorrun
