#include "platform/vorrun/money.h"
#include "platform/runtime/values/text.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include "platform/db/collation.h"
#include "platform/db/result_channel.h"
#include "platform/db/vat_routines.h"
#include "platform/runtime/values/decimal.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/db_access.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/text_keys.h"

namespace qv::vorrun {
namespace {

struct VatRates {
    std::mutex mutex;
    std::weak_ptr<qv::db::Connection> connection;  // the rows were read on it
    bool loaded = false;
    std::map<std::string, Decimal, detail::TextLess> rates;
};

VatRates& vatRates() {
    static VatRates instance;
    return instance;
}

void loadRates(VatRates& table) {
    table.rates.clear();
    auto cursor = qv::db::currentConnection()->run("select KOD_VAT, STAWKA from STAWKA_VAT");
    while (cursor->next()) {
        if (std::optional<Decimal> rate = Decimal::parse(cursor->text(1))) {
            table.rates[cursor->text(0)] = *rate;
        }
    }
    table.loaded = true;
}

Decimal rateOf(std::string_view vatCode, double given) {
    if (given != 0 && std::isfinite(given)) {
        return Decimal::fromDouble(given);
    }
    std::string code(qv::clippedView(vatCode));
    VatRates& table = vatRates();
    {
        std::lock_guard lock(table.mutex);
        try {
            std::shared_ptr<qv::db::Connection> connection = qv::db::currentConnection();
            if (!table.loaded || table.connection.lock() != connection) {
                table.connection = connection;
                loadRates(table);
            }
            auto it = table.rates.find(code);
            if (it != table.rates.end()) {
                return it->second;
            }
        } catch (const qv::db::Error&) {
            table.loaded = false;  // no table to read: the code's own number decides
        }
    }
    return qv::db::rateOfUnknownCode(code);
}

// An amount as an exact decimal; amounts beyond any money (or not numbers) count as 0 rather
// than overflow.
Decimal money(double value) {
    return std::isfinite(value) && std::fabs(value) < 1e18 ? Decimal::fromDouble(value) : Decimal();
}

}  // namespace

double OBLICZNETTO(double gross, std::string_view vatCode, double rate) {
    return qv::db::netAmount(money(gross), rateOf(vatCode, rate)).toDouble();
}

double OBLICZBRUTTO(double net, std::string_view vatCode, double rate) {
    return qv::db::grossAmount(money(net), rateOf(vatCode, rate)).toDouble();
}

double vatRate(std::string_view vatCode) {
    return rateOf(vatCode, 0).toDouble();
}

void reloadVatRates() {
    std::lock_guard lock(vatRates().mutex);
    vatRates().loaded = false;
}

double WAL_POBIERZPRZELICZNIK(std::string_view currency, std::string_view, std::int32_t) {
    std::string symbol(qv::clippedView(currency));
    if (symbol.empty() || qv::db::compareText(symbol, temba::glo().WAL_BAZOWA) == 0) {
        return 1;
    }
    try {
        std::optional<std::string> rate = detail::firstValue(
            "select PRZELICZNIK from WALUTY where SYM_WALUTY=" + sqlText(symbol));
        detail::clearError();
        std::optional<Decimal> value = rate ? Decimal::parse(*rate) : std::nullopt;
        return value ? value->toDouble() : 0.0;
    } catch (const qv::db::Error& error) {
        detail::recordFailure(error);
        return 0;
    }
}

std::string SLOWNIEKROTKO(double amount) {
    static constexpr std::array<const char*, 10> kDigits = {
        "zero", "jeden", "dwa", "trzy", "cztery", "pięć", "sześć", "siedem", "osiem", "dziewięć"};
    Decimal grosze = money(amount).rounded(2);
    std::string out;
    if (grosze.sign() < 0) {
        out = "minus ";
        grosze = -grosze;
    }
    std::string digits = grosze.truncated(0).toString();
    for (char digit : digits) {
        out += kDigits[static_cast<std::size_t>(digit - '0')];
        out += ' ';
    }
    int hundredths = static_cast<int>((grosze.mantissa() % 100));
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, "%02d/100", hundredths);
    return out + fraction;
}

}  // namespace qv::vorrun
