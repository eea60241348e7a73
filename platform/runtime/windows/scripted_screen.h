#pragma once
// The headless screen: a scripted user. The script says which window comes next, what to type,
// which button, key or menu item to use and after how many timer ticks; a window that waits
// when the script has nothing for it fails with its title and controls instead of hanging.
// The script format is described in README.md.

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/windows/screen.h"

namespace qv::win {

// The longest script read from a file, in bytes (1 MiB), and the longest "wait" step, in
// milliseconds (one minute): a script neither reads nor waits without end.
inline constexpr std::size_t kLongestScript = 1 << 20;
inline constexpr int kLongestWait = 60000;

// A script line that cannot be read, or a script file too long; the message names the line
// or the file.
class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Step {
    enum class Kind {
        Window,
        Type,
        Press,
        Select,
        Key,
        Choose,
        Click,
        DoubleClick,
        Drag,
        Ticks,
        Wait,
        Close,
        Answer,
        Menu,
        File,
        Default
    };
    Kind kind = Kind::Press;
    std::string use;     // control's use name
    std::string target;  // drop target's use name
    std::string text;    // typed text, window title, caption, row or item text, file name
    int number = 0;      // row, item or button number, tick count, milliseconds, key code
    bool none = false;   // "menu none", "file cancel"
    int line = 0;        // line in the script, for messages
    std::string source;  // the line as written
};

// A key by name: "Enter", "Esc", "Tab", "Space", "Up", "F10", "Ctrl+E", "Shift+Tab",
// "Ctrl+Shift+F12", or a number. Throws ScriptError for an unknown name.
int keyFromName(std::string_view name);

// One script line as a step; nothing for a blank or comment line ("#").
std::vector<Step> parseScript(std::string_view text);

class ScriptedScreen : public Screen {
  public:
    // What happens when the script has nothing more for a waiting window or dialog.
    enum class WhenDone {
        Fail,          // tests: the wait fails with the window's description
        PressDefault,  // the host: the default button, the default answer, no menu, no file
    };

    explicit ScriptedScreen(std::string_view script = {}, WhenDone whenDone = WhenDone::Fail);
    // Reads at most kLongestScript bytes: a longer file (or a device that never ends) is
    // refused with ScriptError.
    static std::shared_ptr<ScriptedScreen> fromFile(const std::filesystem::path& file,
                                                    WhenDone whenDone = WhenDone::Fail);

    void add(std::string_view script);  // appends steps
    std::size_t remaining() const;
    // What the user saw and did, one line each: windows opened, boxes answered, menus, files.
    std::vector<std::string> transcript() const;
    // Timer ticks a window may get in a row while the script waits for it (a runaway guard).
    void setIdleTickLimit(long ticks);

    Input nextEvent(Window& window) override;
    int message(const MessageBox& box) override;
    int popup(const PopupMenu& menu) override;
    std::optional<std::string> fileDialog(const FileDialog& dialog) override;
    void opened(const Window& window) override;
    void closed(const Window& window) override;
    void cursor(Cursor cursor) override;

  private:
    Input idle(Window& window, std::string_view why);
    Input fromStep(Window& window, const Step& step);
    void skipMatchingWindowSteps();
    [[noreturn]] void failDialog(const std::string& what, std::string_view why);

    mutable std::mutex mutex_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    WhenDone whenDone_;
    std::vector<std::string> transcript_;
    long idleTickLimit_ = 10000000;
    long idleTicks_ = 0;
    int ticksLeft_ = -1;  // ticks still to give for the current "ticks" step
    const Window* defaultWindow_ = nullptr;
    int defaultPresses_ = 0;
};

}  // namespace qv::win
