#include "platform/db/tsql_lexer.h"

#include <sqlite3.h>

#include "platform/db/connection.h"

namespace qv::db {
namespace {

bool isWordStart(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '@' || c == '#' ||
           c >= 0x80;
}

bool isWordChar(unsigned char c) {
    return isWordStart(c) || (c >= '0' && c <= '9') || c == '$';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string toLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

[[noreturn]] void fail(const std::string& what, std::size_t offset) {
    throw Error(SQLITE_ERROR, what + " at offset " + std::to_string(offset));
}

class Lexer {
  public:
    explicit Lexer(std::string_view sql) : s_(sql) {}

    std::vector<Token> run() {
        std::vector<Token> tokens;
        tokens.reserve(s_.size() / 4 + 2);
        while (skipBlanksAndComments()) {
            tokens.push_back(next());
        }
        tokens.push_back(Token{TokenKind::End, "", "", s_.size()});
        return tokens;
    }

  private:
    bool skipBlanksAndComments() {
        while (pos_ < s_.size()) {
            char c = s_[pos_];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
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
            std::string_view word = s_.substr(start, pos_ - start);
            return Token{TokenKind::Word, std::string(word), toLower(word), start};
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
        return Token{TokenKind::String, std::string(s_.substr(open, pos_ - open)), "", start};
    }

    Token delimitedName(std::size_t start, char close) {
        std::string name;
        ++pos_;
        while (true) {
            std::size_t end = s_.find(close, pos_);
            if (end == std::string_view::npos) {
                fail("unterminated name", start);
            }
            name.append(s_.substr(pos_, end - pos_));
            // A doubled closing character stands for itself.
            if (end + 1 < s_.size() && s_[end + 1] == close) {
                name += close;
                pos_ = end + 2;
                continue;
            }
            pos_ = end + 1;
            break;
        }
        return Token{TokenKind::Name, name, toLower(name), start};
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
        return Token{TokenKind::Number, std::string(s_.substr(start, pos_ - start)), "", start};
    }

    Token symbol(std::size_t start) {
        static constexpr std::string_view kTwo[] = {"<=", ">=", "<>", "!=", "!<", "!>"};
        if (pos_ + 1 < s_.size()) {
            std::string_view two = s_.substr(pos_, 2);
            for (auto candidate : kTwo) {
                if (two == candidate) {
                    pos_ += 2;
                    return Token{TokenKind::Symbol, std::string(two), "", start};
                }
            }
        }
        char c = s_[pos_];
        static constexpr std::string_view kOne = "()+-*/%=<>,.;&|^~{}";
        if (kOne.find(c) == std::string_view::npos) {
            fail(std::string("unexpected character '") + c + "'", start);
        }
        ++pos_;
        return Token{TokenKind::Symbol, std::string(1, c), "", start};
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

}  // namespace

std::vector<Token> tokenize(std::string_view sql) {
    return Lexer(sql).run();
}

}  // namespace qv::db
