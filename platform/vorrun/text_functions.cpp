#include "platform/vorrun/text_functions.h"
#include "platform/runtime/values/text.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace qv::vorrun {

namespace {

bool isBlank(std::string_view s) {
    return clippedView(s).empty();
}

// Number of characters (code points) of a UTF-8 text.
std::size_t characters(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s) {
        n += (c & 0xC0) != 0x80;
    }
    return n;
}

// Byte offset of the first `count` characters of a UTF-8 text.
std::size_t bytesOf(std::string_view s, std::size_t count) {
    std::size_t i = 0;
    while (i < s.size() && count > 0) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) {
            ++i;
        }
        --count;
    }
    return i;
}

// Word-wraps one paragraph (no line breaks inside) into lines of at most `width` characters.
void wrapParagraph(std::string_view text, std::size_t width, std::vector<std::string>& out) {
    std::string current;
    std::size_t pos = 0;
    auto flush = [&] {
        out.push_back(std::string(clippedView(current)));
        current.clear();
    };
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ') {
            ++pos;
        }
        if (pos >= text.size()) {
            break;
        }
        std::size_t end = text.find(' ', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view word = text.substr(pos, end - pos);
        pos = end;
        std::size_t need = characters(current) + (current.empty() ? 0 : 1) + characters(word);
        if (need <= width) {
            if (!current.empty()) {
                current += ' ';
            }
            current += word;
            continue;
        }
        if (!current.empty()) {
            flush();
        }
        while (characters(word) > width) {  // a word longer than a line is cut
            std::size_t cut = bytesOf(word, width);
            out.emplace_back(word.substr(0, cut));
            word.remove_prefix(cut);
        }
        current = std::string(word);
    }
    if (!current.empty() || out.empty()) {
        flush();
    }
}

constexpr std::array<const char*, 20> kUnits = {
    "zero",       "jeden",      "dwa",          "trzy",        "cztery",
    "pięć",       "sześć",      "siedem",       "osiem",       "dziewięć",
    "dziesięć",   "jedenaście", "dwanaście",    "trzynaście",  "czternaście",
    "piętnaście", "szesnaście", "siedemnaście", "osiemnaście", "dziewiętnaście"};
constexpr std::array<const char*, 10> kTens = {"",
                                               "",
                                               "dwadzieścia",
                                               "trzydzieści",
                                               "czterdzieści",
                                               "pięćdziesiąt",
                                               "sześćdziesiąt",
                                               "siedemdziesiąt",
                                               "osiemdziesiąt",
                                               "dziewięćdziesiąt"};
constexpr std::array<const char*, 10> kHundreds = {
    "",        "sto",      "dwieście",  "trzysta",  "czterysta",
    "pięćset", "sześćset", "siedemset", "osiemset", "dziewięćset"};

// Which of the three Polish plural forms a count takes: 0 for one, 1 for 2-4 (but not 12-14),
// 2 for the rest.
int pluralForm(std::int64_t n) {
    if (n == 1) {
        return 0;
    }
    std::int64_t last = n % 10;
    std::int64_t lastTwo = n % 100;
    if (last >= 2 && last <= 4 && !(lastTwo >= 12 && lastTwo <= 14)) {
        return 1;
    }
    return 2;
}

void append(std::string& out, std::string_view word) {
    if (word.empty()) {
        return;
    }
    if (!out.empty()) {
        out += ' ';
    }
    out += word;
}

// Words of 1..999.
std::string belowThousand(int n) {
    std::string out;
    append(out, kHundreds[n / 100]);
    int rest = n % 100;
    if (rest >= 20) {
        append(out, kTens[rest / 10]);
        if (rest % 10 != 0) {
            append(out, kUnits[rest % 10]);
        }
    } else if (rest > 0) {
        append(out, kUnits[rest]);
    }
    return out;
}

struct Scale {
    std::int64_t value;
    std::array<const char*, 3> forms;
};

constexpr std::array<Scale, 6> kScales = {{
    {1'000'000'000'000'000'000LL, {"trylion", "tryliony", "trylionów"}},
    {1'000'000'000'000'000LL, {"biliard", "biliardy", "biliardów"}},
    {1'000'000'000'000LL, {"bilion", "biliony", "bilionów"}},
    {1'000'000'000LL, {"miliard", "miliardy", "miliardów"}},
    {1'000'000LL, {"milion", "miliony", "milionów"}},
    {1'000LL, {"tysiąc", "tysiące", "tysięcy"}},
}};

// Amount rounded half away from zero to whole grosze, read from the decimal form of the
// number so that 1.005 rounds as written, not as its binary neighbour.
std::int64_t toGrosze(double amount) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", std::fabs(amount));
    double exact = std::strtod(buffer, nullptr);
    auto grosze = static_cast<std::int64_t>(std::floor(exact * 100.0 + 0.5 + 1e-9));
    return amount < 0 ? -grosze : grosze;
}

}  // namespace

std::string REPLACEPROC2(std::string_view text, std::string_view search,
                         std::string_view replacement) {
    if (search.empty()) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (std::size_t hit = text.find(search); hit != std::string_view::npos;
         hit = text.find(search, pos)) {
        out.append(text.substr(pos, hit - pos));
        out.append(replacement);
        pos = hit + search.size();
    }
    out.append(text.substr(pos));
    return out;
}

std::string PRZYGOTUJFILTR(std::string_view text, std::string_view fromA, std::string_view fromB,
                           std::string_view toA, std::string_view toB) {
    std::string out = REPLACEPROC2(text, fromA, toA);
    return REPLACEPROC2(out, fromB, toB);
}

std::string DODAJKOMPONENTFILTRA(std::string_view filter, std::string_view component) {
    if (isBlank(component)) {
        return std::string(clippedView(filter));
    }
    if (isBlank(filter)) {
        return std::string(clippedView(component));
    }
    std::string out(clippedView(filter));
    out += " and ";
    out += clippedView(component);
    return out;
}

std::string PODZIELLINIE(std::string_view text, std::int32_t& line, std::int32_t width) {
    std::vector<std::string> lines;
    std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 1;
    std::string_view rest = clippedView(text);
    while (true) {
        std::size_t br = rest.find('\n');
        std::string_view paragraph = rest.substr(0, br);
        if (!paragraph.empty() && paragraph.back() == '\r') {
            paragraph.remove_suffix(1);
        }
        wrapParagraph(paragraph, w, lines);
        if (br == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(br + 1);
    }
    if (line < 1 || static_cast<std::size_t>(line) > lines.size()) {
        line = 0;
        return {};
    }
    std::string result = lines[static_cast<std::size_t>(line) - 1];
    if (static_cast<std::size_t>(line) == lines.size()) {
        line = 0;
    }
    return result;
}

std::string liczbaSlownie(std::int64_t value) {
    if (value == 0) {
        return kUnits[0];
    }
    std::string out;
    if (value < 0) {
        out = "minus";
        value = -value;
    }
    for (const Scale& scale : kScales) {
        std::int64_t count = value / scale.value;
        if (count == 0) {
            continue;
        }
        value %= scale.value;
        if (count > 1) {
            append(out, liczbaSlownie(count));
        }
        append(out, scale.forms[pluralForm(count)]);
    }
    if (value > 0) {
        append(out, belowThousand(static_cast<int>(value)));
    }
    return out;
}

std::string SLOWNIE(double amount, std::string_view currency) {
    std::int64_t grosze = toGrosze(amount);
    std::string out;
    if (grosze < 0) {
        out = "minus ";
        grosze = -grosze;
    }
    std::int64_t zlote = grosze / 100;
    std::int64_t setne = grosze % 100;
    out += liczbaSlownie(zlote);
    std::string_view symbol = clippedView(currency);
    if (!symbol.empty()) {
        char fraction[8];
        std::snprintf(fraction, sizeof fraction, "%02d", static_cast<int>(setne));
        out += ' ';
        out += symbol;
        out += ' ';
        out += fraction;
        out += "/100";
        return out;
    }
    static constexpr std::array<const char*, 3> kZlote = {"złoty", "złote", "złotych"};
    static constexpr std::array<const char*, 3> kGrosze = {"grosz", "grosze", "groszy"};
    append(out, kZlote[pluralForm(zlote)]);
    append(out, liczbaSlownie(setne));
    append(out, kGrosze[pluralForm(setne)]);
    return out;
}

std::string PODAJADRES(std::string_view street, std::string_view building, std::string_view flat) {
    std::string out(clippedView(street));
    std::string_view b = clippedView(building);
    std::string_view f = clippedView(flat);
    if (!b.empty()) {
        append(out, b);
    }
    if (!f.empty()) {
        out += b.empty() ? " " : "/";
        out += f;
    }
    return out;
}

std::string NIPUE(std::string_view nip, std::string_view country, std::uint8_t euForm) {
    std::string_view text = clippedView(nip);
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    if (euForm == 0 || text.empty()) {
        return std::string(text);
    }
    std::string compact;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            compact += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    bool hasCountry = compact.size() >= 2 && std::isalpha(static_cast<unsigned char>(compact[0])) &&
                      std::isalpha(static_cast<unsigned char>(compact[1]));
    if (hasCountry) {
        return compact;
    }
    std::string symbol(clippedView(country));
    if (symbol.empty()) {
        symbol = "PL";
    }
    return symbol + compact;
}

std::string IBAN_KONWERSJA(std::string_view account) {
    std::string digits;
    for (char c : account) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits += c;
        } else if (c != ' ' && c != '-') {
            return {};
        }
    }
    std::string given;
    if (digits.size() == 26) {
        given = digits.substr(0, 2);
        digits.erase(0, 2);
    }
    if (digits.size() != 24) {
        return {};
    }
    // ISO 7064 mod 97-10 over the number, the country code "PL" as 2521, and "00".
    std::string check = digits + "252100";
    int remainder = 0;
    for (char c : check) {
        remainder = (remainder * 10 + (c - '0')) % 97;
    }
    int checkDigits = 98 - remainder;
    std::string prefix{static_cast<char>('0' + checkDigits / 10),
                       static_cast<char>('0' + checkDigits % 10)};
    if (!given.empty() && given != prefix) {
        return {};  // wrong check digits: not a valid account number
    }
    return prefix + digits;
}

}  // namespace qv::vorrun
