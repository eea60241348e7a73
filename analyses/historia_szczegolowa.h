#pragma once
// The detailed goods-receipt and goods-issue histories (QD 6/18 and 7/19 at the detail level
// 0, reached through their choosers): every document position of the range under a heading per
// article, with the article's, the group's (category or contractor) and the final summaries.

#include <cstdint>
#include <string>

#include "framework/history_keys.h"
#include "platform/runtime/report/layout.h"

namespace qv::analyses {

// The detailed receipt history ("Historia przychodów towarów"); preview 1 = the preview was
// asked for. Leaves the response in GLOBALRESPONSE.
void PrzychodySumaryczneSzczeg_Rap(std::uint8_t preview);
// The detailed issue history ("Historia rozchodów towarów").
void RozchodySumaryczneSzczeg_Rap(std::uint8_t preview);

// What a detailed history's statement is built from besides the variant (whose grouping is
// already 1 or 2 and whose ids are the ones the pickers chose).
struct DetailedHistoryContext {
    // Receipts: a.id_magazynu of the stock catalogue; issues: h.id_magazynu, always.
    std::int32_t idMagazynu = 0;
    std::int32_t idUzytkownika = 0;
    std::int32_t dataOd = 0;
    std::int32_t dataDo = 0;  // 0 reads up to day 99999
    // The launch: "STAN_MAG", "QD_ZEST_DM" or a list of articles with its condition
    // (" and …", or empty) and order (empty when the list gave none).
    std::string kontekst;
    std::string listCondition;
    std::string listOrder;
    // The user's warehouse-document access filter on alias "a.", or empty.
    std::string accessFilter;
};

// The one statement of a run.
std::string historiaPrzychodowSzczegSql(const framework::HistoryVariant& v,
                                        const DetailedHistoryContext& c);
std::string historiaRozchodowSzczegSql(const framework::HistoryVariant& v,
                                       const DetailedHistoryContext& c);

// The printed layouts (A4 portrait).
const report::Layout& historiaSzczegolowaLayout(bool receipts);

}  // namespace qv::analyses
