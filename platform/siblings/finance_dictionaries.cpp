/*
 * Two list lookups and one direct query over the dictionaries of financial documents. Each lookup
 * describes its list to detail::runLookup and, when a row comes back, rebuilds the calling
 * thread's record from the row's text columns. Callers then read the result through waluty() or
 * opisDokPozFin(), which works only on the thread that ran the lookup. The default title uses
 * neither window nor record and hands its text straight back.
 */
#include "platform/siblings/finance_dictionaries.h"

#include <cstdlib>

#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/siblings/lookup_window.h"

namespace qv::siblings {
namespace {

thread_local WALUTY currencyRecord;
thread_local OPIS_DOK_POZ_FIN titleRecord;

// The cast drops the fraction, so 12.0 goes into the SQL as "12"; std::to_string on the double
// itself would give "12.000000".
std::string typeKey(double typeId) {
    return std::to_string(static_cast<long long>(typeId));
}

}  // namespace

WALUTY& waluty() {
    return currencyRecord;
}

OPIS_DOK_POZ_FIN& opisDokPozFin() {
    return titleRecord;
}

void WALUTY_BRW() {
    // locateColumn counts the hidden column too, so 1 is SYM_WALUTY, the column the rows are
    // sorted by.
    auto row = detail::runLookup({.library = "DIKTAR",
                                  .entry = "WALUTY_BRW",
                                  .title = "Waluty",
                                  .statement = "select isnull(BAZOWA,0), SYM_WALUTY, NAZWA from "
                                               "WALUTY order by SYM_WALUTY",
                                  .hiddenColumns = 1,
                                  .start = currencyRecord.SYM_WALUTY,
                                  .locateColumn = 1,
                                  .arguments = {}});
    if (row) {
        // BAZOWA comes first in the statement so that it can be hidden, but last in the record,
        // hence the order 1, 2, 0.
        currencyRecord = {(*row)[1], (*row)[2],
                          static_cast<std::int32_t>(std::strtol((*row)[0].c_str(), nullptr, 10))};
    }
}

void OPIS_DOK_POZ_BRW(double typeId, std::int32_t mode) {
    // Without a start text the highlight opens on the first title.
    auto row = detail::runLookup({.library = "DIKTAR",
                                  .entry = "OPIS_DOK_POZ_BRW",
                                  .title = "Opisy dokumentów finansowych",
                                  .statement = "select ID_OPISU, OPIS from OPIS_DOK_POZ_FIN where "
                                               "ID_TYPU=" +
                                               typeKey(typeId) + " order by OPIS, ID_OPISU",
                                  .hiddenColumns = 1,
                                  .start = {},
                                  .locateColumn = 1,
                                  .arguments = {typeKey(typeId), std::to_string(mode)}});
    if (row) {
        titleRecord = {std::strtod((*row)[0].c_str(), nullptr), (*row)[1]};
    }
}

std::string DOMYSLNYOPISDOK(std::int32_t mode, double typeId) {
    (void)mode;
    try {
        auto cursor = db::currentConnection()->run(
            "select top 1 OPIS from OPIS_DOK_POZ_FIN where ID_TYPU=" + typeKey(typeId) +
            " and DOMYSLNY=1 order by ID_OPISU");
        return cursor->next() ? cursor->text(0) : std::string();
    } catch (const db::Error&) {
        return {};
    }
}

}  // namespace qv::siblings
