#pragma once
// Splits a T-SQL text into tokens: words, [bracketed] and "quoted" names, strings with
// doubled apostrophes, numbers (also when a keyword is glued to them, as in 99999and),
// and symbols. Comments and blanks are dropped.

#include <string>
#include <string_view>
#include <vector>

namespace qv::db {

enum class TokenKind { Word, Name, String, Number, Symbol, End };

struct Token {
    TokenKind kind;
    // Word: as written; Name: the name without its brackets or quotes; String: the
    // literal with its apostrophes (an N prefix dropped); Number and Symbol: as written.
    std::string text;
    // Word: lower case, for keyword tests.
    std::string lower;
    std::size_t offset;

    bool is(std::string_view word) const { return kind == TokenKind::Word && lower == word; }
    bool isSymbol(std::string_view symbol) const {
        return kind == TokenKind::Symbol && text == symbol;
    }
};

// Throws qv::db::Error on an unterminated string, name or comment.
std::vector<Token> tokenize(std::string_view sql);

}  // namespace qv::db
