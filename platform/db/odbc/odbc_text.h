#pragma once
// Text helpers of the ODBC backend: keeping passwords out of what we report, asking
// FreeTDS for UTF-8, and putting the numbers drivers send into the library's one form.

#include <string>
#include <string_view>
#include <vector>

namespace qv::db::odbc {

// The text without blanks, tabs and line ends at either end.
std::string_view trimmed(std::string_view text);
// ASCII letters compared without case.
bool equalsNoCase(std::string_view a, std::string_view b);

// The text with the value of every PWD= or Password= entry replaced by "***", and every
// occurrence of the given passwords too. Works on connection texts ({braced} values
// included) and on free text such as a driver message.
std::string hideSecrets(std::string_view text, const std::vector<std::string>& passwords = {});

// The passwords of a connection text worth searching for by value in what we report: a
// very short one is left out, as blanking it would blank ordinary words (its "PWD=" entry
// is still hidden).
std::vector<std::string> passwordsOf(std::string_view connectionText);

// The value of a key of a connection text (keys compared without case; {braced} values
// unwrapped); empty when the key is missing.
std::string connectionTextValue(std::string_view text, std::string_view key);

// A connection text for the FreeTDS driver gets "ClientCharset=UTF-8" when it names no
// client character set, so that texts travel as UTF-8 whatever the server's code page.
// Any other connection text comes back unchanged.
std::string withUtf8Request(std::string_view text);

// How a column's values are written.
enum class NumberKind { None, Exact, Approximate };

// The library's form of a number the driver sent as text: no blanks, no thousands
// separators, a decimal point (never a comma), no exponent. Exact numbers (decimal,
// numeric, money) keep their digits but lose trailing zeros after the point, keeping one
// ("12.3400" -> "12.34", "5.0000" -> "5.0", "7" -> "7"); approximate ones (float, real)
// become the shortest text that reads back as the same value, with a point ("5" -> "5.0").
// A text that is not a number comes back unchanged.
std::string normaliseNumber(std::string_view text, NumberKind kind);

// The library's text of a float or real value: the shortest text that reads back as the
// same value, in plain decimal notation with a point ("7.0", "0.1"); "NaN", "Inf", "-Inf".
std::string realText(double value);
std::string realText(float value);

}  // namespace qv::db::odbc
