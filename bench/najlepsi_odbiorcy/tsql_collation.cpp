// A loadable SQLite extension for the sqlite3 shell that registers the "TSQL" collation of our
// text columns with the same comparison the library's connection uses, so that the shell can
// run the same statements on the same database (indexes included) for the comparison. The
// bridge's arithmetic functions that the reports' statements use (tsql_neg, tsql_add, tsql_sub,
// tsql_mul, tsql_div, tsql_round) stand in as SQLite's own arithmetic on reals (tsql_add joins
// texts, as + does on the server): the same rows and the same work per row, without the bridge's
// decimal rules.

#include <sqlite3ext.h>

#include <cmath>
#include <string>
#include <string_view>

#include "platform/db/collation.h"

SQLITE_EXTENSION_INIT1

namespace {

int compare(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return qv::db::compareText(
        std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(lengthA)),
        std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(lengthB)));
}

bool anyNull(int count, sqlite3_value** values) {
    for (int i = 0; i < count; ++i) {
        if (sqlite3_value_type(values[i]) == SQLITE_NULL) {
            return true;
        }
    }
    return false;
}

template <double (*op)(double, double)>
void binary(sqlite3_context* context, int count, sqlite3_value** values) {
    if (anyNull(count, values)) {
        sqlite3_result_null(context);
        return;
    }
    double result = sqlite3_value_double(values[0]);
    for (int i = 1; i < count; ++i) {
        result = op(result, sqlite3_value_double(values[i]));
    }
    sqlite3_result_double(context, result);
}

double minus(double a, double b) {
    return a - b;
}
double times(double a, double b) {
    return a * b;
}
double over(double a, double b) {
    return b == 0 ? 0 : a / b;
}
double rounded(double a, double digits) {
    const double scale = std::pow(10.0, digits);
    return std::round(a * scale) / scale;
}

void negative(sqlite3_context* context, int count, sqlite3_value** values) {
    if (anyNull(count, values)) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_double(context, -sqlite3_value_double(values[0]));
}

// A run of + : texts joined when any operand is text, numbers added otherwise.
void plus(sqlite3_context* context, int count, sqlite3_value** values) {
    if (anyNull(count, values)) {
        sqlite3_result_null(context);
        return;
    }
    bool text = false;
    for (int i = 0; i < count; ++i) {
        text = text || sqlite3_value_type(values[i]) == SQLITE_TEXT;
    }
    if (!text) {
        double sum = 0;
        for (int i = 0; i < count; ++i) {
            sum += sqlite3_value_double(values[i]);
        }
        sqlite3_result_double(context, sum);
        return;
    }
    std::string joined;
    for (int i = 0; i < count; ++i) {
        joined += reinterpret_cast<const char*>(sqlite3_value_text(values[i]));
    }
    sqlite3_result_text(context, joined.c_str(), static_cast<int>(joined.size()), SQLITE_TRANSIENT);
}

}  // namespace

extern "C" int sqlite3_tsqlcollation_init(sqlite3* db, char**, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    struct Function {
        const char* name;
        int arguments;
        void (*call)(sqlite3_context*, int, sqlite3_value**);
    };
    const Function functions[] = {
        {"tsql_neg", 1, negative},       {"tsql_add", -1, plus},
        {"tsql_sub", -1, binary<minus>}, {"tsql_mul", 2, binary<times>},
        {"tsql_div", 2, binary<over>},   {"tsql_round", 2, binary<rounded>}};
    for (const Function& f : functions) {
        const int rc =
            sqlite3_create_function(db, f.name, f.arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                    nullptr, f.call, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            return rc;
        }
    }
    return sqlite3_create_collation(db, "TSQL", SQLITE_UTF8, nullptr, compare);
}
