// options ID --db FILE [--variant N] [--user N] [--company N] [--script FILE] [launch context]:
// opens the option window of a report's variant (a new one without --variant) the way the
// print-configuration window does, answered from the script, and says which variant the user
// ended with.

#include <filesystem>
#include <string>
#include <system_error>

#include "framework/option_windows.h"
#include "framework/routers/option_window_registry.h"
#include "framework/routers/option_window_tables.h"
#include "framework/routers/variant_routers.h"
#include "host/commands.h"
#include "host/session.h"
#include "platform/db/connection.h"
#include "platform/db/result_channel.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"

namespace qv::host {
namespace {

bool hasOptionWindow(double reportId) {
    const auto family = framework::familyOf(reportId);
    const auto window = family ? framework::optionWindowFor(*family, reportId) : std::nullopt;
    return window && framework::optionWindowRegistered(window->name);
}

// A single value of a statement whose text the caller built from numbers and quoted texts.
std::string firstValue(const std::string& sql) {
    auto cursor = db::currentConnection()->run(sql);
    return cursor->next() ? cursor->text(0) : std::string();
}

bool variantOfReport(long long reportId, long long variantId) {
    return !firstValue("select 1 from WARIANT where ID_WARIANTU=" + std::to_string(variantId) +
                       " and ID_RAPORTU=" + std::to_string(reportId))
                .empty();
}

// The id of the report's variant of that name: a window that takes the id by value does not
// hand back the id of a new variant it saved.
std::string variantIdByName(long long reportId, const std::string& name) {
    return firstValue("select ID_WARIANTU from WARIANT where ID_RAPORTU=" +
                      std::to_string(reportId) + " and NAZWA=" + vorrun::sqlText(name));
}

int editVariant(long long reportId, long long variantId, HostSession& session, std::ostream& out,
                std::ostream& err) {
    if (!hasOptionWindow(static_cast<double>(reportId))) {
        out << "Report " << reportId << " has no option window.\n";
        return 0;
    }
    if (variantId != 0 && !variantOfReport(reportId, variantId)) {
        err << "report " << reportId << " has no variant " << variantId << "\n";
        return 1;
    }
    // The print window's edit button refuses a user who may only run the report (or not even
    // that): the window does not open and nothing is saved.
    if (!framework::mayChangeVariants(static_cast<double>(reportId))) {
        err << framework::kNoRightToEditVariant << " (user " << temba::glo().ID_UZYTKOWNIKA
            << ", report " << reportId << ")\n";
        return 1;
    }
    double edited = static_cast<double>(variantId);
    temba::GLOBALRESPONSE = 0;
    const std::string name = framework::EDYCJAWARIANTU(static_cast<double>(reportId), edited);
    session.printTranscript(out);
    if (name.empty() || temba::GLOBALRESPONSE != temba::RequestCompleted) {
        out << "The variant was not saved.\n";
        return 0;
    }
    const std::string id = edited > 0 && variantOfReport(reportId, static_cast<long long>(edited))
                               ? std::to_string(static_cast<long long>(edited))
                               : variantIdByName(reportId, name);
    out << "Variant: " << name << " (id " << id << ")\n";
    return 0;
}

}  // namespace

int runOptions(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.free.size() != 1) {
        throw UsageError(
            "usage: quorvane options ID --db FILE [--variant N] [--user N] [--company N] "
            "[--script FILE] " +
            std::string(kLaunchContextUsage));
    }
    const long long reportId = wholeNumber(arguments.free[0], "the report id", 1, 2147483647);
    const auto database = arguments.option("db");
    if (!database) {
        throw UsageError("options needs --db FILE");
    }
    const long long variantId = arguments.number("variant", 0, 0, 2147483647);
    WorkingContext context;
    context.company = static_cast<std::int32_t>(arguments.number("company", 1, 1, 2147483647));
    context.user = static_cast<std::int32_t>(arguments.number("user", 1, 1, 2147483647));
    // The instance folder of the run, where the module keeps its settings file.
    context.out = std::filesystem::absolute("wydruki");
    context.launch = launchContextOf(arguments);
    try {
        auto screen = answers(arguments.option("script").value_or(""), "");
        HostSession session(*database, context, screen);
        return editVariant(reportId, variantId, session, out, err);
    } catch (const std::runtime_error& error) {  // the driver's, the system's or our own text
        err << error.what() << "\n";
    }
    return 1;
}

}  // namespace qv::host
