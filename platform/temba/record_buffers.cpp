#include "platform/temba/record_buffers.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/db/connection.h"
#include "platform/db/result_channel.h"

namespace qv::temba {
namespace {

thread_local RAPORT raportBuffer;
thread_local std::string fetchError;

std::int32_t wholeValue(const std::string& text) {
    return static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

std::uint8_t flagValue(const std::string& text) {
    return static_cast<std::uint8_t>(wholeValue(text));
}

// An id as T-SQL text: the whole number, never an exponent or decimals.
std::string idText(double id) {
    return std::to_string(static_cast<long long>(std::trunc(id)));
}

RAPORT raportFrom(const qv::db::Cursor& row) {
    RAPORT r;
    r.ID_RAPORTU = std::strtod(row.text(0).c_str(), nullptr);
    r.NAZWA = row.text(1);
    r.OPIS = row.text(2);
    r.CRYSTAL = wholeValue(row.text(3));
    r.PLIK = row.text(4);
    r.PAR_FIRMA = flagValue(row.text(5));
    r.PAR_MAGAZYN = flagValue(row.text(6));
    r.PAR_OBIEKT = flagValue(row.text(7));
    r.PAR_ZAKRES_DO = flagValue(row.text(8));
    r.PAR_ZAKRES_OD = flagValue(row.text(9));
    r.PAR_FILTR = flagValue(row.text(10));
    r.PAR_OPIS_ZAKRESU = flagValue(row.text(11));
    r.WARUNEK = row.text(12);
    r.KLUCZ = row.text(13);
    return r;
}

}  // namespace

RAPORT& raport() {
    return raportBuffer;
}

const std::string& lastFetchError() {
    return fetchError;
}

bool fetchRaport(double id) {
    raportBuffer = RAPORT{};
    fetchError.clear();
    try {
        auto cursor = qv::db::currentConnection()->run(
            "select ID_RAPORTU, NAZWA, OPIS, CRYSTAL, PLIK, PAR_FIRMA, PAR_MAGAZYN, PAR_OBIEKT, "
            "PAR_ZAKRES_DO, PAR_ZAKRES_OD, PAR_FILTR, PAR_OPIS_ZAKRESU, WARUNEK, KLUCZ "
            "from RAPORT where ID_RAPORTU = " +
            idText(id));
        if (!cursor->next()) {
            return false;
        }
        raportBuffer = raportFrom(*cursor);
        return true;
    } catch (const qv::db::Error& error) {
        fetchError = error.what();
        return false;
    }
}

}  // namespace qv::temba
