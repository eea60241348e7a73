// choose CONTEXT --db FILE [--list CONTEXT] [--document N] [report and launch-context options]:
// the report choice of a menu place, list or document window (WYBIERZ_RAPORT), answered like
// the report command's print window, and what it ran: the chosen report, the outside runner
// started with its arguments, the fiscal printer's and the user slots' calls, the output.

#include <ostream>
#include <string>

#include "framework/choice/choice.h"
#include "host/commands.h"
#include "host/report_job.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/record_buffers.h"

namespace qv::host {
namespace {

// A launch context: a symbol of at most 20 characters.
std::string contextArgument(const std::string& text, const std::string& what) {
    if (temba::cutToCharacters(text, 20).size() != text.size()) {
        throw UsageError(what + " holds at most 20 characters");
    }
    return text;
}

std::string kindName(std::int32_t kind) {
    switch (kind) {
        case 1:
            return "Crystal Reports, run by Lumrex.exe";
        case 3:
            return "report wizard";
        case 4:
            return "report server, run by Brelvox.exe";
        default:
            return "built-in";
    }
}

}  // namespace

void tellChosenReport(std::ostream& out) {
    const temba::RAPORT& report = temba::raport();
    if (report.ID_RAPORTU == 0) {
        out << "No report was chosen.\n";
        return;
    }
    out << "Chosen: report " << static_cast<long long>(report.ID_RAPORTU) << " \""
        << report.NAZWA.str() << "\" (" << kindName(report.CRYSTAL) << ")\n";
}

int runChoose(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.free.size() != 1) {
        throw UsageError(
            "usage: quorvane choose CONTEXT --db FILE [--list CONTEXT] [--document N] "
            "[--mode preview|print|email] [--from DATE] [--to DATE] [--company N] [--user N] "
            "[--copies N] [--out DIR] [--script FILE] " +
            std::string(kLaunchContextUsage));
    }
    const std::string context = contextArgument(arguments.free[0], "the launch context");
    const std::string list = contextArgument(arguments.option("list").value_or(""), "--list");
    const ReportJob job = reportJobOf(arguments, "choose");
    LibraryCall call;
    call.entry = [&] {
        temba::raport() = temba::RAPORT{};
        framework::WYBIERZ_RAPORT(context, list, job.document);
    };
    call.tell = tellChosenReport;
    call.what = "The choice";
    call.reportResponse = true;
    return runLibraryJob(job, call, out, err);
}

}  // namespace qv::host
