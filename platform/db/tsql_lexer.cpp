#include "platform/db/tsql_lexer.h"

#include <sqlite3.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/connection.h"

namespace qv::db {
namespace {

static_assert(std::endian::native == std::endian::little, "keyword heads are little-endian");

// Character classes: bit 1 starts a word, bit 2 continues one, bit 4 is a blank, bit 8 is
// a one-character symbol.
constexpr std::array<std::uint8_t, 256> kCharClass = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        bool start = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '@' ||
                     c == '#' || c >= 0x80;
        bool part = start || (c >= '0' && c <= '9') || c == '$';
        bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
        bool symbol = std::string_view("()+-*/%=<>,.;&|^~{}").find(static_cast<char>(c)) !=
                      std::string_view::npos;
        classes[c] = static_cast<std::uint8_t>((start ? 1 : 0) | (part ? 2 : 0) | (blank ? 4 : 0) |
                                               (symbol ? 8 : 0));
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

bool isSymbolChar(unsigned char c) {
    return (kCharClass[c] & 8) != 0;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Words the rewriter tests for. Reserved ones end an expression or a clause.
struct KeywordTable {
    static constexpr std::size_t kLongest = 17;
    static constexpr std::size_t kPerSlot = 4;
    struct Entry {
        std::string_view word;
        WordClass wordClass = WordClass::Plain;
        bool endsExpression = false;
        std::uint64_t head = 0;  // the first eight letters, little-endian, zero-filled
    };
    // Keywords by length and first letter: a look-up compares a few words at most.
    std::array<std::array<Entry, kPerSlot>, (kLongest + 1) * 26> slots{};

    constexpr KeywordTable() {
        for (std::string_view w : {"any", "call", "cast", "convert", "current_timestamp", "dbo",
                                   "exec", "execute", "hash", "insert", "loop", "max", "merge",
                                   "over", "percent", "some", "table", "ties", "truncate"}) {
            add(w, WordClass::Keyword);
        }
        for (std::string_view w :
             {"select", "from",   "where",     "group",   "order",   "by",     "having",
              "union",  "except", "intersect", "into",    "on",      "join",   "inner",
              "left",   "right",  "full",      "cross",   "outer",   "with",   "as",
              "and",    "or",     "not",       "when",    "then",    "else",   "end",
              "asc",    "desc",   "set",       "values",  "between", "like",   "in",
              "is",     "null",   "case",      "exists",  "escape",  "top",    "distinct",
              "all",    "option", "for",       "collate", "apply",   "delete", "update"}) {
            add(w, WordClass::Reserved);
        }
    }
    static constexpr bool endsExpression(std::string_view w) {
        for (std::string_view end :
             {"from",      "where", "group", "order",  "having", "union",  "except",
              "intersect", "on",    "join",  "inner",  "left",   "right",  "full",
              "cross",     "outer", "as",    "when",   "then",   "else",   "end",
              "asc",       "desc",  "into",  "values", "set",    "option", "for"}) {
            if (end == w) {
                return true;
            }
        }
        return false;
    }
    constexpr void add(std::string_view w, WordClass wordClass) {
        for (Entry& entry : slots[w.size() * 26 + static_cast<std::size_t>(w[0] - 'a')]) {
            if (entry.word.empty()) {
                std::uint64_t head = 0;
                for (std::size_t k = 0; k < w.size() && k < 8; ++k) {
                    head |= static_cast<std::uint64_t>(static_cast<unsigned char>(w[k])) << (8 * k);
                }
                entry = Entry{w, wordClass, endsExpression(w), head};
                return;
            }
        }
        throw std::logic_error("keyword slot full");
    }
    // lower must be followed by at least eight readable bytes (the lowered text is padded).
    const Entry* find(std::string_view lower) const {
        if (lower.size() > kLongest || lower[0] < 'a' || lower[0] > 'z') {
            return nullptr;
        }
        std::uint64_t head;
        std::memcpy(&head, lower.data(), sizeof head);
        if (lower.size() < 8) {
            head &= (std::uint64_t{1} << (8 * lower.size())) - 1;
        }
        for (const Entry& entry :
             slots[lower.size() * 26 + static_cast<std::size_t>(lower[0] - 'a')]) {
            if (entry.word.empty()) {
                break;
            }
            if (entry.head == head &&
                (lower.size() <= 8 ||
                 std::char_traits<char>::compare(entry.word.data() + 8, lower.data() + 8,
                                                 lower.size() - 8) == 0)) {
                return &entry;
            }
        }
        return nullptr;
    }
};

constexpr KeywordTable kKeywords;

char toLowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

[[noreturn]] void fail(const std::string& what, std::size_t offset) {
    throw Error(SQLITE_ERROR, what + " at offset " + std::to_string(offset));
}

}  // namespace

// Both copies of the text end in this many zero bytes: a zero is no blank, word or digit
// character, so the scanning loops stop at it without testing the length, and a keyword
// test may read eight bytes from the start of any word.
constexpr std::size_t kPadding = 8;

class Lexer {
  public:
    Lexer(TokenList& list, std::size_t size)
        : list_(list),
          tokens_(list.tokens_),
          s_(list.source_.data(), size),
          low_(list.lowered_.data()),
          size_(size) {}

    [[gnu::flatten]] void run() {
        tokens_.reserve(size_ / 3 + 2);
        while (skipBlanksAndComments()) {
            next();
        }
        tokens_.push_back(Token{TokenKind::End, std::string_view{}, std::string_view{}, size_});
    }

  private:
    bool at(std::size_t pos, char c) const { return pos < size_ && s_[pos] == c; }

    // The scanning loops keep their position in a local: a member written through the
    // character pointers would be reloaded from memory on every character.
    [[gnu::always_inline]] bool skipBlanksAndComments() {
        std::size_t p = pos_;
        const char* s = s_.data();
        while (true) {
            while (isBlank(static_cast<unsigned char>(s[p]))) {
                ++p;
            }
            if (p >= size_) {
                pos_ = size_;
                return false;
            }
            char c = s[p];
            if (c == '-' && s[p + 1] == '-') {
                std::size_t end = s_.find('\n', p);
                p = end == std::string_view::npos ? size_ : end + 1;
            } else if (c == '/' && s[p + 1] == '*') {
                std::size_t end = s_.find("*/", p + 2);
                if (end == std::string_view::npos) {
                    fail("unterminated comment", p);
                }
                p = end + 2;
            } else {
                pos_ = p;
                return true;
            }
        }
    }

    [[gnu::always_inline]] void next() {
        std::size_t start = pos_;
        auto c = static_cast<unsigned char>(s_[pos_]);
        // Words first: most tokens are names and keywords.
        if (isWordStart(c) && !((c == 'N' || c == 'n') && s_[pos_ + 1] == '\'')) {
            word(start);
        } else if ((isSymbolChar(c) || c == '!') && !(c == '.' && isDigit(s_[pos_ + 1]))) {
            symbol(start);
        } else if (c == 'N' || c == 'n') {
            ++pos_;
            string(start);
        } else if (c == '\'') {
            string(start);
        } else if (c == '[') {
            delimitedName(start, ']');
        } else if (c == '"') {
            delimitedName(start, '"');
        } else if (isDigit(static_cast<char>(c)) || c == '.') {
            number(start);
        } else {
            fail(std::string("unexpected character '") + static_cast<char>(c) + "'", start);
        }
    }

    // A word; the lowered copy has it in lower case already.
    [[gnu::always_inline]] void word(std::size_t start) {
        const char* s = s_.data();
        std::size_t p = start + 1;
        while (isWordChar(static_cast<unsigned char>(s[p]))) {
            ++p;
        }
        pos_ = p;
        std::string_view lower(low_ + start, p - start);
        const auto* keyword = kKeywords.find(lower);
        tokens_.push_back(Token{TokenKind::Word, std::string_view(s + start, p - start), lower,
                                start, keyword ? keyword->wordClass : WordClass::Plain,
                                keyword && keyword->endsExpression});
    }

    void string(std::size_t start) {
        std::size_t open = pos_;
        ++pos_;
        while (true) {
            std::size_t quote = s_.find('\'', pos_);
            if (quote == std::string_view::npos) {
                fail("unterminated string", start);
            }
            if (at(quote + 1, '\'')) {
                pos_ = quote + 2;
                continue;
            }
            pos_ = quote + 1;
            break;
        }
        tokens_.push_back(
            Token{TokenKind::String, s_.substr(open, pos_ - open), std::string_view{}, start});
    }

    void delimitedName(std::size_t start, char close) {
        ++pos_;
        std::size_t begin = pos_;
        std::size_t end = s_.find(close, pos_);
        if (end == std::string_view::npos) {
            fail("unterminated name", start);
        }
        if (!at(end + 1, close)) {
            pos_ = end + 1;
            tokens_.push_back(Token{TokenKind::Name, s_.substr(begin, end - begin),
                                    std::string_view(low_ + begin, end - begin), start});
            return;
        }
        // A doubled closing character stands for itself: the name is kept undone.
        std::string name;
        while (true) {
            end = s_.find(close, pos_);
            if (end == std::string_view::npos) {
                fail("unterminated name", start);
            }
            name.append(s_.substr(pos_, end - pos_));
            if (at(end + 1, close)) {
                name += close;
                pos_ = end + 2;
                continue;
            }
            pos_ = end + 1;
            break;
        }
        std::string lower = name;
        for (char& ch : lower) {
            ch = toLowerAscii(ch);
        }
        list_.names_.push_back(std::move(name));
        std::string_view text = list_.names_.back();
        list_.names_.push_back(std::move(lower));
        tokens_.push_back(
            Token{TokenKind::Name, text, std::string_view(list_.names_.back()), start});
    }

    void skipDigits() {
        const char* s = s_.data();
        std::size_t p = pos_;
        while (isDigit(s[p])) {
            ++p;
        }
        pos_ = p;
    }

    void number(std::size_t start) {
        skipDigits();
        if (s_[pos_] == '.') {
            ++pos_;
            skipDigits();
        }
        // An exponent only when digits follow; otherwise the letter starts a keyword.
        const char* s = s_.data();
        if (s[pos_] == 'e' || s[pos_] == 'E') {
            std::size_t p = pos_ + 1;
            if (s[p] == '+' || s[p] == '-') {
                ++p;
            }
            if (isDigit(s[p])) {
                pos_ = p;
                skipDigits();
            }
        }
        tokens_.push_back(
            Token{TokenKind::Number, s_.substr(start, pos_ - start), std::string_view{}, start});
    }

    void symbol(std::size_t start) {
        char c = s_[pos_];
        char d = s_.data()[pos_ + 1];
        bool two = (c == '<' && (d == '=' || d == '>')) || (c == '>' && d == '=') ||
                   (c == '!' && (d == '=' || d == '<' || d == '>'));
        if (!two && !isSymbolChar(static_cast<unsigned char>(c))) {
            fail(std::string("unexpected character '") + c + "'", start);  // a lone '!'
        }
        std::size_t length = two ? 2 : 1;
        pos_ += length;
        tokens_.push_back(
            Token{TokenKind::Symbol, s_.substr(start, length), std::string_view{}, start});
    }

    TokenList& list_;
    std::vector<Token>& tokens_;
    std::string_view s_;  // the text without its padding
    const char* low_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

TokenList::TokenList(std::string_view sql) {
    source_.reserve(sql.size() + kPadding);
    source_.append(sql).append(kPadding, '\0');
    lowered_.resize(source_.size());
    // Eight bytes at a time: 0x20 is added to each byte from 'A' to 'Z'.
    const char* from = source_.data();
    char* to = lowered_.data();
    std::size_t k = 0;
    for (; k + 8 <= source_.size(); k += 8) {
        std::uint64_t x;
        std::memcpy(&x, from + k, 8);
        constexpr std::uint64_t kOnes = 0x0101010101010101;
        std::uint64_t low7 = x & (0x7f * kOnes);
        std::uint64_t aboveA = low7 + (0x80 - 'A') * kOnes;      // high bit: byte >= 'A'
        std::uint64_t aboveZ = low7 + (0x80 - 'Z' - 1) * kOnes;  // high bit: byte > 'Z'
        std::uint64_t upper = aboveA & ~aboveZ & ~x & (0x80 * kOnes);
        x |= upper >> 2;
        std::memcpy(to + k, &x, 8);
    }
    for (; k < source_.size(); ++k) {
        to[k] = toLowerAscii(from[k]);
    }
    Lexer(*this, sql.size()).run();
}

}  // namespace qv::db
