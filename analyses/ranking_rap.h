#pragma once
// The grouped rankings: the users' activity ranking (QF 152, "Ranking aktywności użytkowników")
// and the employees' turnover (QF 153, "Obroty pracowników"). One statement, built from the
// variant as a union of one block per ticked kind, gives a row per person and kind (count, net
// and gross value); the rows print grouped by person or by kind, "Lp." restarting in each group,
// a subtotal under each group and the grand total after the last one.

#include <cstdint>
#include <string>
#include <string_view>

#include "analyses/ranking_keys.h"
#include "platform/runtime/report/layout.h"

namespace qv::analyses {

inline constexpr std::string_view kNoKindWarning =
    "Raport ten nie ma zdefiniowanych wariantów typów dokumentów!";

// What a statement is built from besides the variant.
struct RankingContext {
    std::int64_t idFirmy = 0;
    std::int64_t idMagazynu = 0;
    std::int32_t zakresPos = 0;  // > 1: the day range applies
    std::int32_t dataOd = 0;
    std::int32_t dataDo = 0;  // 0 = an open end
};

// The statement and its grouping: 1 by person, 2 by kind. Empty when no kind is ticked.
struct RankingStatement {
    std::string sql;
    int mode = 1;
};
// The activity ranking: each record credited to its creator.
RankingStatement buildCreationQuery(const UserRankingVariant& v, const RankingContext& c);
// The activity ranking: each record credited to the user of its latest modification.
RankingStatement buildModificationQuery(const UserRankingVariant& v, const RankingContext& c);
// The employees' turnover. Its rows carry the employee's id as a sixth column, so two
// employees of one name stay apart.
RankingStatement buildTurnoverQuery(const ObrotPracownikaVariant& v, const RankingContext& c);

// The printed layouts (A4 portrait): the ranking's with the measure line, the turnover's
// without.
const report::Layout& rankingLayout();
const report::Layout& turnoverLayout();

// Exported entries of QF reports 152 and 153: preview 1 = the preview was asked for.
void Ranking_Rap(std::uint8_t preview);
void Obrot_Pracownika_Rap(std::uint8_t preview);

}  // namespace qv::analyses
