#include "platform/db/tsql_lexer.h"

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/db/connection.h"

namespace qv::db {
namespace {

// Character classes: bit 1 starts a word, bit 2 continues one, bit 4 is a blank.
constexpr std::array<std::uint8_t, 256> kCharClass = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        bool start = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '@' ||
                     c == '#' || c >= 0x80;
        bool part = start || (c >= '0' && c <= '9') || c == '$';
        bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
        classes[c] = static_cast<std::uint8_t>((start ? 1 : 0) | (part ? 2 : 0) | (blank ? 4 : 0));
    }
    return classes;
}();

bool isWordStart(unsigned char c) {
    return (kCharClass[c] & 1) != 0;
}

bool isWordChar(unsigned char c) {
    return (kCharClass[c] & 2) != 0;
}

bool isBlank(unsigned char c) {
    return (kCharClass[c] & 4) != 0;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Words the rewriter tests for. Reserved ones end an expression or a clause.
struct KeywordTable {
    static constexpr std::size_t kLongest = 17;
    // Keywords by length and first letter: a look-up compares a few words at most.
    std::array<std::vector<std::pair<std::string_view, WordClass>>, (kLongest + 1) * 26> slots;

    KeywordTable() {
        for (std::string_view w : {"any", "call", "cast", "convert", "current_timestamp", "dbo",
                                   "exec", "execute", "hash", "insert", "loop", "max", "merge",
                                   "over", "percent", "some", "table", "ties", "truncate"}) {
            slot(w).emplace_back(w, WordClass::Keyword);
        }
        for (std::string_view w :
             {"select", "from",   "where",     "group",   "order",   "by",     "having",
              "union",  "except", "intersect", "into",    "on",      "join",   "inner",
              "left",   "right",  "full",      "cross",   "outer",   "with",   "as",
              "and",    "or",     "not",       "when",    "then",    "else",   "end",
              "asc",    "desc",   "set",       "values",  "between", "like",   "in",
              "is",     "null",   "case",      "exists",  "escape",  "top",    "distinct",
              "all",    "option", "for",       "collate", "apply",   "delete", "update"}) {
            slot(w).emplace_back(w, WordClass::Reserved);
        }
    }
    std::vector<std::pair<std::string_view, WordClass>>& slot(std::string_view w) {
        return slots[w.size() * 26 + static_cast<std::size_t>(w[0] - 'a')];
    }
    WordClass find(std::string_view lower) const {
        if (lower.size() > kLongest || lower[0] < 'a' || lower[0] > 'z') {
            return WordClass::Plain;
        }
        for (const auto& [word, wordClass] :
             slots[lower.size() * 26 + static_cast<std::size_t>(lower[0] - 'a')]) {
            if (word == lower) {
                return wordClass;
            }
        }
        return WordClass::Plain;
    }
};

WordClass classify(std::string_view lower) {
    static const KeywordTable kTable;
    return kTable.find(lower);
}

[[noreturn]] void fail(const std::string& what, std::size_t offset) {
    throw Error(SQLITE_ERROR, what + " at offset " + std::to_string(offset));
}

}  // namespace

class Lexer {
  public:
    explicit Lexer(TokenList& list) : list_(list), s_(list.source_), low_(list.lowered_) {}

    void run() {
        auto& tokens = list_.tokens_;
        tokens.reserve(s_.size() / 3 + 2);
        while (skipBlanksAndComments()) {
            tokens.push_back(next());
        }
        tokens.push_back(Token{TokenKind::End, {}, {}, s_.size()});
    }

  private:
    bool skipBlanksAndComments() {
        while (pos_ < s_.size()) {
            char c = s_[pos_];
            if (isBlank(static_cast<unsigned char>(c))) {
                ++pos_;
            } else if (c == '-' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '-') {
                std::size_t end = s_.find('\n', pos_);
                pos_ = end == std::string_view::npos ? s_.size() : end + 1;
            } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '*') {
                std::size_t end = s_.find("*/", pos_ + 2);
                if (end == std::string_view::npos) {
                    fail("unterminated comment", pos_);
                }
                pos_ = end + 2;
            } else {
                return true;
            }
        }
        return false;
    }

    Token next() {
        std::size_t start = pos_;
        auto c = static_cast<unsigned char>(s_[pos_]);
        // Words first: most tokens are names and keywords.
        if (isWordStart(c) &&
            !((c == 'N' || c == 'n') && pos_ + 1 < s_.size() && s_[pos_ + 1] == '\'')) {
            ++pos_;
            while (pos_ < s_.size() && isWordChar(static_cast<unsigned char>(s_[pos_]))) {
                ++pos_;
            }
            std::string_view lower = low_.substr(start, pos_ - start);
            return Token{TokenKind::Word, s_.substr(start, pos_ - start), lower, start,
                         classify(lower)};
        }
        if ((c == 'N' || c == 'n') && pos_ + 1 < s_.size() && s_[pos_ + 1] == '\'') {
            ++pos_;
            return string(start);
        }
        if (c == '\'') {
            return string(start);
        }
        if (c == '[') {
            return delimitedName(start, ']');
        }
        if (c == '"') {
            return delimitedName(start, '"');
        }
        if (isDigit(static_cast<char>(c)) ||
            (c == '.' && pos_ + 1 < s_.size() && isDigit(s_[pos_ + 1]))) {
            return number(start);
        }
        if (isWordStart(c)) {
            while (pos_ < s_.size() && isWordChar(static_cast<unsigned char>(s_[pos_]))) {
                ++pos_;
            }
            std::string_view lower = low_.substr(start, pos_ - start);
            return Token{TokenKind::Word, s_.substr(start, pos_ - start), lower, start,
                         classify(lower)};
        }
        return symbol(start);
    }

    Token string(std::size_t start) {
        std::size_t open = pos_;
        ++pos_;
        while (true) {
            std::size_t quote = s_.find('\'', pos_);
            if (quote == std::string_view::npos) {
                fail("unterminated string", start);
            }
            if (quote + 1 < s_.size() && s_[quote + 1] == '\'') {
                pos_ = quote + 2;
                continue;
            }
            pos_ = quote + 1;
            break;
        }
        return Token{TokenKind::String, s_.substr(open, pos_ - open), {}, start};
    }

    Token delimitedName(std::size_t start, char close) {
        ++pos_;
        std::size_t begin = pos_;
        std::size_t end = s_.find(close, pos_);
        if (end == std::string_view::npos) {
            fail("unterminated name", start);
        }
        if (end + 1 >= s_.size() || s_[end + 1] != close) {
            pos_ = end + 1;
            return Token{TokenKind::Name, s_.substr(begin, end - begin),
                         low_.substr(begin, end - begin), start};
        }
        // A doubled closing character stands for itself: the name is kept undone.
        std::string name;
        while (true) {
            end = s_.find(close, pos_);
            if (end == std::string_view::npos) {
                fail("unterminated name", start);
            }
            name.append(s_.substr(pos_, end - pos_));
            if (end + 1 < s_.size() && s_[end + 1] == close) {
                name += close;
                pos_ = end + 2;
                continue;
            }
            pos_ = end + 1;
            break;
        }
        std::string lower = name;
        for (char& c : lower) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        list_.names_.push_back(std::move(name));
        std::string_view text = list_.names_.back();
        list_.names_.push_back(std::move(lower));
        return Token{TokenKind::Name, text, list_.names_.back(), start};
    }

    Token number(std::size_t start) {
        while (pos_ < s_.size() && isDigit(s_[pos_])) {
            ++pos_;
        }
        if (pos_ < s_.size() && s_[pos_] == '.') {
            ++pos_;
            while (pos_ < s_.size() && isDigit(s_[pos_])) {
                ++pos_;
            }
        }
        // An exponent only when digits follow; otherwise the letter starts a keyword.
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            std::size_t p = pos_ + 1;
            if (p < s_.size() && (s_[p] == '+' || s_[p] == '-')) {
                ++p;
            }
            if (p < s_.size() && isDigit(s_[p])) {
                pos_ = p;
                while (pos_ < s_.size() && isDigit(s_[pos_])) {
                    ++pos_;
                }
            }
        }
        return Token{TokenKind::Number, s_.substr(start, pos_ - start), {}, start};
    }

    Token symbol(std::size_t start) {
        char c = s_[pos_];
        if ((c == '<' || c == '>' || c == '!') && pos_ + 1 < s_.size()) {
            char d = s_[pos_ + 1];
            bool two = (c == '<' && (d == '=' || d == '>')) || (c == '>' && d == '=') ||
                       (c == '!' && (d == '=' || d == '<' || d == '>'));
            if (two) {
                pos_ += 2;
                return Token{TokenKind::Symbol, s_.substr(start, 2), {}, start};
            }
        }
        static constexpr std::string_view kOne = "()+-*/%=<>,.;&|^~{}";
        if (kOne.find(c) == std::string_view::npos) {
            fail(std::string("unexpected character '") + c + "'", start);
        }
        ++pos_;
        return Token{TokenKind::Symbol, s_.substr(start, 1), {}, start};
    }

    TokenList& list_;
    std::string_view s_;
    std::string_view low_;
    std::size_t pos_ = 0;
};

TokenList::TokenList(std::string_view sql) : source_(sql), lowered_(sql) {
    for (char& c : lowered_) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    Lexer(*this).run();
}

}  // namespace qv::db
