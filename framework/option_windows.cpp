#include "framework/option_windows.h"

#include "framework/najlepsi_odbiorcy_war.h"
#include "framework/variant_window.h"
#include "platform/vorrun/free_sql.h"

namespace qv::framework {

namespace {

std::string savedName(double reportId, double variantId) {
    if (variantId == 0) {
        return {};
    }
    return vorrun::FUNCSQL("select NAZWA from WARIANT where ID_WARIANTU=" + numberText(variantId) +
                           " and ID_RAPORTU=" + numberText(reportId));
}

}  // namespace

std::string otworzOknoOpcji(double reportId, double& variantId) {
    if (reportId == 11 || reportId == 52) {
        return NajlepsiOdbiorcy_War(reportId, variantId, savedName(reportId, variantId));
    }
    return {};
}

}  // namespace qv::framework
