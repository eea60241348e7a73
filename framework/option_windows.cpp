/*
 * Decides whether the user may edit a report's variants and opens the option window that belongs
 * to the report id. openReportOptionWindow() does not check the right itself, so a caller has to
 * ask checkVariantRight() first.
 */
#include "framework/option_windows.h"

#include <cstdint>

#include "framework/najlepsi_odbiorcy/najlepsi_odbiorcy_war.h"
#include "framework/variant_window.h"
#include "platform/db/result_channel.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/rights.h"

namespace qv::framework {

namespace {

std::string savedName(double reportId, double variantId) {
    if (variantId == 0) {
        return {};
    }
    // The report id is part of the condition, so a variant of another report does not lend its
    // name to this window.
    return vorrun::FUNCSQL("select NAZWA from WARIANT where ID_WARIANTU=" +
                           db::sqlNumber(variantId) + " and ID_RAPORTU=" + db::sqlNumber(reportId));
}

}  // namespace

bool mayChangeVariants(double reportId) {
    const std::int32_t access = vorrun::DOSTEPDORAPORTUOK(static_cast<std::int32_t>(reportId));
    return access != vorrun::kReportAccessNone && access != vorrun::kReportAccessRunOnly;
}

bool checkVariantRight(double reportId) {
    if (mayChangeVariants(reportId)) {
        return true;
    }
    vorrun::MSG_OSTRZEZENIE(kNoRightToEditVariant);
    return false;
}

std::string openReportOptionWindow(double reportId, double& variantId) {
    if (reportId == 11 || reportId == 52) {
        return NajlepsiOdbiorcy_War(reportId, variantId, savedName(reportId, variantId));
    }
    return {};
}

}  // namespace qv::framework
