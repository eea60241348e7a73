// report ID --db FILE [--document N] [--mode preview|print|email] [--from DATE] [--to DATE]
// [--company N] [--user N] [--copies N] [--text-mode] [--out DIR] [--script FILE] [launch
// context]: runs a
// report of the library through its print-configuration window, as the application would, with
// the working and launch context taken from the command line, and says what the window answered
// and where the output went. The shared run of a library call (report_job.h) lives here too.

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "app/output_state.h"
#include "framework/dispatch/dispatch.h"
#include "framework/execrap/execrap.h"
#include "framework/report/email_prepared.h"
#include "framework/report/report_devices.h"
#include "framework/runners/runners.h"
#include "framework/zestawienia/katalog.h"
#include "host/commands.h"
#include "host/programs.h"
#include "host/report_job.h"
#include "platform/db/connection.h"
#include "platform/kit/previewer.h"
#include "platform/kit/printer.h"
#include "platform/runtime/values/dates.h"
#include "platform/siblings/call_log.h"
#include "platform/siblings/texprin.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"

namespace qv::host {
namespace {

namespace fs = std::filesystem;

// The test looks at characters alone, so 2024-01-31 passes just like -1.5; the answer decides
// nothing but the quoting in callArguments.
bool plainNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789.-") == std::string::npos;
}

std::string callArguments(const std::vector<std::string>& arguments) {
    std::string out;
    for (const std::string& argument : arguments) {
        // An empty argument is written as a pair of quotes, so out is non-empty after the first
        // argument and the separator test holds: 5 and abc give 5, "abc".
        out +=
            (out.empty() ? "" : ", ") + (plainNumber(argument) ? argument : "\"" + argument + "\"");
    }
    return out;
}

}  // namespace

// A date of the command line, "YYYY-MM-DD", as a day number.
std::int32_t dayNumberOption(const Arguments& arguments, const std::string& name) {
    // A missing option gives 0, which the callers store as "no date given"; a malformed one throws
    // instead of falling back to 0.
    const auto text = arguments.option(name);
    if (!text) {
        return 0;
    }
    int year = 0, month = 0, day = 0;
    char dash1 = 0, dash2 = 0;
    std::optional<DayNumber> number;
    // Five scanned fields are not enough: 2024-1-5 also scans as five, but its 8 characters fail
    // the length test, which rejects trailing text too. The dash checks turn away 2024/01/05. In
    // these cases number stays empty and the usage error follows.
    if (std::sscanf(text->c_str(), "%4d%c%2d%c%2d", &year, &dash1, &month, &dash2, &day) == 5 &&
        dash1 == '-' && dash2 == '-' && text->size() == 10) {
        number = toDayNumber(year, month, day);
    }
    if (!number) {
        throw UsageError("--" + name + " needs a date as YYYY-MM-DD, not " + *text);
    }
    return static_cast<std::int32_t>(*number);
}

// The heading waits for the first matching call, so a run that made none prints nothing. The log
// is the one runLibraryJob clears before the entry, so the list covers a single run.
void printSiblingCalls(std::ostream& out) {
    bool first = true;
    for (const siblings::SiblingCall& call : siblings::siblingCalls()) {
        if (call.library != "VRFPRN" && call.library != "VORDEF") {
            continue;
        }
        if (first) {
            out << "Sibling libraries:\n";
            first = false;
        }
        // The arguments are joined first and the password is taken out of the joined text, so this
        // order has to stay.
        out << "  " << call.name() << "("
            << framework::withoutPassword(callArguments(call.arguments)) << ")\n";
    }
}

namespace {

// The match is exact and in lower case; a missing --mode means preview, and other words are a
// usage error before a session is opened.
ReportMode modeOf(const Arguments& arguments) {
    const std::string mode = arguments.option("mode").value_or("preview");
    if (mode == "preview") {
        return ReportMode::Preview;
    }
    if (mode == "print") {
        return ReportMode::Print;
    }
    if (mode == "email") {
        return ReportMode::Email;
    }
    throw UsageError("--mode must be preview, print or email, not " + mode);
}

// The e-mail messages in the instance folder's VH folder.
std::set<fs::path> messages(const fs::path& out) {
    std::set<fs::path> found;
    std::error_code error;
    // The error_code forms keep a missing VH folder from throwing: the loop is then skipped and
    // the set is empty. An error halfway ends the loop with the messages found so far.
    for (fs::directory_iterator entry(out / "VH", error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().extension() == ".eml") {
            found.insert(entry->path());
        }
    }
    return found;
}

// Says what the run left behind; false when it left nothing. The previewer has already
// named its files as it wrote them.
bool tellOutput(const kit::HostPreviewer& previewer, const kit::FilePrinter& printer,
                const std::set<fs::path>& messagesBefore, const fs::path& out,
                std::ostream& stream) {
    for (const auto& printed : printer.jobs()) {
        stream << "Printed " << printed.pages << " page(s), " << printed.copies << " copies, to "
               << printed.file.string() << "\n";
    }
    bool mailed = false;
    for (const auto& message : messages(out)) {
        // A message is new when its path was not there before the call: with a.eml before and
        // a.eml and b.eml after, b.eml alone is named.
        if (!messagesBefore.contains(message)) {
            stream << "E-mail message: " << message.string() << "\n";
            mailed = true;
        }
    }
    // Previewer files count as output although they are not named here, so a plain preview is not
    // reported as having output nothing.
    return mailed || !printer.jobs().empty() || !previewer.files().empty();
}

std::string responseText(int response) {
    switch (response) {
        case temba::RequestCompleted:
            return "1 (completed)";
        case temba::RequestCancelled:
            return "2 (cancelled)";
        default:
            return std::to_string(response);
    }
}

}  // namespace

// Relies on runLibraryJob emptying NazwaPlikuEksportu before the entry; otherwise a name from an
// earlier run could be reported. A failing existence check counts as no file, because the error
// goes to ec.
bool tellExportFile(std::ostream& out) {
    const fs::path exported = app::outputState().NazwaPlikuEksportu.str();
    std::error_code ec;
    if (exported.empty() || !fs::exists(exported, ec)) {
        return false;
    }
    out << "Export file: " << exported.string() << "\n";
    return true;
}

// Builds the default answers to the print window. The settings come before the key that starts the
// output, or they would arrive too late to affect it. Two copies in text mode with Print give the
// type step with 2, the press step, then key F10.
std::string windowSteps(ReportMode mode, std::optional<int> copies, bool textMode) {
    std::string steps;
    if (copies) {
        steps += "type ?INTRAPUZY:IL_KOPII " + std::to_string(*copies) + "\n";
    }
    if (textMode) {
        steps += "press ?GLO:DRUKUJTEKSTOWO:Radio3\n";  // "Wydruk tekstowy"
    }
    switch (mode) {
        case ReportMode::Preview:
            return steps + "key F9\n";
        case ReportMode::Print:
            return steps + "key F10\n";
        case ReportMode::Email:
            return steps + "key Ctrl+E\n";
    }
    return steps;
}

// Runs one library call from start to finish: open the session, install the devices, reset the
// shared response state, call the entry, then report. The result is the exit code: 1 for an
// exception caught here, a failed e-mail or a failed session, otherwise 0, even when the window
// was cancelled.
int runLibraryJob(const ReportJob& job, const LibraryCall& call, std::ostream& out,
                  std::ostream& err) {
    try {
        auto screen =
            answers(job.script, windowSteps(job.mode, job.copies, job.textMode), job.firstSteps);
        HostSession session(job.database, job.context, screen);
        // previewer and printer are declared before devices, which holds their addresses; locals
        // are destroyed in reverse order, so both outlive it.
        kit::HostPreviewer previewer(job.context.out, out);
        kit::FilePrinter printer(job.context.out / "drukarka");
        framework::ScopedReportDevices devices({&previewer, &printer, {}});
        RecordingSystemOs system;
        os::ScopedOsServices services(system);
        // Has to be taken before the entry runs, since tellOutput finds new messages by comparing
        // with this set.
        const std::set<fs::path> messagesBefore = messages(job.context.out);

        // These values are process-wide. Without the reset, a response, e-mail state, sibling call
        // or export name left by an earlier run would be read as the result of this one.
        temba::GLOBALRESPONSE = 0;
        framework::lastReportResponse() = 0;
        framework::clearEmailPrepared();
        siblings::clearSiblingCalls();
        app::outputState().NazwaPlikuEksportu = "";
        call.entry();
        // The results are copied before any reporting, because call.tell may enter the library
        // again, as the wizard's does when it reads the saved report back.
        const int windowResponse = temba::GLOBALRESPONSE;
        // For calls that are not reports this stays 0, which keeps refused false below, and the
        // window's own response is shown.
        const int reportResponse = call.reportResponse ? framework::lastReportResponse() : 0;
        const std::optional<std::string> mailFailure = framework::emailFailure();

        session.printTranscript(out);
        if (call.tell) {
            call.tell(out);
        }
        printPrograms(system.programs(), out);
        printSiblingCalls(out);
        // Text mode: what the report asked of the text printer, in a log of its own.
        const fs::path textLog = job.context.out / "texprin.log";
        const bool textLogged = siblings::writeTextPrinterLog(textLog);
        if (textLogged) {
            out << "Text printer calls: " << textLog.string() << "\n";
        }
        const bool exportWritten = tellExportFile(out);
        // tellOutput stands first so that short-circuiting cannot skip its lines; the text log and
        // the export file were already handled above for the same reason.
        const bool output = tellOutput(previewer, printer, messagesBefore, job.context.out, out) ||
                            textLogged || exportWritten;
        if (!output) {
            out << call.what << " output nothing.\n";
        }
        // A report that refused (or had nothing to print) says so with its own response; the
        // print window completes all the same.
        const bool refused = !output && reportResponse != 0;
        // With window response 1, report response 2 and no output, this prints "2 (cancelled)";
        // had there been output, it would print "1 (completed)".
        out << "Response: " << responseText(refused ? reportResponse : windowResponse) << "\n";
        if (mailFailure) {
            err << "The e-mail message was not written: " << *mailFailure << "\n";
            return 1;
        }
        if (session.failed()) {
            err << call.what << " failed: see its stop box above.\n";
            return 1;
        }
        return 0;
    } catch (const std::runtime_error& error) {  // the driver's, the system's or our own text
        err << error.what() << "\n";
    }
    // Reached only through the handler above, since each path through the try block returns.
    // Exceptions of other types pass on to the caller.
    return 1;
}

// The lambdas capture locals of this function by reference, which is sound because runLibraryJob
// calls them before it returns. The entry fills place and tell reads it afterwards, so the entry
// must run first.
int runReportJob(const ReportJob& job, std::ostream& out, std::ostream& err) {
    const bool contextGiven = job.context.launch.kontekst.has_value();
    std::optional<std::string> place;
    LibraryCall call;
    call.entry = [&job, &place, contextGiven] {
        if (!contextGiven) {
            // As the catalogue starts it: the launch context of its first place, kept.
            place = framework::katalog::firstPlace(job.report);
            temba::parametryRaportu().KONTEKST = place.value_or("");
        }
        // The condition groups as (contextGiven || place) ? 1 : 0, so the last argument is 0 only
        // when no context was given and the catalogue has no place for the report.
        framework::EXECRAP(job.report, job.document, 0, contextGiven || place ? 1 : 0);
    };
    if (!contextGiven) {
        call.tell = [&place](std::ostream& stream) {
            stream << "Launch context: "
                   << (place ? *place + " (the report's first place in the catalogue)"
                             : std::string("none (the report is not in the catalogue)"))
                   << "\n";
        };
    }
    call.what = "Report " + std::to_string(job.report);
    // Makes runLibraryJob consult the report's own response, so that a refusal is not shown as a
    // completed window.
    call.reportResponse = true;
    return runLibraryJob(job, call, out, err);
}

// Shared by several commands, so it leaves job.report unset; runReport fills it in afterwards.
ReportJob reportJobOf(const Arguments& arguments, const std::string& command) {
    ReportJob job;
    const auto database = arguments.option("db");
    if (!database) {
        throw UsageError(command + " needs --db FILE");
    }
    job.database = *database;
    job.document = static_cast<double>(arguments.number("document", 0, 0, 999999999999LL));
    job.mode = modeOf(arguments);
    // An absent --copies leaves job.copies empty, so windowSteps types nothing into the copies
    // field, while the working context below still gets 1.
    if (arguments.option("copies")) {
        job.copies = static_cast<int>(arguments.number("copies", 1, 1, 999));
    }
    job.textMode = arguments.option("text-mode").has_value();
    WorkingContext& context = job.context;
    context.from = dayNumberOption(arguments, "from");
    context.to = dayNumberOption(arguments, "to");
    context.company = static_cast<std::int32_t>(arguments.number("company", 1, 1, 2147483647));
    context.user = static_cast<std::int32_t>(arguments.number("user", 1, 1, 2147483647));
    context.copies = job.copies.value_or(1);
    // The run time joins the instance folder to other paths: it is kept absolute.
    context.out = arguments.folder("out", "wydruki");
    job.script = arguments.option("script").value_or("");
    context.launch = launchContextOf(arguments);
    return job;
}

int runReport(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.free.size() != 1) {
        throw UsageError(
            "usage: quorvane report ID --db FILE [--document N] [--mode preview|print|email] "
            "[--from DATE] [--to DATE] [--company N] [--user N] [--copies N] [--text-mode] "
            "[--out DIR] [--script FILE] " +
            std::string(kLaunchContextUsage));
    }
    ReportJob job = reportJobOf(arguments, "report");
    job.report = static_cast<int>(wholeNumber(arguments.free[0], "the report id", 1, 2147483647));
    return runReportJob(job, out, err);
}

}  // namespace qv::host
