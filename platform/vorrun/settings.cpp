#include "platform/vorrun/settings.h"
#include "platform/runtime/values/text.h"

#include <mutex>
#include <optional>
#include <set>

#include "platform/vorrun/context.h"
#include "platform/vorrun/db_access.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/text_keys.h"

namespace qv::vorrun {
namespace {

// The scope letter and the user the scope's values belong to (0 for the shared scope).
struct Scope {
    char letter;
    std::int32_t user;
};

std::optional<Scope> scopeOf(std::string_view scope) {
    std::string_view letter = qv::clippedView(scope);
    if (letter == "s" || letter == "S") {
        return Scope{'s', 0};
    }
    if (letter == "u" || letter == "U") {
        return Scope{'u', context().ID_UZYTKOWNIKA};
    }
    return std::nullopt;
}

std::string configWhere(const Scope& scope, std::string_view key) {
    return " where ZAKRES='" + std::string(1, scope.letter) +
           "' and ID_UZYTKOWNIKA=" + detail::number(scope.user) + " and KLUCZ=" + sqlText(key);
}

std::string windowWhere(std::string_view window, std::string_view key) {
    return " where ID_UZYTKOWNIKA=" + detail::number(context().ID_UZYTKOWNIKA) +
           " and OKNO=" + sqlText(window) + " and KLUCZ=" + sqlText(key);
}

// Reads one value; empty when absent or when the statement fails.
std::string readValue(const std::string& sql) {
    try {
        std::optional<std::string> value = detail::firstValue(sql);
        detail::clearError();
        return value.value_or(std::string());
    } catch (const qv::db::Error& error) {
        detail::recordFailure(error);
        return {};
    }
}

// Updates the row a where clause finds, or inserts it when there is none.
bool writeValue(const std::string& table, const std::string& where, std::string_view value,
                const std::string& columns, const std::string& keyValues) {
    try {
        if (detail::execute("update " + table + " set WARTOSC=" + sqlText(value) + where) == 0) {
            detail::execute("insert into " + table + " (" + columns + ", WARTOSC) values (" +
                            keyValues + "," + sqlText(value) + ")");
        }
        detail::clearError();
        return true;
    } catch (const qv::db::Error& error) {
        detail::recordFailure(error);
        return false;
    }
}

struct WindowRegister {
    std::mutex mutex;
    std::set<std::string, detail::TextLess> open;
};

WindowRegister& windows() {
    static WindowRegister instance;
    return instance;
}

}  // namespace

std::string POBIERZPARAMKONF(std::string_view scope, std::string_view key) {
    std::optional<Scope> s = scopeOf(scope);
    if (!s) {
        return {};
    }
    return readValue("select WARTOSC from PARAMETR_KONFIGURACJI" + configWhere(*s, key));
}

bool USTAWPARAMKONF(std::string_view scope, std::string_view key, std::string_view value) {
    std::optional<Scope> s = scopeOf(scope);
    if (!s) {
        return false;
    }
    return writeValue(
        "PARAMETR_KONFIGURACJI", configWhere(*s, key), value, "ZAKRES, ID_UZYTKOWNIKA, KLUCZ",
        "'" + std::string(1, s->letter) + "'," + detail::number(s->user) + "," + sqlText(key));
}

std::string POBIERZPARAMETROKNA(std::string_view window, std::string_view key) {
    return readValue("select WARTOSC from PARAMETR_OKNA" + windowWhere(window, key));
}

bool ZAPISZPARAMETROKNA(std::string_view window, std::string_view key, std::string_view value) {
    return writeValue(
        "PARAMETR_OKNA", windowWhere(window, key), value, "ID_UZYTKOWNIKA, OKNO, KLUCZ",
        detail::number(context().ID_UZYTKOWNIKA) + "," + sqlText(window) + "," + sqlText(key));
}

bool registerWindow(std::string_view id) {
    std::lock_guard lock(windows().mutex);
    return windows().open.insert(std::string(id)).second;
}

bool isWindowOpen(std::string_view id) {
    std::lock_guard lock(windows().mutex);
    return windows().open.count(std::string(id)) > 0;
}

void SKASUJOKNO(std::string_view id) {
    std::lock_guard lock(windows().mutex);
    windows().open.erase(std::string(id));
}

}  // namespace qv::vorrun
