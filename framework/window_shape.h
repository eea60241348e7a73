#pragma once
// The frame every window procedure of the library shares: the window manager's Init, Kill,
// TakeWindowEvent and TakeEvent as each window has them. A window procedure derives from
// WindowShape, builds its controls, puts its own loading into LoadWindow and its logic into
// TakeAccepted and the other steps, and calls Run().
//
// Init registers the procedure name with the module's error manager, takes the caller's
// request, loads the window, opens it, puts it where the INI manager kept it under the
// procedure name, registers it for tooltips, opens the help object and starts the focus
// highlight and the Enter navigation. Kill undoes it in turn and keeps the window's position.

#include <filesystem>
#include <string>
#include <string_view>

#include "framework/enter_navigation.h"
#include "framework/focus_highlight.h"
#include "platform/runtime/windows/window.h"
#include "platform/temba/window_manager.h"

namespace qv::framework {

// The help file every window opens, in the local program directory, and the value it is
// opened with.
inline constexpr std::string_view HelpFileName = "plivex.chm";
inline constexpr int HelpContext = 123;

// The window's help object. No help viewer exists here: the object keeps the file, context and
// topic it was given, so the host and tests can see them.
class HtmlHelp {
  public:
    void Init(std::filesystem::path file, int context);
    void SetTopic(std::string topic) { topic_ = std::move(topic); }
    void Kill();

    bool open() const { return open_; }
    const std::filesystem::path& file() const { return file_; }
    int context() const { return context_; }
    const std::string& topic() const { return topic_; }

  private:
    bool open_ = false;
    std::filesystem::path file_;
    int context_ = 0;
    std::string topic_;
};

class WindowShape : public temba::WindowManager {
  public:
    using temba::WindowManager::Open;
    using temba::WindowManager::Run;

    // The procedure's name (the error manager's and the INI manager's key) and its window's
    // title.
    WindowShape(std::string procedureName, std::string title);

    temba::Level Init() override;
    temba::Level Kill() override;
    temba::Level TakeEvent() override;
    temba::Level TakeWindowEvent() override;

    const std::string& procedureName() const { return procedureName_; }
    win::Window& form() { return window_; }
    const win::Window& form() const { return window_; }
    const HtmlHelp& help() const { return help_; }

  protected:
    // The window's own loading before it opens; anything but Benign ends the window.
    virtual temba::Level LoadWindow() { return temba::Level::Benign; }
    // The window's help topic; none by default.
    virtual std::string HelpTopic() const { return {}; }
    // Re-applies the user's tooltip settings (the tooltip notification asks for it).
    void applyTooltipSettings();
    // The focus moves on to the first control after `feq` that can take it.
    void selectAfter(int feq);

    // The button whose acceptance ends the window with the cancelled response (0 = none).
    int cancelButton = 0;
    // The few windows without Enter navigation or without the highlight switch them off
    // before Run().
    bool enterNavigation = true;
    bool focusHighlight = true;
    // A window that always opens where its layout puts it switches this off: its position is
    // then neither restored nor kept.
    bool keepsPosition = true;

    EnterNavigationClass navigation;
    FocusHighlightClass highlight;

  private:
    std::string procedureName_;
    win::Window window_;
    HtmlHelp help_;
    bool registeredForTips_ = false;
};

}  // namespace qv::framework
