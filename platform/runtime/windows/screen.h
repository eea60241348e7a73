#pragma once
// The screen: what stands between the windows and the user. The modal loop of the window on
// top asks it for the user's next action; message boxes, pop-up menus and file dialogs ask it
// for the user's answer. The headless scripted screen (scripted_screen.h) answers from a script;
// a graphical screen can be put behind the same interface.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/windows/events.h"
#include "platform/runtime/windows/window.h"

namespace qv::win {

// A window or dialog waits for the user and the screen has nothing to give it. The message
// names the window's title and lists its controls and their values.
class UnscriptedWait : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct MessageBox {
    std::string title;
    std::vector<std::string> lines;  // the text, one entry per line
    Icon icon = Icon::None;
    std::vector<std::string> captions;  // the buttons, left to right
    std::vector<int> results;           // what each button returns
    int defaultIndex = 0;               // index into captions
    std::string text() const;           // the lines joined with "\n"
};

struct PopupItem {
    std::string text;  // without the markers
    int number = 0;    // what choosing it returns, from 1
    bool enabled = true;
    bool checked = false;
};
struct PopupMenu {
    std::vector<PopupItem> items;  // choosable items only, in order
};

struct FileDialog {
    std::string title;
    std::string file;    // the suggested name
    std::string filter;  // "Pliki XLS|*.xls|Wszystkie pliki|*.*"
    bool save = false;
    bool directory = false;
};

enum class Cursor { Arrow, Wait };

class Screen {
  public:
    virtual ~Screen() = default;
    // The user's next action in the window, which is on top of its thread and has no events.
    virtual Input nextEvent(Window& window) = 0;
    // The index of the button pressed.
    virtual int message(const MessageBox& box) = 0;
    // The number of the item chosen, 0 when the menu was left without a choice.
    virtual int popup(const PopupMenu& menu) = 0;
    // The file chosen, nothing when the dialog was cancelled.
    virtual std::optional<std::string> fileDialog(const FileDialog& dialog) = 0;
    virtual void opened(const Window&) {}
    virtual void closed(const Window&) {}
    virtual void cursor(Cursor) {}
};

// The screen of the process, kept alive for the caller while it asks. Without one installed, a
// scripted screen with an empty script answers: every wait fails at once with the window's
// description.
std::shared_ptr<Screen> screen();
std::shared_ptr<Screen> installScreen(std::shared_ptr<Screen> screen);

// Installs a screen for the length of a scope and puts the previous one back.
class ScreenScope {
  public:
    explicit ScreenScope(std::shared_ptr<Screen> screen)
        : previous_(installScreen(std::move(screen))) {}
    ~ScreenScope() { installScreen(std::move(previous_)); }
    ScreenScope(const ScreenScope&) = delete;
    ScreenScope& operator=(const ScreenScope&) = delete;

  private:
    std::shared_ptr<Screen> previous_;
};

// Message box. "|" in the text breaks a line. `buttons` is a sum of button:: values and the
// result is the one pressed; `defaultButton` is one of them (0 = the first shown).
int message(std::string_view text, std::string_view title = {}, Icon icon = Icon::None,
            int buttons = button::Ok, int defaultButton = 0);
// Message box with the program's own buttons, e.g. "&PLN|&EUR"; the result is the number of the
// button pressed, from 1; `defaultButton` likewise (0 = the first).
int message(std::string_view text, std::string_view title, Icon icon, std::string_view buttons,
            int defaultButton = 0);
// The caption a standard button shows.
std::string buttonCaption(int button);

// Pop-up menu from "item|item|-|item": "-" alone is a separator, a leading "~" disables an item,
// "+" or "-" before the text marks a checked or unchecked item, "[...]" before the text holds
// display attributes and is dropped, "Name{" opens a submenu that "}" closes. Items are numbered
// from 1 in order, separators and submenu names not counted. Returns the number chosen, 0 none.
int popup(std::string_view items);
PopupMenu parsePopup(std::string_view items);

// File dialog; the chosen file, or nothing when the user cancelled.
std::optional<std::string> fileDialog(const FileDialog& dialog);

// The mouse cursor of the calling thread.
void setCursor(Cursor cursor);
Cursor currentCursor();

// Shows the busy cursor for the length of a scope.
class BusyCursor {
  public:
    BusyCursor() : previous_(currentCursor()) { setCursor(Cursor::Wait); }
    ~BusyCursor() {
        try {
            setCursor(previous_);
        } catch (...) {
            // A screen that fails here must not end the program while a scope unwinds.
        }
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

  private:
    Cursor previous_;
};

}  // namespace qv::win
