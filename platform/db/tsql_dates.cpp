#include "platform/db/tsql_dates.h"

#include <cmath>
#include <cstdio>

namespace qv::db {
namespace {

constexpr double kMillisPerDay = 86400000.0;

// Days since 1970-01-01 of a proleptic Gregorian date.
long long daysFromCivil(int y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

const long long kBase = daysFromCivil(1900, 1, 1);

bool validDate(int y, int m, int d) {
    if (y < 1753 || y > 9999 || m < 1 || m > 12 || d < 1) {
        return false;
    }
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}

// Reads exactly n digits at pos.
bool digits(std::string_view s, std::size_t& pos, std::size_t n, int& out) {
    if (pos + n > s.size()) {
        return false;
    }
    out = 0;
    for (std::size_t k = 0; k < n; ++k) {
        char c = s[pos + k];
        if (c < '0' || c > '9') {
            return false;
        }
        out = out * 10 + (c - '0');
    }
    pos += n;
    return true;
}

// Reads one to n digits at pos.
bool someDigits(std::string_view s, std::size_t& pos, std::size_t n, int& out) {
    std::size_t start = pos;
    out = 0;
    while (pos < s.size() && pos - start < n && s[pos] >= '0' && s[pos] <= '9') {
        out = out * 10 + (s[pos] - '0');
        ++pos;
    }
    return pos > start;
}

bool parseTime(std::string_view s, std::size_t& pos, CivilDateTime& v) {
    if (!someDigits(s, pos, 2, v.hour) || pos >= s.size() || s[pos] != ':') {
        return false;
    }
    ++pos;
    if (!someDigits(s, pos, 2, v.minute)) {
        return false;
    }
    if (pos < s.size() && s[pos] == ':') {
        ++pos;
        if (!someDigits(s, pos, 2, v.second)) {
            return false;
        }
        if (pos < s.size() && s[pos] == '.') {
            ++pos;
            std::size_t start = pos;
            int fraction = 0;
            if (!someDigits(s, pos, 3, fraction)) {
                return false;
            }
            for (std::size_t k = pos - start; k < 3; ++k) {
                fraction *= 10;
            }
            v.millisecond = fraction;
            while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
                ++pos;
            }
        }
    }
    return v.hour < 24 && v.minute < 60 && v.second < 60;
}

}  // namespace

bool isServerDateTime(double days) {
    return days >= kFirstServerDay && days <= kLastServerDay;
}

double toServerDays(const CivilDateTime& v) {
    double days = static_cast<double>(daysFromCivil(v.year, v.month, v.day) - kBase);
    double millis = ((v.hour * 60.0 + v.minute) * 60.0 + v.second) * 1000.0 + v.millisecond;
    return days + millis / kMillisPerDay;
}

CivilDateTime fromServerDays(double days) {
    auto totalMillis = static_cast<long long>(std::llround(days * kMillisPerDay));
    long long day = totalMillis >= 0 ? totalMillis / 86400000LL
                                     : -((-totalMillis + 86400000LL - 1) / 86400000LL);
    long long millis = totalMillis - day * 86400000LL;
    CivilDateTime v{};
    civilFromDays(day + kBase, v.year, v.month, v.day);
    v.hour = static_cast<int>(millis / 3600000);
    v.minute = static_cast<int>(millis / 60000 % 60);
    v.second = static_cast<int>(millis / 1000 % 60);
    v.millisecond = static_cast<int>(millis % 1000);
    return v;
}

std::string formatDateTime(double days) {
    CivilDateTime v = fromServerDays(days);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d", v.year, v.month,
                  v.day, v.hour, v.minute, v.second, v.millisecond);
    return buffer;
}

bool isDateTimeText(std::string_view s) {
    static constexpr std::string_view kShape = "0000-00-00 00:00:00.000";
    if (s.size() != kShape.size()) {
        return false;
    }
    for (std::size_t k = 0; k < s.size(); ++k) {
        if (kShape[k] == '0' ? (s[k] < '0' || s[k] > '9') : s[k] != kShape[k]) {
            return false;
        }
    }
    return true;
}

std::optional<double> parseDateText(std::string_view text, int style) {
    std::size_t first = text.find_first_not_of(' ');
    std::size_t last = text.find_last_not_of(' ');
    if (first == std::string_view::npos) {
        // An empty text is the server's zero date.
        return 0.0;
    }
    std::string_view s = text.substr(first, last - first + 1);
    CivilDateTime v{};
    std::size_t pos = 0;
    bool dayFirst =
        style == 103 || style == 104 || style == 105 || style == 3 || style == 4 || style == 5;
    bool monthFirst = style == 101 || style == 110 || style == 1 || style == 10;
    if (dayFirst || monthFirst) {
        int a = 0;
        int b = 0;
        if (!someDigits(s, pos, 2, a) || pos >= s.size() ||
            std::string_view("./-").find(s[pos]) == std::string_view::npos) {
            return std::nullopt;
        }
        ++pos;
        if (!someDigits(s, pos, 2, b) || pos >= s.size()) {
            return std::nullopt;
        }
        ++pos;
        if (!digits(s, pos, 4, v.year)) {
            return std::nullopt;
        }
        v.day = dayFirst ? a : b;
        v.month = dayFirst ? b : a;
    } else if (s.size() >= 8 && s.find_first_not_of("0123456789") >= 8 &&
               (s.size() == 8 || s[8] == ' ' || s[8] == 'T')) {
        digits(s, pos, 4, v.year);
        digits(s, pos, 2, v.month);
        digits(s, pos, 2, v.day);
    } else {
        if (!digits(s, pos, 4, v.year) || pos >= s.size()) {
            return std::nullopt;
        }
        char separator = s[pos];
        if (separator != '-' && separator != '.' && separator != '/') {
            return std::nullopt;
        }
        ++pos;
        if (!someDigits(s, pos, 2, v.month) || pos >= s.size() || s[pos] != separator) {
            return std::nullopt;
        }
        ++pos;
        if (!someDigits(s, pos, 2, v.day)) {
            return std::nullopt;
        }
    }
    if (pos < s.size()) {
        if (s[pos] != ' ' && s[pos] != 'T') {
            return std::nullopt;
        }
        while (pos < s.size() && (s[pos] == ' ' || s[pos] == 'T')) {
            ++pos;
        }
        if (!parseTime(s, pos, v) || pos != s.size()) {
            return std::nullopt;
        }
    }
    if (!validDate(v.year, v.month, v.day)) {
        return std::nullopt;
    }
    return toServerDays(v);
}

std::optional<std::string> formatDateStyle(double days, int style) {
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    CivilDateTime v = fromServerDays(days);
    char b[64];
    int hour12 = v.hour % 12 == 0 ? 12 : v.hour % 12;
    const char* ampm = v.hour < 12 ? "AM" : "PM";
    switch (style) {
        case 0:
        case 100:
            std::snprintf(b, sizeof b, "%s %2d %04d %2d:%02d%s", kMonths[v.month - 1], v.day,
                          v.year, hour12, v.minute, ampm);
            break;
        case 1:
            std::snprintf(b, sizeof b, "%02d/%02d/%02d", v.month, v.day, v.year % 100);
            break;
        case 101:
            std::snprintf(b, sizeof b, "%02d/%02d/%04d", v.month, v.day, v.year);
            break;
        case 102:
            std::snprintf(b, sizeof b, "%04d.%02d.%02d", v.year, v.month, v.day);
            break;
        case 103:
            std::snprintf(b, sizeof b, "%02d/%02d/%04d", v.day, v.month, v.year);
            break;
        case 104:
            std::snprintf(b, sizeof b, "%02d.%02d.%04d", v.day, v.month, v.year);
            break;
        case 105:
            std::snprintf(b, sizeof b, "%02d-%02d-%04d", v.day, v.month, v.year);
            break;
        case 106:
            std::snprintf(b, sizeof b, "%02d %s %04d", v.day, kMonths[v.month - 1], v.year);
            break;
        case 108:
            std::snprintf(b, sizeof b, "%02d:%02d:%02d", v.hour, v.minute, v.second);
            break;
        case 110:
            std::snprintf(b, sizeof b, "%02d-%02d-%04d", v.month, v.day, v.year);
            break;
        case 111:
            std::snprintf(b, sizeof b, "%04d/%02d/%02d", v.year, v.month, v.day);
            break;
        case 112:
            std::snprintf(b, sizeof b, "%04d%02d%02d", v.year, v.month, v.day);
            break;
        case 20:
        case 120:
            std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d", v.year, v.month, v.day,
                          v.hour, v.minute, v.second);
            break;
        case 21:
        case 121:
            return formatDateTime(days);
        case 23:
            std::snprintf(b, sizeof b, "%04d-%02d-%02d", v.year, v.month, v.day);
            break;
        case 126:
            std::snprintf(b, sizeof b, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", v.year, v.month, v.day,
                          v.hour, v.minute, v.second, v.millisecond);
            break;
        default:
            return std::nullopt;
    }
    return std::string(b);
}

}  // namespace qv::db
