#include "platform/vorrun/rights.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/db/collation.h"
#include "platform/db/result_channel.h"
#include "platform/vorrun/context.h"
#include "platform/vorrun/db_access.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/text_keys.h"

namespace qv::vorrun {
namespace {

// Report rights of one user on one connection, read in one statement.
struct ReportRights {
    std::mutex mutex;
    std::weak_ptr<qv::db::Connection> connection;  // the rows were read on it
    std::int32_t user = -1;
    bool loaded = false;
    bool administrator = false;
    std::map<std::int64_t, std::int32_t> access;  // reports that have rows for the user's groups
};

ReportRights& reportRights() {
    static ReportRights instance;
    return instance;
}

std::string userGroups(std::int32_t user) {
    return "select ID_GRUPY from UZYTKOWNIKGRUPY where ID_UZYTKOWNIKA=" + detail::number(user);
}

bool isAdministrator(std::int32_t user) {
    std::optional<std::string> flag =
        detail::firstValue("select isnull(ADMINISTRATOR,0) from UZYTKOWNIK where ID_UZYTKOWNIKA=" +
                           detail::number(user));
    return flag && detail::wholeNumber(*flag).value_or(0) == 1;
}

// The widest of two access kinds: full over run only over none.
std::int32_t wider(std::int32_t a, std::int32_t b) {
    auto rank = [](std::int32_t kind) {
        return kind == kReportAccessNone ? 0 : (kind == kReportAccessRunOnly ? 1 : 2);
    };
    return rank(a) >= rank(b) ? a : b;
}

void loadReportRights(ReportRights& rights, std::int32_t user) {
    rights.loaded = false;
    rights.access.clear();
    rights.administrator = isAdministrator(user);
    auto cursor = qv::db::currentConnection()->run(
        "select ID_RAPORTU, RODZAJ_DOSTEPU from DOSTEPDORAPORTOW where ID_GRUPY in (" +
        userGroups(user) + ")");
    while (cursor->next()) {
        std::optional<std::int64_t> report = detail::wholeNumber(cursor->text(0));
        std::optional<std::int64_t> kind = detail::wholeNumber(cursor->text(1));
        if (!report || !kind) {
            continue;
        }
        auto [it, added] = rights.access.emplace(*report, static_cast<std::int32_t>(*kind));
        if (!added) {
            it->second = wider(it->second, static_cast<std::int32_t>(*kind));
        }
    }
    rights.loaded = true;
}

// The key column of the records a list-limited right names, with the list query's alias.
std::string listColumn(std::string_view right) {
    if (qv::db::compareText(right, "OKontr") == 0) {
        return "A.ID_KONTRAHENTA";
    }
    return {};
}

}  // namespace

std::int32_t DOSTEPDORAPORTUOK(std::int32_t report) {
    ReportRights& rights = reportRights();
    std::int32_t user = context().ID_UZYTKOWNIKA;
    std::lock_guard lock(rights.mutex);
    try {
        std::shared_ptr<qv::db::Connection> connection = qv::db::currentConnection();
        if (!rights.loaded || rights.user != user || rights.connection.lock() != connection) {
            rights.user = user;
            rights.connection = connection;
            loadReportRights(rights, user);
        }
    } catch (const qv::db::Error& error) {
        detail::recordFailure(error);
        return kReportAccessNone;
    }
    if (rights.administrator) {
        return kReportAccessFull;
    }
    auto it = rights.access.find(report);
    return it == rights.access.end() ? kReportAccessFull : it->second;
}

void LADUJUPRAWNIENIARAPORTU() {
    std::lock_guard lock(reportRights().mutex);
    reportRights().loaded = false;
}

std::int32_t POBIERZUPRAWNIENIE(std::string_view right, std::int32_t p1, std::int32_t p2,
                                std::int32_t p3, std::int32_t p4, std::int32_t p5) {
    std::int32_t user = context().ID_UZYTKOWNIKA;
    const std::int32_t parameters[] = {p1, p2, p3, p4, p5};
    std::string matching = " from UPRAWNIENIE where KOD=" + sqlText(right);
    for (int k = 0; k < 5; ++k) {
        std::string column = "isnull(PARAMETR" + std::to_string(k + 1) + ",0)";
        matching +=
            " and (" + column + "=0 or " + column + "=" + detail::number(parameters[k]) + ")";
    }
    try {
        if (isAdministrator(user)) {
            detail::clearError();
            return 1;
        }
        // The user's own rows decide when there are any; otherwise the groups' rows.
        std::optional<std::string> own = detail::firstValue(
            "select min(isnull(DOZWOLONE,0)), count(*)" + matching +
            " and ID_UZYTKOWNIKA=" + detail::number(user) + " having count(*)>0");
        std::optional<std::string> decided = own;
        if (!own) {
            decided = detail::firstValue("select min(isnull(DOZWOLONE,0))" + matching +
                                         " and isnull(ID_UZYTKOWNIKA,0)=0 and ID_GRUPY in (" +
                                         userGroups(user) + ") having count(*)>0");
        }
        detail::clearError();
        return !decided || detail::wholeNumber(*decided).value_or(0) != 0 ? 1 : 0;
    } catch (const qv::db::Error& error) {
        detail::recordFailure(error);
        return 0;
    }
}

std::string FILTRUPRAWTYLKOWGLISTZAZN(std::string_view right, std::uint8_t) {
    std::int32_t user = context().ID_UZYTKOWNIKA;
    std::string list = "select ID from UPRAWNIENIE_LISTA where KOD=" + sqlText(right) +
                       " and ID_UZYTKOWNIKA=" + detail::number(user);
    try {
        bool limited = !isAdministrator(user) && detail::firstValue(list).has_value();
        detail::clearError();
        if (!limited) {
            return {};
        }
    } catch (const qv::db::Error& error) {
        detail::recordFailure(error);
        return "1=0";
    }
    std::string column = listColumn(right);
    // A limit on a right whose records this library does not know shows nothing rather
    // than everything.
    return column.empty() ? "1=0" : column + " in (" + list + ")";
}

}  // namespace qv::vorrun
