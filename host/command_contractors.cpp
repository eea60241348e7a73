// contractors --db FILE [--choose] [--word Sprzedaż|Zakup] [--script FILE] [--user N]
// [--company N] [launch context]: opens the contractor list (Kontrahent2_Brw) as an option window
// or a report does, to choose (GLOBALREQUEST 4) with --choose, else as a plain list, with the
// caller's context word in GLO:KONTEKST, and prints what the caller reads afterwards: the
// response, the contractor in the KON: buffer, GLO:KONTRAHENT_RESPONSE and the user's marks of
// usage 120.

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "framework/contractors/kontrahent2_brw.h"
#include "host/commands.h"
#include "host/session.h"
#include "platform/db/connection.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/marks.h"

namespace qv::host {
namespace {

constexpr std::int32_t kContractorMarks = 120;

// The context words of the callers that the list treats apart; any other caller has none.
std::string contextWordOf(const Arguments& arguments) {
    const std::string word = arguments.option("word").value_or("");
    if (!word.empty() && word != "Sprzedaż" && word != "Zakup") {
        throw UsageError("--word must be Sprzedaż or Zakup, not \"" + word + "\"");
    }
    return word;
}

bool chooseFlag(const Arguments& arguments) {
    const std::string flag = arguments.option("choose").value_or("0");
    return flag == "1";
}

WorkingContext contextOf(const Arguments& arguments) {
    WorkingContext context;
    context.company = static_cast<std::int32_t>(arguments.number("company", 1, 1, 2147483647));
    context.user = static_cast<std::int32_t>(arguments.number("user", 1, 1, 2147483647));
    // The instance folder of the run, where the module keeps its settings file.
    context.out = arguments.folder("out", "wydruki");
    context.launch = launchContextOf(arguments);
    return context;
}

// The user's answers: the script; without one, the default button of a list opened to choose
// (Wybierz: the first row), and the close box of a plain list, which has no default button.
std::shared_ptr<HostScreen> screenOf(const Arguments& arguments, bool choose) {
    const std::string script = arguments.option("script").value_or("");
    if (!script.empty() || choose) {
        return answers(script, "");
    }
    return std::make_shared<HostScreen>(
        std::make_shared<win::ScriptedScreen>("close", win::ScriptedScreen::WhenDone::PressDefault),
        std::nullopt);
}

// What the caller reads after the list closed.
void tellResult(std::ostream& out) {
    const temba::KONTRAHENT& chosen = temba::kontrahent();
    out << "Response: " << temba::GLOBALRESPONSE << "\n";
    out << "KON:ID_KONTRAHENTA: " << static_cast<long long>(chosen.ID_KONTRAHENTA);
    if (chosen.ID_KONTRAHENTA > 0) {
        out << " \"" << chosen.NAZWA << "\"";
    }
    out << "\n";
    // Quoted: the set text starts and ends with a blank.
    out << "GLO:KONTRAHENT_RESPONSE: \"" << temba::glo().KONTRAHENT_RESPONSE.str() << "\"\n";
    out << "ILEZAZNACZONYCH(120): " << vorrun::ILEZAZNACZONYCH(kContractorMarks) << "\n";
}

}  // namespace

int runContractors(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    if (!arguments.free.empty()) {
        throw UsageError(
            "usage: quorvane contractors --db FILE [--choose] [--word Sprzedaż|Zakup] "
            "[--script FILE] [--user N] [--company N] [--out DIR] " +
            std::string(kLaunchContextUsage));
    }
    const auto database = arguments.option("db");
    if (!database) {
        throw UsageError("contractors needs --db FILE");
    }
    const bool choose = chooseFlag(arguments);
    const std::string word = contextWordOf(arguments);
    const WorkingContext context = contextOf(arguments);
    try {
        auto screen = screenOf(arguments, choose);
        HostSession session(*database, context, screen);
        // What the calling window leaves for the list: its context word and an empty buffer.
        temba::glo().KONTEKST = word;
        temba::glo().KONTRAHENT_RESPONSE = "";
        temba::kontrahent() = temba::KONTRAHENT{};
        temba::GLOBALRESPONSE = 0;
        temba::GLOBALREQUEST = choose ? temba::SelectRecord : 0;
        framework::Kontrahent2_Brw();
        session.printTranscript(out);
        tellResult(out);
        return 0;
    } catch (const std::runtime_error& error) {  // the driver's, the system's or our own text
        err << error.what() << "\n";
    }
    return 1;
}

}  // namespace qv::host
