// FILTRRAPORTU: a report's saved filter and condition merged into an SQL text.

#include <cctype>
#include <exception>
#include <string>
#include <string_view>

#include "framework/runners/runner_texts.h"
#include "framework/runners/runners.h"
#include "platform/runtime/files/ini_file.h"
#include "platform/temba/record_buffers.h"
#include "platform/vorrun/messages.h"

namespace qv::framework {

namespace {

// Where the clauses of a statement's outer level start (npos when it has none).
struct Clauses {
    std::size_t where = std::string_view::npos;
    std::size_t orderBy = std::string_view::npos;
};

bool wordCharacter(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) != 0 || c == '_' || c == '@' || c == '#' || c == '$' || u >= 0x80;
}

// The keyword at `at` as a whole word (any case); the position after it, or npos.
std::size_t wordAt(std::string_view sql, std::size_t at, std::string_view word) {
    if (at > 0 && wordCharacter(sql[at - 1])) {
        return std::string_view::npos;
    }
    if (sql.size() - at < word.size()) {
        return std::string_view::npos;
    }
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (std::toupper(static_cast<unsigned char>(sql[at + k])) != word[k]) {
            return std::string_view::npos;
        }
    }
    const std::size_t end = at + word.size();
    return end < sql.size() && wordCharacter(sql[end]) ? std::string_view::npos : end;
}

// "ORDER BY" at `at`, with any white space between the two words.
bool orderByAt(std::string_view sql, std::size_t at) {
    std::size_t next = wordAt(sql, at, "ORDER");
    if (next == std::string_view::npos || next >= sql.size() ||
        std::isspace(static_cast<unsigned char>(sql[next])) == 0) {
        return false;
    }
    while (next < sql.size() && std::isspace(static_cast<unsigned char>(sql[next])) != 0) {
        ++next;
    }
    return wordAt(sql, next, "BY") != std::string_view::npos;
}

// The position after a quoted text, a bracketed name or a comment that starts at `at`; `at`
// itself when none starts there.
std::size_t skipQuoted(std::string_view sql, std::size_t at) {
    const char c = sql[at];
    auto until = [&](std::string_view end, std::size_t from) {
        const std::size_t found = sql.find(end, from);
        return found == std::string_view::npos ? sql.size() : found + end.size();
    };
    if (c == '\'' || c == '"') {
        return until(std::string_view(&sql[at], 1), at + 1);  // a doubled quote reopens it
    }
    if (c == '[') {
        return until("]", at + 1);
    }
    if (sql.substr(at, 2) == "--") {
        return until("\n", at + 2);
    }
    if (sql.substr(at, 2) == "/*") {
        return until("*/", at + 2);
    }
    return at;
}

// The outer level's WHERE and first ORDER BY: texts in quotes, bracketed names, comments and
// everything between parentheses (subqueries, function arguments) are not looked into.
Clauses outerClauses(std::string_view sql) {
    Clauses found;
    int depth = 0;
    std::size_t at = 0;
    while (at < sql.size()) {
        if (const std::size_t after = skipQuoted(sql, at); after != at) {
            at = after;
            continue;
        }
        const char c = sql[at];
        if (c == '(') {
            ++depth;
        } else if (c == ')' && depth > 0) {
            --depth;
        } else if (depth == 0 && found.where == std::string_view::npos &&
                   wordAt(sql, at, "WHERE") != std::string_view::npos) {
            found.where = at;
        } else if (depth == 0 && orderByAt(sql, at)) {
            found.orderBy = at;
            break;
        }
        ++at;
    }
    return found;
}

// The saved filter of the calling list, where the Crystal runner leaves it.
std::string savedFilter() {
    const std::filesystem::path path = productIniPath();
    try {
        return files::IniFile(path, files::TextEncoding::Cp1250).read("Crystal", "Filtr", "");
    } catch (const std::exception& error) {
        vorrun::MSG_OSTRZEZENIE("Nie udało się odczytać pliku " + path.string() + ".|" +
                                error.what());
        return {};
    }
}

}  // namespace

std::string FILTRRAPORTU(std::string_view sql, std::string_view) {
    const temba::RAPORT& report = temba::raport();
    std::string filter = report.PAR_FILTR == 1 ? savedFilter() : std::string();
    if (const std::string condition = clipped(report.WARUNEK); !condition.empty()) {
        filter = filter.empty() ? condition : filter + " and " + condition;
    }
    if (filter.empty()) {
        return std::string(sql);
    }
    const Clauses clauses = outerClauses(sql);
    const std::string joint = clauses.where != std::string_view::npos ? " and " : " where ";
    if (clauses.orderBy == std::string_view::npos) {
        return std::string(sql) + joint + filter;
    }
    return std::string(sql.substr(0, clauses.orderBy)) + joint + filter + " " +
           clipped(sql.substr(clauses.orderBy));
}

}  // namespace qv::framework
