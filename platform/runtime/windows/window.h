#pragma once
// The window model: a window with its controls, its event queue and its modal loop.
//
// A procedure builds a Window, adds its controls (each gets a field number in the order it was
// added), opens it and runs `while (window.accept()) { ... window.event() ... }` on its own
// thread. Events come from the window's queue (posted by code, by the window itself, or by
// another thread) and, when the queue is empty, from the screen: the user's next action.
// Windows opened while another one runs on the same thread are modal above it.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/windows/events.h"

namespace qv::win {

struct Font {
    std::string face;
    int size = 0;
    std::int32_t color = color::None;
    int weight = 400;  // 700 = bold
    bool italic = false;
};

// One cell of a list row: its text, an optional icon and its colours.
struct Cell {
    Cell() = default;
    Cell(std::string text, std::string icon = {}) : text(std::move(text)), icon(std::move(icon)) {}

    std::string text;
    std::string icon;
    std::int32_t foreground = color::None;
    std::int32_t background = color::None;
    std::int32_t selectedForeground = color::None;
    std::int32_t selectedBackground = color::None;
};
using Row = std::vector<Cell>;

// A control and its properties. The window's code reads and writes them freely; the screen
// shows them and the user changes them through the window (see Window::apply).
struct Control {
    int feq = 0;  // field number, 1 for the first control added
    Kind kind = Kind::String;
    std::string use;    // use name, e.g. "?OK" or "?WAR:NAZWA"
    std::string text;   // caption; the file name of an image
    std::string value;  // contents, as UTF-8 text
    int parent = 0;     // the enclosing group, option, sheet or tab
    bool hidden = false;
    bool disabled = false;
    bool required = false;
    bool readOnly = false;
    bool skip = false;       // Tab and the arrow keys pass it by
    bool isDefault = false;  // the button that Enter presses
    int x = 0, y = 0, width = 0, height = 0;
    Font font;
    std::int32_t background = color::None;
    std::string picture;  // entry or display picture, e.g. "n3", "s50"
    std::string format;   // list format
    std::string tip;
    int keyCode = 0;                                // the key that presses this button
    std::string trueValue = "1", falseValue = "0";  // check box values
    std::string radioValue;                         // value a radio gives its option
    std::vector<Row> rows;                          // list, combo and drop-list rows
    int current = 0;                                // current row, from 1; 0 = none
    long low = 0, high = 100;                       // spin and progress range
    std::map<int, int> alerts;                      // alert slot -> key
    std::vector<std::string> dragIds, dropIds;
    std::map<std::string, std::string> extra;  // further properties by name
    std::string savedValue;                    // value when it last got the focus
};

// One event of a window.
struct Event {
    Event() = default;
    Event(int code, int field = 0, int key = 0) : code(code), field(field), key(key) {}

    int code = 0;
    int field = 0;  // the control, 0 for a window event
    int key = 0;    // the key of an alert-key event
    int notifyCode = 0;
    int notifyThread = 0;
    long notifyParameter = 0;
    std::string dragId;  // the matching drag id of a drag or drop event
};

// What the user does next, as the screen reports it.
struct Input {
    enum class Kind {
        Type,
        Press,
        Key,
        Select,
        Choose,
        Click,
        DoubleClick,
        Drag,
        Tick,
        Close,
        Wait
    };
    Input() = default;
    explicit Input(Kind kind) : kind(kind) {}

    Kind kind = Kind::Tick;
    int field = 0;
    int target = 0;  // drop target
    int row = 0;     // list row, from 1
    int key = 0;
    int milliseconds = 0;
    std::string text;  // typed text, or the row's text when row is 0
};

// The user's action does not fit the window (a hidden or disabled control, a list row that does
// not exist, ...). The message names the window and the control.
class InputRefused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Window {
  public:
    explicit Window(std::string title, std::string name = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Controls. add() works before and after the window opens (controls made at run time).
    int add(Kind kind, std::string use, std::string text = {}, int parent = 0);
    void destroy(int feq);
    Control& control(int feq);
    const Control& control(int feq) const;
    Control& control(std::string_view use);
    // The field number of a use name (compared without regard to case); 0 when unknown.
    int find(std::string_view use) const;
    // Like find, but throws std::out_of_range naming the window when the name is unknown.
    int feq(std::string_view use) const;
    std::vector<int> fields() const;  // every field number, in order

    std::string value(int feq) const { return control(feq).value; }
    std::string value(std::string_view use) const { return value(feq(use)); }
    void setValue(int feq, std::string text) { control(feq).value = std::move(text); }
    void setValue(std::string_view use, std::string text) { setValue(feq(use), std::move(text)); }
    void hide(int feq) { control(feq).hidden = true; }
    void unhide(int feq) { control(feq).hidden = false; }
    void disable(int feq) { control(feq).disabled = true; }
    void enable(int feq) { control(feq).disabled = false; }
    // Hidden or disabled by itself or by an enclosing control.
    bool visible(int feq) const;
    bool enabled(int feq) const;

    // Window properties.
    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::string& name() const { return name_; }
    int timer() const { return timer_; }
    void setTimer(int hundredths) { timer_ = hundredths; }
    bool hidden() const { return hidden_; }
    // Position and size in dialog units; kept with the window's name between runs.
    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
    };
    const Geometry& geometry() const { return geometry_; }
    void setGeometry(Geometry geometry) { geometry_ = geometry; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    void alert(int key);  // a key the whole window alerts
    void alert(int feq, int key);
    void alert(int feq, int slot, int key);
    bool alerted(int feq, int key) const;
    int defaultButton() const;  // 0 when none
    std::map<std::string, std::string>& extra() { return extra_; }

    // Focus. Before the window opens this sets the first focus; after, the focus moves and the
    // control gets a selected event (a control that is hidden, disabled or cannot take the focus
    // is passed over).
    void select(int feq);
    int focus() const { return focus_; }

    // The modal loop.
    void open(Window* owner = nullptr);
    bool isOpen() const { return open_; }
    Window* owner() const { return owner_; }
    void close();
    // Waits for the next event; false once the window is closed. A close request whose event
    // was not cycled closes the window here.
    bool accept();
    const Event& event() const { return event_; }
    // The current event's default action is not done (a close request leaves the window open).
    void cycle() { cycled_ = true; }
    void post(int code, int field = 0);
    void post(Event event);
    // Puts a key into the window's input as if the user had pressed it.
    void pressKey(int key);
    // Copies the screen into the controls' values; the model keeps them as one, so nothing to do.
    void update() {}
    // Puts back the value a control had when it last got the focus.
    void restore(int feq);
    int thread() const { return thread_; }

    // Turns a user's action into events (used by the modal loop with the screen's input).
    void apply(const Input& input);
    // The title and every control with its kind, caption, value and state, one per line.
    std::string describe() const;
    std::string useName(int feq) const;

  private:
    static constexpr int KeyStroke = -1;  // queue entry: a key to process, not an event

    void push(Event event);
    bool pop(Event& out);
    void closeNow();
    void processKey(int key);
    void moveFocus(int direction);
    void focusOn(int feq);
    bool focusable(int feq) const;
    int checkTarget(int feq, std::string_view action) const;
    void pressControl(int feq);
    void chooseRow(int feq, const Input& input, bool accepted);
    int rowOf(const Control& control, const Input& input) const;
    void waitForPosted(int milliseconds);
    std::string refusal(int feq, std::string_view why) const;

    std::string title_;
    std::string name_;
    std::map<int, Control> controls_;
    int nextFeq_ = 1;
    int timer_ = 0;
    bool hidden_ = false;
    Geometry geometry_;
    std::vector<int> windowAlerts_;
    std::map<std::string, std::string> extra_;
    int focus_ = 0;
    bool open_ = false;
    Window* owner_ = nullptr;
    int thread_ = 0;
    Event event_;
    bool cycled_ = false;
    bool haveEvent_ = false;

    mutable std::mutex queueMutex_;
    std::condition_variable queueReady_;
    std::deque<Event> queue_;

    friend bool postToThread(int thread, Event event);
};

// The number of the calling thread (1 for the first thread that asks).
int currentThread();
// Posts an event to the window on top of another (or this) thread; the one operation that may
// cross threads. False when that thread has no open window.
bool postToThread(int thread, Event event);
// Posts a notification (code, parameter) from the calling thread to a thread's top window.
bool notify(int code, int thread, long parameter = 0);
// The window on top of the calling thread, or nullptr.
Window* topWindow();

const char* kindName(Kind kind);

}  // namespace qv::win
