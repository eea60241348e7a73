#pragma once
// One run of the library from the command line: the database, the working context the
// application sets before it calls the library, the loaded module and the scripted user that
// answers its windows. Everything is put back when the session ends.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/module.h"
#include "host/launch_context.h"
#include "host/progress_line.h"
#include "platform/runtime/windows/scripted_screen.h"

namespace qv::host {

// What the application knows before it calls a report: who works for which company, the date
// range chosen, the copies, the instance folder where the output goes, and the launch context
// of the list or place it calls from. The database's version (GLO:WERSJABAZY, printed in the
// footers) is read from the database. The instance folder is also the program directory
// (GLO:LOCALPATH, GLO:PATH with tovarix.ini) and the Outlook route's temporary folder
// (GLO:CUTEMP); the connection text GLO:OWNERNAME names the database file and the user's login
// and holds no password.
struct WorkingContext {
    std::int32_t company = 1;
    std::int32_t user = 1;
    std::int32_t from = 0;  // day numbers; 0 = no limit / open end
    std::int32_t to = 0;
    std::int32_t copies = 1;
    std::filesystem::path out;  // the instance folder: previews, printer files, e-mail
    LaunchContext launch;
};

// The user at the command line: the steps of a script, then the default button of every
// window and the default answer of every message box. Steps the host wrote itself (the user
// gave no script) are meant for the print-configuration window: they are taken when it first
// waits (a message box before it gets its default answer), and the window is closed once they
// are done, since after a preview or an e-mail it stays open and its default button would
// print. Each print window opened gets them again (the choice runs one per warehouse document
// of a trade document).
class HostScreen final : public win::Screen {
  public:
    explicit HostScreen(std::string printWindowSteps);
    // The answers of a script; printWindowSteps as above, nothing when the script answers all.
    HostScreen(std::shared_ptr<win::ScriptedScreen> script,
               std::optional<std::string> printWindowSteps);
    static std::shared_ptr<HostScreen> fromFile(const std::filesystem::path& file);

    win::Input nextEvent(win::Window& window) override;
    int message(const win::MessageBox& box) override {
        stopped_ = stopped_ || box.icon == win::Icon::Hand;
        return script_->message(box);
    }
    int popup(const win::PopupMenu& menu) override { return script_->popup(menu); }
    std::optional<std::string> fileDialog(const win::FileDialog& dialog) override {
        return script_->fileDialog(dialog);
    }
    void opened(const win::Window& window) override;
    // A window re-armed after report runs (as it last waited) says so in the transcript as it
    // closes.
    void closed(const win::Window& window) override;
    void cursor(win::Cursor cursor) override { script_->cursor(cursor); }

    // The script's transcript with the re-armed windows in their places.
    std::vector<std::string> transcript() const;
    // A stop box (the Hand icon: a failed export, statement or write) was shown.
    bool stopped() const { return stopped_; }

  private:
    std::shared_ptr<win::ScriptedScreen> script_;
    ProgressLine progress_{STDERR_FILENO};         // the report's progress on a terminal
    std::optional<std::string> printWindowSteps_;  // nothing when the user's script answers
    bool stepsGiven_ = false;
    bool stopped_ = false;
    // The re-arming count of each open window as it last waited ("rearmed" of its extra()).
    std::map<const win::Window*, std::string> rearms_;
    // "re-armed ..." lines, each with the count of transcript lines before it.
    std::vector<std::pair<std::size_t, std::string>> rearmed_;
};

// The user's answers: the script file when one is given, else the steps the host wrote
// (firstSteps, taken before anything else, answer what comes before a print window: the
// question of a batch).
std::shared_ptr<HostScreen> answers(const std::filesystem::path& scriptFile,
                                    const std::string& hostSteps,
                                    const std::string& firstSteps = {});

class HostSession {
  public:
    // Opens the database (which must exist and know the user, as the application's login
    // does), sets the working context, loads and starts the module and puts the screen in
    // place. The folder for temporary files must be there. Nothing is written before these
    // checks. Throws db::Error or std::runtime_error.
    HostSession(const std::filesystem::path& database, const WorkingContext& context,
                std::shared_ptr<HostScreen> screen);
    // Stops the module (QUORVANE_KILL) and unloads it.
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // What the user saw and answered: message boxes and steps taken, without the window
    // bookkeeping (opened, closed, cursor); the connection's password never shows.
    void printTranscript(std::ostream& out) const;
    // The run failed: it showed a stop box.
    bool failed() const { return screen_->stopped(); }

  private:
    // The connection and the working context: both must be in place before the module loads.
    struct Ground {
        Ground(const std::filesystem::path& database, const WorkingContext& context);
        ~Ground();
        Ground(const Ground&) = delete;
        Ground& operator=(const Ground&) = delete;
    };

    Ground ground_;
    app::LoadedModule module_;
    std::shared_ptr<HostScreen> screen_;
    win::ScreenScope screenScope_;
};

}  // namespace qv::host
