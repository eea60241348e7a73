#pragma once
// Values written into the SQL text of the cases that build their rows as statements.

#include <cstdio>
#include <string>

#include "platform/db/demo/generator_parts.h"
#include "platform/db/result_channel.h"

namespace qv::db::demo::sql_literals {

// A text as an SQL string literal, its apostrophes doubled.
inline std::string q(const std::string& text) {
    return qv::db::sqlText(text);
}

// A whole number as SQL.
inline std::string n(long long value) {
    return std::to_string(value);
}

// An amount in grosze as an SQL decimal with two places ("-12.05").
inline std::string m(Grosze value) {
    const Grosze a = value < 0 ? -value : value;
    char text[40];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", value < 0 ? "-" : "", a / 100, a % 100);
    return text;
}

}  // namespace qv::db::demo::sql_literals
