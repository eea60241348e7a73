// email USAGE --db FILE --mark "select ..." [--script FILE | --subject TEXT [--text TEXT]]
// [--user N] [--company N] [--out DIR] [launch context]: marks the records the statement's first
// column names for the user under the usage code, as the calling list would, and opens the mail
// window (EMAIL) on them. Without a script the host types the subject and the text given and
// sends. It prints what the user did and saw, and the messages left in the outbox.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/email/email.h"
#include "host/commands.h"
#include "host/marking.h"
#include "host/session.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/siblings/posmail6.h"

namespace qv::host {
namespace {

namespace fs = std::filesystem;

constexpr long long kLongMax = 2147483647;

std::string usageLine() {
    return "usage: quorvane email USAGE --db FILE --mark \"select ...\" [--script FILE | --subject "
           "TEXT [--text TEXT]] [--user N] [--company N] [--out DIR] " +
           std::string(kLaunchContextUsage);
}

WorkingContext contextOf(const Arguments& arguments) {
    WorkingContext context;
    context.company = static_cast<std::int32_t>(arguments.number("company", 1, 1, kLongMax));
    context.user = static_cast<std::int32_t>(arguments.number("user", 1, 1, kLongMax));
    context.out = arguments.folder("out", "wydruki");
    context.launch = launchContextOf(withoutMarkOption(arguments));
    return context;
}

// A text typed by the host's user: in quotes, with quotes and backslashes escaped.
std::string quotedStep(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

std::shared_ptr<HostScreen> screenOf(const Arguments& arguments) {
    const std::string script = arguments.option("script").value_or("");
    if (!script.empty()) {
        return answers(script, "");
    }
    const auto subject = arguments.option("subject");
    if (!subject) {
        throw UsageError("email needs --script FILE or --subject TEXT\n" + usageLine());
    }
    std::string steps = "type ?MSGSUBJECT " + quotedStep(*subject) + "\n";
    if (const auto text = arguments.option("text")) {
        steps += "type ?MSGNOTETEXT " + quotedStep(*text) + "\n";
    }
    steps += "press ?Wyslij\n";
    return std::make_shared<HostScreen>(
        std::make_shared<win::ScriptedScreen>(steps, win::ScriptedScreen::WhenDone::PressDefault),
        std::nullopt);
}

std::set<fs::path> messagesIn(const fs::path& folder) {
    std::set<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".eml") {
            files.insert(entry.path());
        }
    }
    return files;
}

}  // namespace

int runEmail(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.free.size() != 1) {
        throw UsageError(usageLine());
    }
    const auto usage =
        static_cast<std::int32_t>(wholeNumber(arguments.free[0], "the usage code", 1, kLongMax));
    const auto database = arguments.option("db");
    if (!database) {
        throw UsageError("email needs --db FILE");
    }
    const auto statement = arguments.option("mark");
    if (!statement) {
        throw UsageError("email needs --mark \"select ...\": the records to mark");
    }
    const WorkingContext context = contextOf(arguments);
    auto screen = screenOf(arguments);
    try {
        HostSession session(*database, context, screen);
        out << "Marked: " << markStatementRows(usage, *statement) << "\n";
        const fs::path outbox = siblings::outboxFolder();
        const std::set<fs::path> before = messagesIn(outbox);
        framework::EMAIL(usage);
        session.printTranscript(out);
        const std::set<fs::path> after = messagesIn(outbox);
        std::vector<fs::path> written;
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                            std::back_inserter(written));
        out << "Outbox " << outbox.string() << ": " << written.size() << " new message"
            << (written.size() == 1 ? "" : "s") << "\n";
        for (const fs::path& message : written) {
            out << "  " << message.string() << "\n";
        }
        return 0;
    } catch (const std::runtime_error& error) {  // the driver's, the system's or our own text
        err << error.what() << "\n";
    }
    return 1;
}

}  // namespace qv::host
