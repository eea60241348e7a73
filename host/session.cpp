#include "host/session.h"

#include <unistd.h>

#include <cstdlib>

#include "framework/dispatch/dispatch.h"
#include "framework/execrap/execrap.h"
#include "framework/execrap/sibling_entries.h"
#include "framework/runners/runners.h"
#include "library/quorvane.h"
#include "platform/db/result_channel.h"
#include "platform/db/schema/schema.h"
#include "platform/db/sqlite_connection.h"
#include "platform/kit/printer.h"
#include "platform/runtime/values/picture.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/classifiers.h"
#include "platform/vorrun/context.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/settings.h"

namespace qv::host {
namespace {

namespace fs = std::filesystem;

std::string rangeText(std::int32_t from, std::int32_t to) {
    const std::string start = from > 0 ? formatPicture(static_cast<std::int64_t>(from), "d17") : "";
    const std::string end = to > 0 ? formatPicture(static_cast<std::int64_t>(to), "d17") : "";
    if (to == 0) {
        return start.empty() ? "wszystkie" : "od " + start;
    }
    return start.empty() ? "do " + end : start + " - " + end;
}

// The pages of a report wait in the folder for temporary files ($TMPDIR, else /tmp).
void checkTemporaryFolder() {
    const char* fromEnvironment = std::getenv("TMPDIR");
    const bool named = fromEnvironment != nullptr && *fromEnvironment != '\0';
    const fs::path folder = named ? fromEnvironment : "/tmp";
    const std::string what =
        "the folder for temporary files " + folder.string() + (named ? " (TMPDIR)" : "");
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        throw std::runtime_error(what + " does not exist");
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        throw std::runtime_error(what + " cannot be written to");
    }
}

// The host stands in for the application's login: only a user of the database works. Gives
// the user's login.
std::string checkUser(std::int32_t user) {
    auto cursor = db::currentConnection()->run(
        "select isnull(LOGIN, '') from UZYTKOWNIK where ID_UZYTKOWNIKA=" + std::to_string(user));
    if (!cursor->next()) {
        throw std::runtime_error("the database has no user " + std::to_string(user) +
                                 " (UZYTKOWNIK); --user names one of its users");
    }
    return cursor->text(0);
}

// The working context the application sets before it calls a report.
void setContext(const WorkingContext& context, const fs::path& database, const std::string& login) {
    auto& g = temba::glo();
    g = temba::GLO{};
    g.ID_FIRMY = context.company;
    g.ID_UZYTKOWNIKA = context.user;
    g.DATA_OD = context.from;
    g.DATA_DO = context.to;
    g.ZAKRESOPIS = rangeText(context.from, context.to);
    g.ZAKRESPOS = context.from > 0 || context.to > 0 ? 2 : 1;
    // The working copies as the application's range window leaves them: reports that read them
    // without filling them see the same range.
    g.DATA_OD_LOC = g.DATA_OD;
    g.DATA_DO_LOC = g.DATA_DO;
    g.ZAKRESOPIS_LOC = g.ZAKRESOPIS;
    g.ZAKRESPOS_LOC = g.ZAKRESPOS;
    g.ILOSCKOPII = context.copies;
    g.CUINSTANCE = context.out.string();
    g.LOCALPATH = context.out.string();
    g.PATH = context.out.string();
    g.CUTEMP = context.out.string();
    // Export files named without a folder go to the instance folder.
    g.CUDOCUMENTS = context.out.string();
    g.PATH_INI = (context.out / "quorvane.ini").string();
    // Server, database, login and password, as the outside report runners read it; the embedded
    // database has no password.
    g.OWNERNAME = "SQLite," + fs::absolute(database).string() + "," + login + ",";
    // The only printer here is the file printer in the instance folder.
    g.DRUKARKA = kit::kFilePrinterName;
    temba::filtryDostepu() = temba::FILTRYDOSTEPU{};
    vorrun::setContext({context.user, context.company});
    g.WERSJABAZY = vorrun::POBIERZPARAMKONF("s", db::kVersionKey);
    // The base currency is the company's, as the application reads it at login.
    g.WAL_BAZOWA = vorrun::FUNCSQL("select SYM_WAL from FIRMA where ID_FIRMY=" +
                                   std::to_string(context.company));
    g.WAL_BAZOWA.erase(g.WAL_BAZOWA.find_last_not_of(' ') + 1);
    if (g.WAL_BAZOWA.empty()) {
        g.WAL_BAZOWA = "PLN";
    }
    applyLaunchContext(context.launch, context.out);
}

// Window bookkeeping the user does not need to read.
bool bookkeeping(const std::string& line) {
    for (const char* prefix : {"open ", "close ", "cursor "}) {
        if (line.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

}  // namespace

constexpr auto kWhenDone = win::ScriptedScreen::WhenDone::PressDefault;
// The procedure name of the print-configuration window.
constexpr std::string_view kPrintWindow = "ExecRap";

HostScreen::HostScreen(std::string printWindowSteps)
    : HostScreen(std::make_shared<win::ScriptedScreen>("", kWhenDone),
                 std::move(printWindowSteps)) {}

HostScreen::HostScreen(std::shared_ptr<win::ScriptedScreen> script,
                       std::optional<std::string> printWindowSteps)
    : script_(std::move(script)), printWindowSteps_(std::move(printWindowSteps)) {}

std::shared_ptr<HostScreen> HostScreen::fromFile(const fs::path& file) {
    if (!fs::exists(file) || fs::is_directory(file)) {
        throw std::runtime_error("no script file " + file.string());
    }
    return std::make_shared<HostScreen>(win::ScriptedScreen::fromFile(file, kWhenDone),
                                        std::nullopt);
}

win::Input HostScreen::nextEvent(win::Window& window) {
    if (const auto rearms = window.extra().find("rearmed"); rearms != window.extra().end()) {
        rearms_[&window] = rearms->second;
    }
    if (printWindowSteps_ && window.name() == kPrintWindow && script_->remaining() == 0) {
        script_->add(stepsGiven_ ? std::string("close") : *printWindowSteps_);
        stepsGiven_ = true;
    }
    progress_.show(window);
    return script_->nextEvent(window);
}

void HostScreen::opened(const win::Window& window) {
    if (window.name() == kPrintWindow) {
        stepsGiven_ = false;
    }
    progress_.show(window);
    script_->opened(window);
}

void HostScreen::closed(const win::Window& window) {
    progress_.closed(window);
    script_->closed(window);
    const auto rearms = rearms_.find(&window);
    if (rearms != rearms_.end()) {
        rearmed_.emplace_back(
            script_->transcript().size(),
            "re-armed \"" + window.title() + "\" after " + rearms->second + " run(s)");
        rearms_.erase(rearms);
    }
}

std::vector<std::string> HostScreen::transcript() const {
    std::vector<std::string> lines = script_->transcript();
    // From the last, so that the earlier places stay where they were.
    for (auto note = rearmed_.rbegin(); note != rearmed_.rend(); ++note) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(note->first), note->second);
    }
    return lines;
}

std::shared_ptr<HostScreen> answers(const fs::path& scriptFile, const std::string& hostSteps,
                                    const std::string& firstSteps) {
    if (scriptFile.empty() && !firstSteps.empty()) {
        return std::make_shared<HostScreen>(
            std::make_shared<win::ScriptedScreen>(firstSteps, kWhenDone), hostSteps);
    }
    if (scriptFile.empty()) {
        return std::make_shared<HostScreen>(hostSteps);
    }
    return HostScreen::fromFile(scriptFile);
}

HostSession::Ground::Ground(const fs::path& database, const WorkingContext& context) {
    if (!fs::exists(database)) {
        // Opening a missing file would create an empty database.
        throw std::runtime_error("no database " + database.string());
    }
    checkTemporaryFolder();
    db::setCurrentConnection(db::SqliteConnection::open(database.string()));
    try {
        const std::string login = checkUser(context.user);
        if (!context.out.empty()) {
            fs::create_directories(context.out);
        }
        setContext(context, database, login);
    } catch (...) {
        db::setCurrentConnection(nullptr);
        throw;
    }
}

HostSession::Ground::~Ground() {
    db::setCurrentConnection(nullptr);
}

HostSession::HostSession(const fs::path& database, const WorkingContext& context,
                         std::shared_ptr<HostScreen> screen)
    : ground_(database, context), screen_(std::move(screen)), screenScope_(screen_) {
    QUORVANE_INIT(nullptr, nullptr);
    registerAll();
    // The application reads the classifier columns at login; the option windows offer them.
    vorrun::loadClassifierQueue();
    framework::runtimePrinter() = {kit::kFilePrinterName, 1};
    framework::setPrinterList({kit::kFilePrinterName});
}

HostSession::~HostSession() {
    try {
        QUORVANE_KILL();
    } catch (const std::exception&) {
        // The module is unloaded next either way.
    }
}

void HostSession::printTranscript(std::ostream& out) const {
    for (const auto& line : screen_->transcript()) {
        if (!bookkeeping(line)) {
            out << "  " << framework::withoutPassword(line) << "\n";
        }
    }
}

}  // namespace qv::host
