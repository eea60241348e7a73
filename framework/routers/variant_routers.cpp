#include "framework/routers/variant_routers.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "framework/routers/option_window_registry.h"
#include "framework/routers/option_window_tables.h"
#include "platform/db/result_channel.h"
#include "platform/temba/file_manager.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/request.h"

namespace qv::framework {

namespace {

// WAR:NAZWA is a CSTRING(51).
constexpr std::size_t StoredNameLength = 50;

// The saved name of a variant: empty when no such variant is saved, nothing when it could not
// be read (the error has been reported on the table).
std::optional<std::string> savedVariantName(double variantId) {
    try {
        auto cursor = db::currentConnection()->run("select NAZWA from WARIANT where ID_WARIANTU=" +
                                                   db::sqlNumber(variantId));
        if (!cursor->next()) {
            return std::string();
        }
        return temba::cutToCharacters(cursor->text(0), StoredNameLength);
    } catch (const db::Error& error) {
        if (temba::ErrorClass* errors = temba::accessObject("WARIANT").errors()) {
            errors->ThrowFile(error.code(), "WARIANT", error.what());
        }
        return std::nullopt;
    }
}

std::string route(ReportFamily family, double reportId, double& variantId, std::string_view name) {
    auto window = optionWindowFor(family, reportId);
    if (!window) {
        return {};
    }
    // A window that takes the id by value works on a copy: the caller's id stays as it was.
    double copy = variantId;
    double& id = window->byValue ? copy : variantId;
    auto result = openOptionWindow(window->name, reportId, id, name);
    return result ? temba::cutToCharacters(*result, VariantNameLength) : std::string();
}

}  // namespace

std::string QD_WARIANTY(double reportId, double& variantId, std::string_view name) {
    return route(ReportFamily::QD, reportId, variantId, name);
}

std::string QF_WARIANTY(double reportId, double& variantId, std::string_view name) {
    return route(ReportFamily::QF, reportId, variantId, name);
}

std::string QZ_WARIANTY(double reportId, double& variantId, std::string_view name) {
    return route(ReportFamily::QZ, reportId, variantId, name);
}

std::string VR_WARIANTY(double reportId, double& variantId, std::string_view name) {
    return route(ReportFamily::VR, reportId, variantId, name);
}

std::string EDYCJAWARIANTU(double reportId, double& variantId) {
    std::string name;
    if (variantId > 0) {
        auto saved = savedVariantName(variantId);
        if (!saved) {
            // When the variant's row cannot be read no window opens: the user would edit it under a
            // wrong name. The caller sees a cancelled edit.
            temba::GLOBALRESPONSE = temba::RequestCancelled;
            return {};
        }
        name = *saved;
    }
    auto family = familyOf(reportId);
    if (family) {
        switch (*family) {
            case ReportFamily::QD:
                name = QD_WARIANTY(reportId, variantId, name);
                break;
            case ReportFamily::QF:
                name = QF_WARIANTY(reportId, variantId, name);
                break;
            case ReportFamily::QZ:
                name = QZ_WARIANTY(reportId, variantId, name);
                break;
            case ReportFamily::VR:
                name = VR_WARIANTY(reportId, variantId, name);
                break;
        }
        name = temba::cutToCharacters(name, StoredNameLength);
    }
    return temba::GLOBALRESPONSE == temba::RequestCompleted ? name : std::string();
}

}  // namespace qv::framework
