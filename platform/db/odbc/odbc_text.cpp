#include "platform/db/odbc/odbc_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace qv::db::odbc {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

namespace {

std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// End of a {braced} value that starts at open; "}}" stands for one brace inside it.
std::size_t bracedEnd(std::string_view text, std::size_t open) {
    std::size_t k = open + 1;
    while (k < text.size()) {
        if (text[k] == '}') {
            if (k + 1 < text.size() && text[k + 1] == '}') {
                k += 2;
                continue;
            }
            return k + 1;
        }
        ++k;
    }
    return k;
}

// Where the value starting at start ends: after its closing brace, or at the next ';'
// (or line end, for free text).
std::size_t valueEnd(std::string_view text, std::size_t start) {
    if (start < text.size() && text[start] == '{') {
        return bracedEnd(text, start);
    }
    std::size_t k = start;
    while (k < text.size() && text[k] != ';' && text[k] != '\n' && text[k] != '\r') {
        ++k;
    }
    return k;
}

// Length of "pwd =" / "password=" starting at i (the part up to and past the '='), or 0.
std::size_t secretKeyLength(std::string_view text, std::size_t i) {
    if (i > 0 && isWordChar(text[i - 1])) {
        return 0;
    }
    for (std::string_view key : {std::string_view("password"), std::string_view("pwd")}) {
        if (!equalsNoCase(text.substr(i, key.size()), key)) {
            continue;
        }
        std::size_t j = i + key.size();
        while (j < text.size() && (text[j] == ' ' || text[j] == '\t')) {
            ++j;
        }
        if (j < text.size() && text[j] == '=') {
            ++j;
            while (j < text.size() && (text[j] == ' ' || text[j] == '\t')) {
                ++j;
            }
            return j - i;
        }
    }
    return 0;
}

struct Entry {
    std::string_view key;
    std::string_view value;
};

std::vector<Entry> entries(std::string_view text) {
    std::vector<Entry> out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t eq = i;
        while (eq < text.size() && text[eq] != '=' && text[eq] != ';') {
            ++eq;
        }
        if (eq >= text.size() || text[eq] == ';') {
            i = eq + 1;
            continue;
        }
        std::size_t start = eq + 1;
        while (start < text.size() && isBlank(text[start])) {
            ++start;
        }
        std::size_t end = start < text.size() && text[start] == '{' ? bracedEnd(text, start)
                                                                    : text.find(';', start);
        end = std::min(end, text.size());
        out.push_back({trimmed(text.substr(i, eq - i)), trimmed(text.substr(start, end - start))});
        i = text.find(';', end);
        i = i == std::string_view::npos ? text.size() : i + 1;
    }
    return out;
}

std::string unwrapped(std::string_view value) {
    if (value.size() < 2 || value.front() != '{' || value.back() != '}') {
        return std::string(value);
    }
    std::string out;
    for (std::size_t k = 1; k + 1 < value.size(); ++k) {
        out += value[k];
        if (value[k] == '}' && k + 2 < value.size() && value[k + 1] == '}') {
            ++k;
        }
    }
    return out;
}

// A number split into its parts, separators gone.
struct NumberParts {
    bool negative = false;
    std::string whole;
    std::string fraction;
    bool hasPoint = false;
    std::string exponent;  // with its sign, without the 'e'
};

char decimalSeparator(std::string_view body) {
    std::size_t points = 0;
    std::size_t commas = 0;
    for (char c : body) {
        points += c == '.' ? 1 : 0;
        commas += c == ',' ? 1 : 0;
    }
    if (points > 0 && commas > 0) {
        return body.find_last_of(".,") == body.rfind('.') ? '.' : ',';
    }
    if (points == 1) {
        return '.';
    }
    if (commas == 1) {
        return ',';
    }
    return '\0';
}

std::optional<NumberParts> splitNumber(std::string_view text) {
    NumberParts parts;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        parts.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::size_t e = text.find_first_of("eE");
    std::string_view body = text.substr(0, e);
    if (e != std::string_view::npos) {
        std::string_view exponent = text.substr(e + 1);
        if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+')) {
            parts.exponent += exponent.front();
            exponent.remove_prefix(1);
        }
        for (char c : exponent) {
            if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
                return std::nullopt;
            }
            parts.exponent += c;
        }
        if (exponent.empty()) {
            return std::nullopt;
        }
    }
    char separator = decimalSeparator(body);
    for (char c : body) {
        if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
            (parts.hasPoint ? parts.fraction : parts.whole) += c;
        } else if (c == separator) {
            parts.hasPoint = true;
        } else if (c != '.' && c != ',' && c != ' ' && c != '\'') {
            return std::nullopt;
        }
    }
    if (parts.whole.empty() && parts.fraction.empty()) {
        return std::nullopt;
    }
    return parts;
}

std::string exactText(NumberParts parts) {
    std::size_t firstDigit = parts.whole.find_first_not_of('0');
    parts.whole = firstDigit == std::string::npos ? "0" : parts.whole.substr(firstDigit);
    std::size_t lastDigit = parts.fraction.find_last_not_of('0');
    parts.fraction = lastDigit == std::string::npos ? "" : parts.fraction.substr(0, lastDigit + 1);
    if (parts.hasPoint && parts.fraction.empty()) {
        parts.fraction = "0";
    }
    bool zero = parts.whole == "0" && parts.fraction.find_first_not_of('0') == std::string::npos;
    std::string out = parts.negative && !zero ? "-" : "";
    out += parts.whole;
    if (parts.hasPoint) {
        out += '.';
        out += parts.fraction;
    }
    return out;
}

std::optional<std::string> approximateText(const NumberParts& parts) {
    std::string plain = parts.negative ? "-" : "";
    plain += parts.whole.empty() ? "0" : parts.whole;
    plain += '.';
    plain += parts.fraction.empty() ? "0" : parts.fraction;
    if (!parts.exponent.empty()) {
        plain += 'e';
        plain += parts.exponent;
    }
    double value = 0;
    auto read = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (read.ec != std::errc{}) {
        return std::nullopt;
    }
    return realText(value);
}

template <typename Real>
std::string shortestText(Real value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Inf" : "Inf";
    }
    char buffer[400];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string out(buffer, written.ptr);
    if (out == "-0") {
        out = "0";
    }
    if (out.find('.') == std::string::npos) {
        out += ".0";
    }
    return out;
}

}  // namespace

std::string hideSecrets(std::string_view text, const std::vector<std::string>& passwords) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t keyLength = secretKeyLength(text, i);
        if (keyLength == 0) {
            out += text[i++];
            continue;
        }
        out.append(text.substr(i, keyLength));
        out += "***";
        i = valueEnd(text, i + keyLength);
    }
    for (const std::string& password : passwords) {
        for (std::size_t at = out.find(password); !password.empty() && at != std::string::npos;
             at = out.find(password, at + 3)) {
            out.replace(at, password.size(), "***");
        }
    }
    return out;
}

std::vector<std::string> passwordsOf(std::string_view connectionText) {
    constexpr std::size_t kShortestSearched = 4;
    std::vector<std::string> passwords;
    for (const Entry& entry : entries(connectionText)) {
        if (equalsNoCase(entry.key, "PWD") || equalsNoCase(entry.key, "Password")) {
            std::string value = unwrapped(entry.value);
            if (value.size() >= kShortestSearched) {
                passwords.push_back(std::move(value));
            }
        }
    }
    return passwords;
}

std::string connectionTextValue(std::string_view text, std::string_view key) {
    for (const Entry& entry : entries(text)) {
        if (equalsNoCase(entry.key, key)) {
            return unwrapped(entry.value);
        }
    }
    return {};
}

std::string withUtf8Request(std::string_view text) {
    std::string driver = lowerCase(connectionTextValue(text, "Driver"));
    bool freeTds =
        driver.find("freetds") != std::string::npos || driver.find("tdsodbc") != std::string::npos;
    if (!freeTds || !connectionTextValue(text, "ClientCharset").empty()) {
        return std::string(text);
    }
    std::string out(trimmed(text));
    if (!out.empty() && out.back() != ';') {
        out += ';';
    }
    out += "ClientCharset=UTF-8";
    return out;
}

std::string normaliseNumber(std::string_view text, NumberKind kind) {
    if (kind == NumberKind::None) {
        return std::string(text);
    }
    std::optional<NumberParts> parts = splitNumber(trimmed(text));
    if (!parts) {
        return std::string(text);
    }
    if (kind == NumberKind::Exact && parts->exponent.empty()) {
        return exactText(*parts);
    }
    return approximateText(*parts).value_or(std::string(text));
}

std::string realText(double value) {
    return shortestText(value);
}

std::string realText(float value) {
    return shortestText(value);
}

}  // namespace qv::db::odbc
