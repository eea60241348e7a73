#pragma once
// Splits a T-SQL text into tokens: words, [bracketed] and "quoted" names, strings with
// doubled apostrophes, numbers (also when a keyword is glued to them, as in 99999and),
// and symbols. Comments and blanks are dropped.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace qv::db {

enum class TokenKind { Word, Name, String, Number, Symbol, End };

// What a word is to the rewriter: a plain name, a keyword it tests for, or a reserved
// keyword that ends an expression or a clause and is never an alias.
enum class WordClass : std::uint8_t { Plain, Keyword, Reserved };

// Token texts are views into the token list that made them.
struct Token {
    TokenKind kind;
    // Word: as written; Name: the name without its brackets or quotes; String: the
    // literal with its apostrophes (an N prefix dropped); Number and Symbol: as written.
    std::string_view text;
    // Word and Name: lower case (ASCII letters), for keyword tests.
    std::string_view lower;
    std::size_t offset;
    WordClass wordClass = WordClass::Plain;
    // A reserved word after which an expression cannot go on (from, where, then, as …).
    bool endsExpression = false;

    std::string str() const { return std::string(text); }
    [[gnu::always_inline]] bool is(std::string_view word) const {
        return kind == TokenKind::Word && wordClass != WordClass::Plain && same(lower, word);
    }
    [[gnu::always_inline]] bool isSymbol(std::string_view symbol) const {
        return kind == TokenKind::Symbol && same(text, symbol);
    }
    // Equality that looks at the size and first character before the rest: keyword tests
    // run many times per token.
    [[gnu::always_inline]] static bool same(std::string_view a, std::string_view b) {
        if (a.size() != b.size() || (!a.empty() && a[0] != b[0])) {
            return false;
        }
        for (std::size_t k = 1; k < a.size(); ++k) {
            if (a[k] != b[k]) {
                return false;
            }
        }
        return true;
    }
};

// The tokens of one text, ending with an End token. Throws qv::db::Error on an
// unterminated string, name or comment. Holds the texts the tokens view, so it stays put.
class TokenList {
  public:
    explicit TokenList(std::string_view sql);
    TokenList(const TokenList&) = delete;
    TokenList& operator=(const TokenList&) = delete;
    const std::vector<Token>& tokens() const { return tokens_; }

  private:
    friend class Lexer;
    std::string source_;             // the text, followed by a few zero bytes
    std::string lowered_;            // the same with ASCII letters in lower case
    std::deque<std::string> names_;  // names whose doubled brackets were undone
    std::vector<Token> tokens_;
};

}  // namespace qv::db
