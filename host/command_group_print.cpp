// group-print USAGE --db FILE --mark "select ..." [--script FILE] [--from DATE] [--to DATE]
// [--company N] [--user N] [--out DIR] [launch context]: marks, for the user, the documents the
// statement's first column names under the usage code, as the calling list would, and prints
// them in one batch (WYDRUKGRUPOWY). Without a script the host says yes to the batch's
// question. It prints what the user saw, the batch's answer and every print the batch made.

#include <ostream>
#include <string>
#include <vector>

#include "framework/wydruk_grupowy/wydruk_grupowy.h"
#include "host/commands.h"
#include "host/report_job.h"
#include "platform/db/result_channel.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/marks.h"

namespace qv::host {
namespace {

constexpr long long kByteMax = 255;

std::string usageLine() {
    return "usage: quorvane group-print USAGE --db FILE --mark \"select ...\" [--script FILE] "
           "[--from DATE] [--to DATE] [--company N] [--user N] [--out DIR] " +
           std::string(kLaunchContextUsage);
}

// The marks of the usage become the first column of the statement's rows; the user's earlier
// marks of the usage are removed first.
std::size_t markDocuments(std::int32_t usage, const std::string& statement) {
    if (!vorrun::EXECSQL(statement)) {
        throw std::runtime_error("the marking statement failed: " + vorrun::FILEERRORMSG());
    }
    std::vector<double> ids;
    while (vorrun::nextRow(db::VAX())) {
        const std::string id = db::VAX().value(0);
        if (!id.empty()) {
            ids.push_back(std::stod(id));
        }
    }
    vorrun::CLOSESQL();
    vorrun::ODZNACZALLSQL(usage);
    for (double id : ids) {
        vorrun::ZAZNACZSQL(usage, id);
    }
    return ids.size();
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
    // Here --mark is the marking statement, not the launch context's USAGE=ID list.
    Arguments rest = arguments;
    rest.options.erase("mark");
    std::erase_if(rest.given, [](const auto& option) { return option.first == "mark"; });
    ReportJob job = reportJobOf(rest, "group-print");
    job.mode = ReportMode::Print;
    job.firstSteps = "answer Yes\n";

    std::size_t marked = 0;
    int answer = 0;
    LibraryCall call;
    call.entry = [&] {
        marked = markDocuments(usage, *statement);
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
