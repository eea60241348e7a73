// group-print USAGE --db FILE --mark "select ..." [--script FILE] [--from DATE] [--to DATE]
// [--company N] [--user N] [--out DIR] [launch context]: marks, for the user, the documents the
// statement's first column names under the usage code, as the calling list would, and prints
// them in one batch (WYDRUKGRUPOWY). Without a script the host says yes to the batch's
// question. It prints what the user saw, the batch's answer and every print the batch made.

#include <ostream>
#include <string>

#include "framework/wydruk_grupowy/wydruk_grupowy.h"
#include "host/commands.h"
#include "host/marking.h"
#include "host/report_job.h"

namespace qv::host {
namespace {

constexpr long long kByteMax = 255;

std::string usageLine() {
    return "usage: quorvane group-print USAGE --db FILE --mark \"select ...\" [--script FILE] "
           "[--from DATE] [--to DATE] [--company N] [--user N] [--out DIR] " +
           std::string(kLaunchContextUsage);
}

}  // namespace

int runGroupPrint(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.free.size() != 1) {
        throw UsageError(usageLine());
    }
    const auto usage =
        static_cast<std::uint8_t>(wholeNumber(arguments.free[0], "the usage code", 1, kByteMax));
    const auto statement = arguments.option("mark");
    if (!statement) {
        throw UsageError("group-print needs --mark \"select ...\": the documents to mark");
    }
    ReportJob job = reportJobOf(withoutMarkOption(arguments), "group-print");
    job.mode = ReportMode::Print;
    job.firstSteps = "answer Yes\n";

    std::size_t marked = 0;
    int answer = 0;
    LibraryCall call;
    call.entry = [&] {
        marked = markStatementRows(usage, *statement);
        answer = framework::WYDRUKGRUPOWY(usage);
    };
    call.tell = [&](std::ostream& stream) {
        stream << "Marked: " << marked << "\n"
               << "WYDRUKGRUPOWY(" << static_cast<int>(usage) << "): " << answer << "\n";
    };
    call.what = "The batch";
    return runLibraryJob(job, call, out, err);
}

}  // namespace qv::host
