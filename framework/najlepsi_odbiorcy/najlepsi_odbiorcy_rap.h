#pragma once
// NajlepsiOdbiorcy_Rap: the ranking of the best customers (report 11) or the best suppliers
// (report 52) of the current company by net turnover over the date range, with each
// contractor's share of the total. Variant parameters "TopOK" and "Top" limit it to the first
// N contractors.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/report/layout.h"

namespace qv::framework {

// Exported entry: preview 1 = the preview was asked for; suppliers 0 = best customers,
// 1 = best suppliers. Leaves the response in GLOBALRESPONSE.
void NAJLEPSIODBIORCY_RAP(std::uint8_t preview, std::uint8_t suppliers);

// The ranking's two statements as the report sends them to the database.
struct NajlepsiOdbiorcySql {
    std::string total;  // the total turnover of the range
    std::string rows;   // the contractors with their turnover, highest first
};
// from, to: day numbers (an end of 0 is open); top: "top N" or empty; accessCondition:
// " and " with the access filter, or empty.
NajlepsiOdbiorcySql najlepsiOdbiorcySql(bool suppliers, std::int32_t company, std::int32_t from,
                                        std::int32_t to, std::string_view top,
                                        std::string_view accessCondition);

// The printed layout.
const report::Layout& najlepsiOdbiorcyLayout();

// Registers the procedure "NajlepsiOdbiorcy_Rap" with the dispatchers (registerAll() calls it;
// the print window's library also does at start). Callable again after a test cleared the
// registry.
void registerNajlepsiOdbiorcy();

}  // namespace qv::framework
