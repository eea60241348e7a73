#pragma once
// Date and time values of the T-SQL bridge. A datetime travels through SQLite as the
// text SQL Server gives for it ("2024-01-15 13:45:00.000"); a number used as a datetime
// counts days since 1 January 1900, as on the server.

#include <optional>
#include <string>
#include <string_view>

namespace qv::db {

struct CivilDateTime {
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
    int millisecond;
};

// The server's datetime range in days since 1900-01-01: 1753-01-01 00:00 to
// 9999-12-31 23:59:59.997.
constexpr double kFirstServerDay = -53690.0;
constexpr double kLastServerDay = 2958463.99999997;
// False outside that range and for NaN.
bool isServerDateTime(double days);

// Days since 1900-01-01 (with the time of day as a fraction) and back; days within the
// server's range.
double toServerDays(const CivilDateTime& value);
CivilDateTime fromServerDays(double days);

// "yyyy-mm-dd hh:mi:ss.mmm" of days within the server's range.
std::string formatDateTime(double days);
// True for text in exactly the form formatDateTime writes.
bool isDateTimeText(std::string_view text);
// Reads a date text: yyyy-mm-dd[ hh:mi[:ss[.mmm]]] (also with T), yyyymmdd, yyyy.mm.dd,
// yyyy/mm/dd, and by style 103/104/105 day first or 101/110 month first.
std::optional<double> parseDateText(std::string_view text, int style = 0);
// The text of a datetime in a convert style (0, 1, 100–106, 108, 110–112, 20, 21, 23,
// 120, 121, 126) of days within the server's range; nullopt for a style not supported.
std::optional<std::string> formatDateStyle(double days, int style);

}  // namespace qv::db
