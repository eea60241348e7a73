// Server functions the VAT-RR printouts read, for the embedded database.

#include "platform/db/farmer_routines.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/result_channel.h"
#include "platform/db/routines.h"
#include "platform/db/server_procedures.h"
#include "platform/runtime/values/decimal.h"

namespace qv::db {
namespace {

struct FundSum {
    std::string name;
    Decimal deduction;
    Decimal base;
};

ResultSet potraceniaPoKorekcieRR(Connection& db, const std::vector<Value>& args) {
    ResultSet result;
    result.columns = {"NAZWA", "WARTOSC_POTRACENIA", "WARTOSC_ODNIESIENIA"};
    if (isNull(args[0]) || isNull(args[1])) {
        return result;
    }
    const std::int64_t invoice = detail::intArgument(args[0]);
    const std::int64_t document = detail::intArgument(args[1]);
    auto cursor = detail::runBound(
        db,
        "select i.ID_FPROM, f.NAZWA, i.WARTOSC_POTRACENIA, i.WARTOSC_ODNIESIENIA "
        "from INTER_DOKH_FUNDUSZ_RR i "
        "inner join DOKUMENT_HANDLOWY d on (d.ID_DOKUMENTU_HANDLOWEGO = i.ID_DOKUMENTU_HANDLOWEGO) "
        "inner join FUNDUSZ_PROMOCJI_ART_ROLNYCH f on (f.ID_FPROM = i.ID_FPROM) "
        "where (d.ID_DOK_ORYGINALNEGO = ?1 or d.ID_DOKUMENTU_HANDLOWEGO = ?1) "
        "and d.ID_DOKUMENTU_HANDLOWEGO <= ?2",
        {Value{invoice}, Value{document}});
    std::map<std::int64_t, FundSum> funds;
    while (cursor->next()) {
        FundSum& sum = funds[wholeValue(cursor->text(0))];
        sum.name = cursor->text(1);
        sum.deduction = sum.deduction + amountValue(cursor->text(2), kAsWritten);
        sum.base = sum.base + amountValue(cursor->text(3), kAsWritten);
    }
    for (const auto& [id, sum] : funds) {
        result.rows.push_back({Value{sum.name}, Value{sum.deduction.rounded(2).toDouble()},
                               Value{sum.base.rounded(2).toDouble()}});
    }
    return result;
}

}  // namespace

void registerFarmerRoutines() {
    registerTableFunction("QZ_Func_PotraceniaPoKorekcieRR",
                          {"NAZWA", "WARTOSC_POTRACENIA", "WARTOSC_ODNIESIENIA"}, 2,
                          potraceniaPoKorekcieRR);
}

}  // namespace qv::db
