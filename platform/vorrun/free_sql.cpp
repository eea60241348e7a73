#include "platform/vorrun/free_sql.h"

#include <charconv>
#include <cmath>

#include "platform/vorrun/db_access.h"

namespace qv::vorrun {
namespace {

struct ErrorState {
    int code = kNoError;
    std::string message;
    std::string driverCode;
};

ErrorState& errorState() {
    thread_local ErrorState state;
    return state;
}

}  // namespace

namespace detail {

void clearError() {
    ErrorState& state = errorState();
    state.code = kNoError;
    state.message.clear();
    state.driverCode.clear();
}

void recordFailure(const qv::db::Error& error) {
    ErrorState& state = errorState();
    state.code = kFileSystemError;
    state.message = error.what();
    state.driverCode = std::to_string(error.code());
}

void recordEnd() {
    clearError();
    errorState().code = kRecordNotAvailable;
}

std::optional<std::string> firstValue(std::string_view sql) {
    auto cursor = qv::db::currentConnection()->run(sql);
    if (!cursor->next() || cursor->columnCount() == 0) {
        return std::nullopt;
    }
    return cursor->text(0);
}

std::vector<std::string> firstColumn(std::string_view sql) {
    auto cursor = qv::db::currentConnection()->run(sql);
    std::vector<std::string> out;
    while (cursor->next()) {
        out.push_back(cursor->text(0));
    }
    return out;
}

long long execute(std::string_view sql) {
    return qv::db::currentConnection()->execute(sql);
}

std::optional<std::int64_t> wholeNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::int64_t whole = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), whole);
    if (ec == std::errc() && end == text.data() + text.size()) {
        return whole;
    }
    double real = 0;
    auto [rend, rec] = std::from_chars(text.data(), text.data() + text.size(), real);
    if (rec == std::errc() && rend == text.data() + text.size() && std::isfinite(real) &&
        std::fabs(real) < 9.0e18) {
        return static_cast<std::int64_t>(std::llround(real));
    }
    return std::nullopt;
}

std::string number(std::int64_t value) {
    return std::to_string(value);
}

}  // namespace detail

int ERRORCODE() {
    return errorState().code;
}

std::string FILEERRORMSG() {
    return errorState().message;
}

std::string FILEERRORCODE() {
    return errorState().driverCode;
}

bool runOn(qv::db::ResultChannel& channel, std::string_view sql) {
    try {
        channel.open(sql);
        detail::clearError();
        return true;
    } catch (const qv::db::Error& error) {
        detail::recordFailure(error);
        return false;
    }
}

bool nextRow(qv::db::ResultChannel& channel) {
    try {
        if (channel.next()) {
            detail::clearError();
            return true;
        }
        detail::recordEnd();
        return false;
    } catch (const qv::db::Error& error) {
        detail::recordFailure(error);
        return false;
    }
}

bool EXECSQL(std::string_view sql) {
    return runOn(qv::db::VAX(), sql);
}

bool ESQL(std::string_view sql, std::uint8_t) {
    return runOn(qv::db::VAX(), sql);
}

bool ESQL2(std::string_view sql, std::uint8_t) {
    return runOn(qv::db::VAX2(), sql);
}

std::string FUNCSQL(std::string_view sql, std::uint8_t) {
    try {
        std::optional<std::string> value = detail::firstValue(sql);
        detail::clearError();
        return value.value_or(std::string());
    } catch (const qv::db::Error& error) {
        detail::recordFailure(error);
        return {};
    }
}

void CLOSESQL() {
    qv::db::VAX().close();
}

void CLOSESQL2() {
    qv::db::VAX2().close();
}

}  // namespace qv::vorrun
