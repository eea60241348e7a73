#include "platform/vorrun/variants.h"
#include "platform/runtime/values/text.h"

#include <charconv>
#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

#include "platform/runtime/values/decimal.h"
#include "platform/vorrun/db_access.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/text_keys.h"

namespace qv::vorrun {
namespace {

// The values by key, and the keys in the order they were read or first recorded: the order in
// which a save writes them.
struct Parameters {
    std::map<std::string, std::string, detail::TextLess> values;
    std::vector<std::string> order;

    void set(std::string key, std::string value) {
        auto [it, added] = values.insert_or_assign(std::move(key), std::move(value));
        if (added) {
            order.push_back(it->first);
        }
    }
    void clear() {
        values.clear();
        order.clear();
    }
};

struct CurrentVariant {
    std::int64_t report = 0;
    std::int64_t id = 0;
    Parameters parameters;
    std::optional<std::string> readFailure;  // the driver's text when loading failed
};

CurrentVariant& current() {
    thread_local CurrentVariant variant;
    return variant;
}

// Rows per insert statement when parameters are written.
constexpr std::size_t kRowsPerInsert = 200;

std::int64_t id(double value) {
    return std::isfinite(value) ? std::llround(value) : 0;
}

// A number as plain decimal text: "10", "2.5", "-3" (never an exponent).
std::string numberText(double value) {
    if (!std::isfinite(value)) {
        return "0";
    }
    if (std::fabs(value) < 1e18) {
        return Decimal::fromDouble(value).toPlainString();
    }
    char text[400];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return ec == std::errc() ? std::string(text, end) : "0";
}

Parameters loadParameters(std::int64_t variant) {
    Parameters out;
    auto cursor = qv::db::currentConnection()->run(
        "select KLUCZ, WARTOSC from WARIANT_PARAMETR where ID_WARIANTU=" + detail::number(variant));
    while (cursor->next()) {
        out.set(cursor->text(0), cursor->text(1));
    }
    return out;
}

void storeParameter(std::int64_t variant, const std::string& key, const std::string& value) {
    std::string where =
        " where ID_WARIANTU=" + detail::number(variant) + " and KLUCZ=" + sqlText(key);
    if (detail::execute("update WARIANT_PARAMETR set WARTOSC=" + sqlText(value) + where) == 0) {
        detail::execute("insert into WARIANT_PARAMETR (ID_WARIANTU, KLUCZ, WARTOSC) values (" +
                        detail::number(variant) + "," + sqlText(key) + "," + sqlText(value) + ")");
    }
}

void writeParameters(std::int64_t variant, const Parameters& parameters) {
    detail::execute("delete from WARIANT_PARAMETR where ID_WARIANTU=" + detail::number(variant));
    auto it = parameters.order.begin();
    while (it != parameters.order.end()) {
        std::string sql = "insert into WARIANT_PARAMETR (ID_WARIANTU, KLUCZ, WARTOSC) values ";
        for (std::size_t rows = 0; rows < kRowsPerInsert && it != parameters.order.end();
             ++rows, ++it) {
            if (rows > 0) {
                sql += ',';
            }
            sql += "(" + detail::number(variant) + "," + sqlText(*it) + "," +
                   sqlText(parameters.values.find(*it)->second) + ")";
        }
        detail::execute(sql);
    }
}

// The id of the variant of a report with a name, other than `except`.
std::optional<std::string> variantNamed(std::int64_t report, const std::string& name,
                                        std::int64_t except) {
    std::string sql = "select ID_WARIANTU from WARIANT where ID_RAPORTU=" + detail::number(report) +
                      " and NAZWA=" + sqlText(name);
    if (except != 0) {
        sql += " and ID_WARIANTU<>" + detail::number(except);
    }
    return detail::firstValue(sql);
}

bool variantSaved(std::int64_t report, std::int64_t variant) {
    return variant != 0 &&
           detail::firstValue("select ID_WARIANTU from WARIANT where ID_WARIANTU=" +
                              detail::number(variant) + " and ID_RAPORTU=" + detail::number(report))
               .has_value();
}

// Writes the variant row: renames a saved variant, or adds a new one with the next free id.
std::int64_t writeVariantRow(std::int64_t report, std::int64_t variant, const std::string& name) {
    if (variantSaved(report, variant)) {
        detail::execute("update WARIANT set NAZWA=" + sqlText(name) +
                        " where ID_WARIANTU=" + detail::number(variant));
        return variant;
    }
    detail::execute(
        "insert into WARIANT (ID_WARIANTU, ID_RAPORTU, NAZWA) select "
        "isnull(max(ID_WARIANTU),0)+1," +
        detail::number(report) + "," + sqlText(name) + " from WARIANT");
    std::optional<std::string> saved = variantNamed(report, name, 0);
    std::optional<std::int64_t> newId = saved ? detail::wholeNumber(*saved) : std::nullopt;
    if (!newId) {
        throw qv::db::Error(0, "the new variant cannot be found after it was written");
    }
    return *newId;
}

}  // namespace

bool INICJUJWARIANT(double report, double variant) {
    CurrentVariant& variantNow = current();
    variantNow.report = id(report);
    variantNow.id = id(variant);
    variantNow.parameters.clear();
    variantNow.readFailure.reset();
    if (variantNow.id == 0) {
        detail::clearError();
        return true;
    }
    try {
        variantNow.parameters = loadParameters(variantNow.id);
        detail::clearError();
        return true;
    } catch (const qv::db::Error& error) {
        detail::recordFailure(error);
        variantNow.readFailure = error.what();
        return false;
    }
}

std::string WARTOSCPARAMETRU(std::string_view key) {
    const auto& values = current().parameters.values;
    auto it = values.find(std::string(key));
    return it == values.end() ? std::string() : it->second;
}

void ZAPISZWARTOSCPARAMETRU(std::string_view key, std::string_view value) {
    current().parameters.set(std::string(key), std::string(value));
}

void ZAPISZWARTOSCPARAMETRU(std::string_view key, double value) {
    ZAPISZWARTOSCPARAMETRU(key, numberText(value));
}

double ZAPISZWARIANT(double report, double variant, std::string_view newName, std::string_view) {
    std::string name = detail::cutTo(qv::clippedView(newName), kVariantNameLength);
    if (name.empty()) {
        MSG_OSTRZEZENIE("Podaj nazwę wariantu!");
        return 0;
    }
    std::int64_t reportId = id(report);
    std::int64_t variantId = id(variant);
    try {
        if (variantNamed(reportId, name, variantSaved(reportId, variantId) ? variantId : 0)) {
            MSG_OSTRZEZENIE("Wariant o nazwie \"" + name +
                            "\" już istnieje dla tego raportu!|Podaj inną nazwę wariantu.");
            return 0;
        }
        std::int64_t saved = writeVariantRow(reportId, variantId, name);
        writeParameters(saved, current().parameters);
        current().report = reportId;
        current().id = saved;
        detail::clearError();
        return static_cast<double>(saved);
    } catch (const qv::db::Error& error) {
        detail::recordFailure(error);
        MSG_OSTRZEZENIE("Nie udało się zapisać wariantu.|" + std::string(error.what()));
        return 0;
    }
}

bool ZAPISZWARTOSCPARAMETRUDOBAZY(std::string_view key, std::string_view value) {
    ZAPISZWARTOSCPARAMETRU(key, value);
    const CurrentVariant& variantNow = current();
    if (variantNow.id == 0) {
        detail::clearError();
        return true;
    }
    try {
        if (variantSaved(variantNow.report, variantNow.id)) {
            storeParameter(variantNow.id, std::string(key), std::string(value));
        }
        detail::clearError();
        return true;
    } catch (const qv::db::Error& error) {
        detail::recordFailure(error);
        return false;
    }
}

bool ZAPISZWARTOSCPARAMETRUDOBAZY(std::string_view key, double value) {
    return ZAPISZWARTOSCPARAMETRUDOBAZY(key, numberText(value));
}

double parameterNumber(std::string_view key) {
    std::string text = WARTOSCPARAMETRU(key);
    std::optional<Decimal> value = Decimal::parse(text);
    return value ? value->toDouble() : 0.0;
}

std::optional<std::int64_t> parameterWhole(std::string_view key, std::int64_t lowest,
                                           std::int64_t highest) {
    Decimal whole;
    try {
        whole = Decimal::fromText(WARTOSCPARAMETRU(key)).truncated(0);
    } catch (const std::invalid_argument&) {
        return 0;  // not a number
    } catch (const std::overflow_error&) {
        return std::nullopt;  // beyond any whole number
    }
    if (whole < Decimal(lowest) || whole > Decimal(highest)) {
        return std::nullopt;
    }
    return whole.toInt64();
}

std::optional<std::string> variantReadFailure() {
    return current().readFailure;
}

std::int64_t currentVariantReport() {
    return current().report;
}

std::int64_t currentVariantId() {
    return current().id;
}

}  // namespace qv::vorrun
