#pragma once
// The shape of the two article order reports (208, 209): the process view is the current
// warehouse's one row, and the whole table is printed while that row is processed (the timer
// takes up to 10 000 000 rows a tick, so it all happens in one). The condition and the sort
// order come from FILTRSQL and ORDER of the report-parameter group, which get the report's
// defaults when blank.

#include <string>

#include "framework/report/report_procedure.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/globals.h"

namespace qv::orders {

class WarehouseRowReport : public framework::ReportProcedure {
  public:
    using ReportProcedure::ReportProcedure;

  protected:
    framework::ViewSpec viewSpec() const override {
        return {"MAGAZYN", "ID_MAGAZYNU",
                "ID_MAGAZYNU = " + std::to_string(temba::glo().ID_MAGAZYNU)};
    }
    int recordsPerTick() const override { return 10'000'000; }

    // FILTRSQL gets `byDefault` when blank; true when it holds another condition (the filter
    // note shows). The texts are compared clipped, so a condition of the default's length is
    // still told apart.
    static bool takeCondition(const std::string& byDefault) {
        auto& params = temba::parametryRaportu();
        if (clipped(params.FILTRSQL.str()).empty()) {
            params.FILTRSQL = byDefault;
            return false;
        }
        return clipped(params.FILTRSQL.str()) != clipped(byDefault);
    }
    // ORDER gets `byDefault` when blank.
    static void takeSortOrder(const std::string& byDefault) {
        auto& params = temba::parametryRaportu();
        if (clipped(params.ORDER.str()).empty()) {
            params.ORDER = byDefault;
        }
    }
};

}  // namespace qv::orders
