// Reading picture tokens and sending each value to the formatter of its kind.

#include "platform/runtime/values/picture.h"

#include <array>
#include <cctype>
#include <unordered_map>

#include "platform/runtime/values/picture_internal.h"

namespace qv {
namespace picture_detail {
namespace {

// Every syntax error in a picture ends here, with the picture quoted as the caller wrote it. It
// never returns, so the parsers go on after a failed check without a return of their own.
[[noreturn]] void bad(std::string_view picture, std::string_view why) {
    throw PictureError("bad picture \"" + std::string(picture) + "\": " + std::string(why));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A cursor over the picture text after its kind letter.
struct Reader {
    // A view into the caller's picture, so a Reader must not outlive that text. The parsers take
    // the Reader by value and move their own copy of pos.
    std::string_view text;
    std::size_t pos = 0;

    bool atEnd() const { return pos >= text.size(); }
    // Past the end this gives '\0', which matches none of the picture's marks, so the parsers can
    // look ahead without checking the length first.
    char peek(std::size_t ahead = 0) const {
        return pos + ahead < text.size() ? text[pos + ahead] : '\0';
    }
    bool take(char c) {
        if (peek() == c) {
            ++pos;
            return true;
        }
        return false;
    }
    bool takeBlankFlag() { return take('B') || take('b'); }
    // A run of digits as a number; -1 when there is none.
    int number() {
        if (!isDigit(peek())) {
            return -1;
        }
        int n = 0;
        while (isDigit(peek())) {
            n = n * 10 + (text[pos++] - '0');
            // Stopping here keeps a long run of digits from overflowing the int; 256 stands for
            // any number above 255, and further digits stay unread. "1234" goes 1, 12, 123, 1234
            // and comes back as 256.
            if (n > 255) {
                return 256;
            }
        }
        return n;
    }
};

// "$" or "~text~"; empty when neither is there.
std::string readCurrency(Reader& r, std::string_view picture) {
    if (r.take('$')) {
        return "$";
    }
    if (!r.take('~')) {
        return {};
    }
    // The text between the tildes is taken as it stands, so digits, signs or blanks in it are not
    // read as parts of the picture: "~kr 1~" gives "kr 1".
    std::size_t end = r.text.find('~', r.pos);
    if (end == std::string_view::npos) {
        bad(picture, "currency text without its closing ~");
    }
    std::string currency(r.text.substr(r.pos, end - r.pos));
    r.pos = end + 1;
    return currency;
}

// Tells a '-' that groups thousands from one that is a trailing sign, by looking for decimals
// after it. A point or v needs a digit behind it; a backtick counts by itself, because its number
// of places may be left out.
bool placesFollow(const Reader& r, std::size_t ahead) {
    char c = r.peek(ahead);
    return ((c == '.' || c == 'v' || c == 'V') && isDigit(r.peek(ahead + 1))) || c == '`';
}

// Reads the parts strictly from left to right: currency and sign, fill, width, grouping, decimals,
// trailing sign, currency, B. Several characters mean different things in different places ('_'
// before the width is a fill, after it a grouping blank), so the order of the steps decides the
// meaning.
NumberPicture parseNumber(Reader r, std::string_view picture) {
    NumberPicture p;
    p.currencyBefore = readCurrency(r, picture);
    if (r.peek() == '-' || r.peek() == '(') {
        p.leadingSign = r.text[r.pos++];
    }
    // The currency may stand on either side of the sign: "n$-8.2" and "n-$8.2" both set
    // currencyBefore. In "n$-$8.2" the second $ is not read here, and the picture fails at the
    // width.
    if (p.currencyBefore.empty()) {
        p.currencyBefore = readCurrency(r, picture);
    }
    // A 0 is a fill only when another digit follows: "n08" is width 8 filled with zeros, while in
    // "n0" the zero is the width itself and is refused below.
    if (r.peek() == '_' || r.peek() == '*' || (r.peek() == '0' && isDigit(r.peek(1)))) {
        p.fill = r.text[r.pos++];
    }
    p.size = r.number();
    // Covers all that number() can report: -1 for no digits ("n"), 0 ("n0") and 256 for too large
    // ("n300").
    if (p.size <= 0 || p.size > 255) {
        bad(picture, "a number picture needs its width");
    }
    bool groupingGiven = true;
    // A point right before a digit starts the decimals, any other point groups thousands: "n10.2"
    // has two places and no explicit grouping, "n10.`2" groups with points and has two places
    // after a comma.
    if (r.peek() == '.' && !isDigit(r.peek(1))) {
        p.grouping = '.';
    } else if (r.peek() == '_') {
        p.grouping = ' ';
    } else if (r.peek() == '-' && (placesFollow(r, 1) || r.peek(1) == '-')) {
        p.grouping = '-';
    } else {
        groupingGiven = false;
    }
    if (groupingGiven) {
        ++r.pos;
    }
    if (r.take('.')) {
        p.decimal = '.';
        p.places = r.number();
    } else if (r.take('`')) {
        p.decimal = ',';
        // Without digits number() gives -1, which is raised to 0 here, so "n10`" is valid with no
        // places. After a point or v the -1 is kept and refused by the range check below.
        p.places = std::max(0, r.number());
    } else if (r.take('v') || r.take('V')) {
        p.decimal = 0;
        p.places = r.number();
    }
    if (p.places < 0 || p.places > Decimal::kMaxScale) {
        bad(picture, "decimal places out of range");
    }
    // The default can be chosen only now, because it depends on the decimal mark: "n10.2" groups
    // with commas, "n10`2" with points. A fill character turns the default grouping off, so
    // "n010.2" has none, but a grouping written out is kept.
    if (!groupingGiven) {
        p.grouping = p.fill != 0 ? 0 : (p.decimal == ',' ? '.' : ',');
    } else if (p.grouping == '.' && p.decimal == '.') {
        p.decimal = ',';  // a point groups the thousands: the decimal mark is then the comma
    }
    if (r.peek() == '-' || r.peek() == ')') {
        p.trailingSign = r.text[r.pos++];
    }
    // True when just one of the two is there, so "n(10.2" and "n10.2)" are both refused, while
    // "n(10.2)" and pictures without parentheses pass.
    if ((p.leadingSign == '(') != (p.trailingSign == ')')) {
        bad(picture, "parentheses must come in pairs");
    }
    p.currencyAfter = readCurrency(r, picture);
    p.blankWhenZero = r.takeBlankFlag();
    // Whatever no step above has taken is an error, so a misspelt or misplaced part is reported
    // and not silently ignored.
    if (!r.atEnd()) {
        bad(picture, "unexpected characters");
    }
    return p;
}

// Gives the character to show for a separator mark; 0 means that c is no such mark, and the
// callers then leave it unread for the next step.
char separatorOf(char c) {
    switch (c) {
        case '.':
            return '.';
        case '`':
            return ',';
        case '-':
            return '-';
        case '_':
            return ' ';
        default:
            return 0;
    }
}

DatePicture parseDate(Reader r, std::string_view picture) {
    DatePicture p;
    // Must look before number() runs, since the zero is lost in the value: "d06" and "d6" both
    // give format 6, and only the first is zero filled.
    p.zeroFilled = r.peek() == '0';
    p.format = r.number();
    if (p.format < 1 || p.format > 18) {
        bad(picture, "date pictures run from 1 to 18");
    }
    if (char s = separatorOf(r.peek()); s != 0) {
        p.separator = s;
        ++r.pos;
    }
    if (r.peek() == '>' || r.peek() == '<') {
        p.direction = r.text[r.pos++];
        int range = r.number();
        // A direction without digits takes 80: "d6>" has range 80 and "d6>50" has range 50.
        // Without a direction the range keeps its default.
        p.range = range < 0 ? 80 : range;
        if (p.range > 99) {
            bad(picture, "the century range runs from 0 to 99");
        }
    }
    p.blankWhenZero = r.takeBlankFlag();
    if (!r.atEnd()) {
        bad(picture, "unexpected characters");
    }
    return p;
}

// Goes through the same steps as parseDate, but has no century part, so a '>' or '<' ends up as an
// unexpected character.
TimePicture parseTime(Reader r, std::string_view picture) {
    TimePicture p;
    p.zeroFilled = r.peek() == '0';
    p.format = r.number();
    if (p.format < 1 || p.format > 8) {
        bad(picture, "time pictures run from 1 to 8");
    }
    if (char s = separatorOf(r.peek()); s != 0) {
        p.separator = s;
        ++r.pos;
    }
    p.blankWhenZero = r.takeBlankFlag();
    if (!r.atEnd()) {
        bad(picture, "unexpected characters");
    }
    return p;
}

StringPicture parseString(Reader r, std::string_view picture) {
    StringPicture p;
    p.width = r.number();
    if (p.width < 0 || !r.atEnd()) {
        bad(picture, "a string picture is s and its width");
    }
    return p;
}

// The body of a P…P or K…K picture, between the delimiters (of the same case), and B.
std::string_view delimitedBody(std::string_view afterKind, char closing, bool& blankWhenZero,
                               std::string_view picture) {
    // Searches from the end, so the delimiter letter may also stand inside the body: for
    // "P##P##PB" the body is "##P##" and the tail is "B". The letter must have the same case as
    // the opening one, so "P##p" has no closing delimiter.
    std::size_t end = afterKind.rfind(closing);
    if (end == std::string_view::npos) {
        bad(picture, "missing closing delimiter");
    }
    std::string_view tail = afterKind.substr(end + 1);
    blankWhenZero = tail == "B" || tail == "b";
    if (!tail.empty() && !blankWhenZero) {
        bad(picture, "unexpected characters after the closing delimiter");
    }
    // Still a view into the picture; both callers copy it through codePoints before keeping
    // anything.
    return afterKind.substr(0, end);
}

PatternPicture parsePattern(std::string_view afterKind, char closing, std::string_view picture) {
    PatternPicture p;
    p.cells = codePoints(delimitedBody(afterKind, closing, p.blankWhenZero, picture));
    return p;
}

KeyCell keyCellOf(char c) {
    switch (c) {
        case '#':
            return KeyCell::Digit;
        case '<':
            return KeyCell::DigitBlank;
        case '@':
            return KeyCell::Letter;
        case '^':
            return KeyCell::Upper;
        case '_':
            return KeyCell::Lower;
        case '?':
            return KeyCell::Any;
        case '|':
            return KeyCell::Stop;
        default:
            return KeyCell::Literal;
    }
}

KeyInPicture parseKeyIn(std::string_view afterKind, char closing, std::string_view picture) {
    KeyInPicture p;
    std::vector<std::string> chars =
        codePoints(delimitedBody(afterKind, closing, p.blankWhenZero, picture));
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const std::string& c = chars[i];
        // A backslash makes the next character a literal and takes no cell of its own: the body
        // "\##" gives a literal "#" and then a digit cell. The index moves on inside the
        // condition, so a backslash at the end is caught before chars[i] is read.
        if (c == "\\") {
            if (++i == chars.size()) {
                bad(picture, "\\ at the end");
            }
            p.cells.push_back({KeyCell::Literal, chars[i]});
            continue;
        }
        // The special marks are all single bytes, so a longer character is always a literal. Only
        // literal cells keep their text; the others carry an empty string.
        KeyCell kind = c.size() == 1 ? keyCellOf(c[0]) : KeyCell::Literal;
        p.cells.push_back({kind, kind == KeyCell::Literal ? c : std::string()});
    }
    return p;
}

// Whether every character of the text is whole UTF-8: a lead byte and the continuation bytes
// it announces.
bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // 0 marks a byte that cannot start a character: a continuation byte (0x80 to 0xBF) or 0xF8
        // and above. It is refused before i advances, so the loop always moves forward.
        const std::size_t announced = lead < 0x80   ? 1
                                      : lead < 0xC0 ? 0
                                      : lead < 0xE0 ? 2
                                      : lead < 0xF0 ? 3
                                      : lead < 0xF8 ? 4
                                                    : 0;
        if (announced == 0 || codePointLength(text, i) != announced) {
            return false;
        }
        i += announced;
    }
    return true;
}

}  // namespace

// The leading @ is optional, so "@n10.2" and "n10.2" parse alike; an empty picture or a lone "@"
// means no picture. The first letter picks the parser in either case, and a bad picture throws
// PictureError.
Parsed parse(std::string_view picture) {
    std::string_view body = trimBlanks(picture);
    if (!body.empty() && body.front() == '@') {
        body.remove_prefix(1);
    }
    if (body.empty()) {
        return std::monostate{};
    }
    if (!isUtf8(body)) {
        // A broken character could join with what stands next to it in the text shown.
        bad(picture, "not UTF-8 text");
    }
    char kind = body.front();
    Reader rest{body.substr(1)};
    switch (kind) {
        case 'n':
        case 'N':
            return parseNumber(rest, picture);
        case 'd':
        case 'D':
            return parseDate(rest, picture);
        case 't':
        case 'T':
            return parseTime(rest, picture);
        case 's':
        case 'S':
            return parseString(rest, picture);
        case 'p':
        case 'P':
            // The kind letter is passed on as the closing delimiter, which is how upper and lower
            // case are kept apart.
            return parsePattern(body.substr(1), kind, picture);
        case 'k':
        case 'K':
            return parseKeyIn(body.substr(1), kind, picture);
        default:
            bad(picture, "unknown kind of picture");
    }
}

namespace {
// Hashes texts and their views alike, so that a picture is looked up without a copy.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};
}  // namespace

// The reference holds only until a later call on the same thread empties the cache, so use it at
// once and do not store it. The key is the picture exactly as given: "n8" and "@n8" make two
// entries.
const Parsed& parseCached(std::string_view picture) {
    // Reports format the same few pictures over and over; keep them parsed per thread.
    thread_local std::unordered_map<std::string, Parsed, TextHash, std::equal_to<>> cache;
    if (auto it = cache.find(picture); it != cache.end()) {
        return it->second;
    }
    // Keeps the memory bounded when a program builds its pictures at run time. Everything is
    // dropped at once, and pictures still in use are parsed again when next needed.
    if (cache.size() >= 512) {
        cache.clear();
    }
    // parse runs before anything is inserted, so a bad picture throws and leaves no entry behind;
    // it is parsed and refused anew on each call.
    return cache.emplace(std::string(picture), parse(picture)).first->second;
}

// Makes copies, not views, because parsed pictures live on in the cache or in a Picture after the
// caller's text may be gone.
std::vector<std::string> codePoints(std::string_view text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = codePointLength(text, i);
        out.emplace_back(text.substr(i, len));
        i += len;
    }
    return out;
}

int codePointCount(std::string_view text) {
    int n = 0;
    for (std::size_t i = 0; i < text.size(); i += codePointLength(text, i)) {
        ++n;
    }
    return n;
}

// The result is a view into the same text. The casts matter: std::isspace is undefined for the
// negative values that bytes of non-ASCII characters can have as plain char.
std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

namespace {
// Capital and small forms of the Polish letters outside ASCII.
constexpr std::array<std::pair<const char*, const char*>, 9> kPolishCase = {{{"Ą", "ą"},
                                                                             {"Ć", "ć"},
                                                                             {"Ę", "ę"},
                                                                             {"Ł", "ł"},
                                                                             {"Ń", "ń"},
                                                                             {"Ó", "ó"},
                                                                             {"Ś", "ś"},
                                                                             {"Ź", "ź"},
                                                                             {"Ż", "ż"}}};
}  // namespace

// Takes one whole character. A single byte goes through std::tolower, a longer one is looked up
// among the Polish letters, and any other ("é") comes back unchanged.
std::string lowerCodePoint(const std::string& c) {
    if (c.size() == 1) {
        return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(c[0]))));
    }
    for (const auto& [capital, small] : kPolishCase) {
        if (c == capital) {
            return small;
        }
    }
    return c;
}

std::string upperCodePoint(const std::string& c) {
    if (c.size() == 1) {
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c[0]))));
    }
    for (const auto& [capital, small] : kPolishCase) {
        if (c == small) {
            return capital;
        }
    }
    return c;
}

bool isLetterCodePoint(const std::string& c) {
    if (c.size() == 1) {
        return std::isalpha(static_cast<unsigned char>(c[0])) != 0;
    }
    // A character of several bytes counts as a letter when it has two cases here: "ą" turns into
    // "Ą" and passes, while "é" stays the same both ways and does not.
    return lowerCodePoint(c) != upperCodePoint(c);
}

std::string blanks(int count) {
    // A negative count must become 0 before the cast, or it would turn into an enormous size.
    return std::string(static_cast<std::size_t>(std::max(0, count)), ' ');
}

}  // namespace picture_detail

using namespace picture_detail;

namespace {

// Turns the errors of Decimal into PictureError, so callers have one type to catch. Blank text is
// not an error: fromText reads it as zero.
Decimal numberOf(std::string_view value) {
    try {
        return Decimal::fromText(value);
    } catch (const std::invalid_argument&) {
        throw PictureError("not a number: \"" + std::string(value) + "\"");
    } catch (const std::overflow_error&) {
        throw PictureError("number out of range: \"" + std::string(value) + "\"");
    }
}

// A day number or clock value given as text: its whole part.
long long wholeOf(const Decimal& value) {
    try {
        // Cuts toward zero, so 12.9 becomes 12.
        return value.toInt64();
    } catch (const std::overflow_error&) {
        return -1;  // far outside any date or time: shown blank
    }
}

// The value comes in one of two forms: number when it is set, otherwise text. Text is converted
// only in the branches that call asNumber, so string and key-in pictures accept text that is no
// number.
std::string formatParsed(const Parsed& parsed, const Decimal* number, std::string_view text) {
    auto asNumber = [&] { return number != nullptr ? *number : numberOf(text); };
    return std::visit(
        [&](const auto& p) -> std::string {
            using P = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<P, std::monostate>) {
                return number != nullptr ? number->toPlainString() : std::string(text);
            } else if constexpr (std::is_same_v<P, NumberPicture>) {
                return formatNumber(asNumber(), p);
            } else if constexpr (std::is_same_v<P, DatePicture>) {
                return formatDate(wholeOf(asNumber()), p);
            } else if constexpr (std::is_same_v<P, TimePicture>) {
                return formatTime(wholeOf(asNumber()), p);
            } else if constexpr (std::is_same_v<P, StringPicture>) {
                // Both sides of the conditional become a string_view, and for a number it points
                // into a temporary string that lives only to the end of this statement. Moving the
                // conditional into a variable of its own would leave that view dangling.
                return formatString(number != nullptr ? number->toPlainString() : text, p);
            } else if constexpr (std::is_same_v<P, PatternPicture>) {
                return formatPattern(asNumber(), p);
            } else {
                return formatKeyIn(number != nullptr ? number->toPlainString() : text, p);
            }
        },
        parsed);
}

Decimal decimalOf(double value) {
    try {
        // Goes through the shortest decimal text of the double, so 0.1 is shown as 0.1 and not as
        // its binary neighbour. NaN and infinities throw and come out as PictureError.
        return Decimal::fromDouble(value);
    } catch (const std::exception& e) {
        throw PictureError(std::string("cannot show the number: ") + e.what());
    }
}

PictureKind kindOf(const Parsed& parsed) {
    static constexpr PictureKind kKinds[] = {
        PictureKind::None,   PictureKind::Number,  PictureKind::Date, PictureKind::Time,
        PictureKind::String, PictureKind::Pattern, PictureKind::KeyIn};
    // Indexed by the position of the alternative, so the table must list the kinds in the order of
    // the alternatives of Parsed. The compiler does not notice when only one of the two is
    // reordered.
    return kKinds[parsed.index()];
}

}  // namespace

std::string formatPicture(std::string_view value, std::string_view picture) {
    return formatParsed(parseCached(picture), nullptr, value);
}

std::string formatPicture(const Decimal& value, std::string_view picture) {
    return formatParsed(parseCached(picture), &value, {});
}

std::string formatPicture(std::int64_t value, std::string_view picture) {
    return formatPicture(Decimal(value), picture);
}

std::string formatPicture(double value, std::string_view picture) {
    return formatPicture(decimalOf(value), picture);
}

// An empty picture parses to no picture: the kind is None and text is returned as it came.
Picture::Picture() : Picture(std::string_view{}) {}

// Parses once, here, so a bad picture throws on construction and not on the first format. The
// result is held apart from the per-thread cache, so formatting needs no lookup and emptying the
// cache does not affect it.
Picture::Picture(std::string_view picture)
    : parsed_(std::make_shared<const ParsedPicture>(ParsedPicture{parse(picture)})) {}

PictureKind Picture::kind() const {
    return kindOf(parsed_->parsed);
}

std::string Picture::format(std::string_view value) const {
    return formatParsed(parsed_->parsed, nullptr, value);
}

std::string Picture::format(const Decimal& value) const {
    return formatParsed(parsed_->parsed, &value, {});
}

std::string Picture::format(std::int64_t value) const {
    return format(Decimal(value));
}

std::string Picture::format(double value) const {
    return format(decimalOf(value));
}

// The way back from shown text to a value, chosen by the kind of picture. Without a picture the
// text is returned untouched, blanks included.
std::string deformatPicture(std::string_view text, std::string_view picture) {
    return std::visit(
        [&](const auto& p) -> std::string {
            using P = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<P, std::monostate>) {
                return std::string(text);
            } else if constexpr (std::is_same_v<P, NumberPicture>) {
                return deformatNumber(text, p);
            } else if constexpr (std::is_same_v<P, DatePicture>) {
                return deformatDate(text, p);
            } else if constexpr (std::is_same_v<P, TimePicture>) {
                return deformatTime(text, p);
            } else if constexpr (std::is_same_v<P, StringPicture>) {
                return deformatString(text, p);
            } else if constexpr (std::is_same_v<P, PatternPicture>) {
                return deformatPattern(text, p);
            } else {
                return deformatKeyIn(text, p);
            }
        },
        parseCached(picture));
}

std::optional<std::string> tryDeformatPicture(std::string_view text, std::string_view picture) {
    // Looked up outside the try, because deformatPicture reports a bad picture and unreadable text
    // with the same exception type. Its own lookup then finds the entry made here.
    const Parsed& parsed = parseCached(picture);  // a bad picture still throws
    (void)parsed;
    try {
        return deformatPicture(text, picture);
    } catch (const PictureError&) {
        return std::nullopt;
    }
}

PictureKind pictureKind(std::string_view picture) {
    return kindOf(parseCached(picture));
}

// Counts characters, not bytes: "P##-##P" is 5 wide, and a non-ASCII character in a pattern counts
// as one. 0 means that there is no picture to set a width.
int pictureWidth(std::string_view picture) {
    return std::visit(
        [](const auto& p) -> int {
            using P = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<P, std::monostate>) {
                return 0;
            } else if constexpr (std::is_same_v<P, NumberPicture>) {
                return numberWidth(p);
            } else if constexpr (std::is_same_v<P, DatePicture>) {
                return dateWidth(p);
            } else if constexpr (std::is_same_v<P, TimePicture>) {
                return timeWidth(p);
            } else if constexpr (std::is_same_v<P, StringPicture>) {
                return p.width;
            } else if constexpr (std::is_same_v<P, PatternPicture>) {
                return static_cast<int>(p.cells.size());
            } else {
                return keyInWidth(p);
            }
        },
        parseCached(picture));
}

}  // namespace qv
