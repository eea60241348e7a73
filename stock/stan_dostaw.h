#pragma once
// The state of deliveries (StanDostaw_Rap, QD 59, "Stan dostaw towarów"): every receipt
// position of an article in the date range with what was delivered, what of it is still left
// (delivered less issued less reserved, from QF_Func_RozchodyDostawArtykulow), its unit price
// and the values delivered and left; the positions grouped by article, the articles by category
// or by contractor, with a summary after every article, every group and at the end. Its
// variant is the receipt history's (framework/history_keys.h), edited in PrzychSum_War.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/history_keys.h"
#include "platform/runtime/report/layout.h"

namespace qv::stock {

// The report procedure the dispatcher calls; preview 1 = the preview was asked for. Leaves the
// response in GLOBALRESPONSE.
void StanDostaw_Rap(std::uint8_t preview);

// The grouping of the articles: 0 none, 1 by category, 2 by contractor. "Szczegoly" and
// "GrupujWKategorie" both 0 group by category.
std::uint8_t stanDostawGrouping(const framework::HistoryVariant& variant);

// What the launch context gives the statement: the mode handed to the server function (the
// usage code of the marks it honours), the launch-context condition, the marked-documents
// condition and the sort text. Nothing for a context the report cannot be started from.
struct StanDostawContext {
    std::int32_t mode = 0;
    std::string condition;
    std::string marked;
    std::string order;
};
// kontekst: KONTEKST as it stands; the calling list's FILTR, FILTRSQL and ORDER are read only
// from the list of articles. The checks of the marks are the caller's.
std::optional<StanDostawContext> stanDostawContext(
    std::string_view kontekst, std::int32_t idMagazynu, std::int32_t idUzytkownika,
    std::string_view filtr, std::string_view filtrSql, std::string_view order);

// The one statement of a run.
struct StanDostawQuery {
    framework::HistoryVariant variant;  // after the start-up pickers
    std::uint8_t grouping = 1;
    StanDostawContext context;
    std::int32_t idUzytkownika = 0;
    std::int32_t dataOd = 0;
    std::int32_t dataDo = 0;  // 0 = an open end (99999)
    // The warehouse-document part of the user's access filter (alias "a." of the documents),
    // or blank.
    std::string accessFilter;
};
std::string stanDostawStatement(const StanDostawQuery& query);

// The printed layout (A4 portrait).
const report::Layout& stanDostawLayout();

// The controls of the layout the run fills or changes.
namespace stan_dostaw {
// The price and value fields, hidden together without the right to purchase prices.
inline constexpr std::array<std::string_view, 12> kPriceFields = {
    "RAP:CENA", "RAP:WARTOSC", "RAP:WARTOSCPOZ", "SA_CENA", "SA_WARTOSC", "SA_WARTOSCPOZ",
    "SK_CENA",  "SK_WARTOSC",  "SK_WARTOSCPOZ",  "S_CENA",  "S_WARTOSC",  "S_WARTOSCPOZ"};
}  // namespace stan_dostaw

}  // namespace qv::stock
