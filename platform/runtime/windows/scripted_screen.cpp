#include "platform/runtime/windows/scripted_screen.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace qv::win {

namespace {

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

std::string withoutAmpersands(std::string_view caption) {
    std::string out;
    for (char c : caption) {
        if (c != '&') {
            out += c;
        }
    }
    return out;
}

bool parseInt(std::string_view text, int& out) {
    if (text.empty()) {
        return false;
    }
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// Reads the words of a line: bare words end at a blank, "quoted" words keep blanks and take
// \" and \\ escapes. `rest` gives the remainder of the line from the current position.
class Words {
  public:
    Words(std::string_view line, int number) : line_(line), number_(number) {}

    bool atEnd() {
        skipBlanks();
        return at_ >= line_.size();
    }

    std::string word(std::string_view what) {
        if (atEnd()) {
            fail("expects " + std::string(what));
        }
        if (line_[at_] == '"') {
            return quoted();
        }
        std::size_t start = at_;
        while (at_ < line_.size() && line_[at_] != ' ' && line_[at_] != '\t') {
            ++at_;
        }
        return std::string(line_.substr(start, at_ - start));
    }

    // The rest of the line: one quoted word, or the bare text up to the end without its blanks.
    std::string rest(std::string_view what, bool allowEmpty = false) {
        if (atEnd()) {
            if (allowEmpty) {
                return {};
            }
            fail("expects " + std::string(what));
        }
        if (line_[at_] == '"') {
            std::string text = quoted();
            if (!atEnd()) {
                fail("has more after the quoted text");
            }
            return text;
        }
        std::string_view text = line_.substr(at_);
        at_ = line_.size();
        while (!text.empty() &&
               (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
            text.remove_suffix(1);
        }
        return std::string(text);
    }

    [[noreturn]] void fail(const std::string& why) const {
        throw ScriptError("script line " + std::to_string(number_) + " \"" + std::string(line_) +
                          "\" " + why);
    }

  private:
    void skipBlanks() {
        while (at_ < line_.size() &&
               (line_[at_] == ' ' || line_[at_] == '\t' || line_[at_] == '\r')) {
            ++at_;
        }
    }

    std::string quoted() {
        std::string out;
        for (++at_; at_ < line_.size(); ++at_) {
            char c = line_[at_];
            if (c == '\\' && at_ + 1 < line_.size()) {
                out += line_[++at_];
            } else if (c == '"') {
                ++at_;
                return out;
            } else {
                out += c;
            }
        }
        fail("has an unclosed quote");
    }

    std::string_view line_;
    int number_;
    std::size_t at_ = 0;
};

// A row argument: a number, or the text of the row's first cell.
void rowArgument(Words& words, Step& step, bool optional) {
    if (optional && words.atEnd()) {
        return;
    }
    std::string row = words.rest("a row number or text");
    if (!parseInt(row, step.number)) {
        step.text = row;
    } else if (step.number < 1) {
        words.fail("needs a row from 1");
    }
}

Step parseStep(std::string_view line, int number) {
    Words words(line, number);
    Step step;
    step.line = number;
    step.source = std::string(line);
    std::string command = words.word("a command");
    using K = Step::Kind;
    if (command == "window") {
        step.kind = K::Window;
        step.text = words.rest("a window title");
    } else if (command == "type") {
        step.kind = K::Type;
        step.use = words.word("a control");
        step.text = words.rest("text", true);
    } else if (command == "press" || command == "select") {
        step.kind = command == "press" ? K::Press : K::Select;
        step.use = words.word("a control");
    } else if (command == "key") {
        step.kind = K::Key;
        step.text = words.rest("a key");
        try {
            step.number = keyFromName(step.text);
        } catch (const ScriptError&) {
            words.fail("names an unknown key");
        }
    } else if (command == "choose" || command == "click" || command == "dblclick") {
        step.kind = command == "choose"  ? K::Choose
                    : command == "click" ? K::Click
                                         : K::DoubleClick;
        step.use = words.word("a control");
        rowArgument(words, step, command != "choose");
    } else if (command == "drag") {
        step.kind = K::Drag;
        step.use = words.word("the dragged control");
        step.target = words.word("the drop target");
        rowArgument(words, step, true);
    } else if (command == "ticks" || command == "wait") {
        step.kind = command == "ticks" ? K::Ticks : K::Wait;
        std::string count = words.word("a number");
        if (!parseInt(count, step.number) || step.number < 1) {
            words.fail("needs a number above 0");
        }
        if (step.kind == K::Wait && step.number > kLongestWait) {
            words.fail("waits longer than the longest wait, " + std::to_string(kLongestWait) +
                       " ms");
        }
    } else if (command == "close" || command == "default") {
        step.kind = command == "close" ? K::Close : K::Default;
    } else if (command == "answer") {
        step.kind = K::Answer;
        step.text = words.rest("a button", true);
        step.none = step.text.empty();  // the box's default button
        if (parseInt(step.text, step.number) && step.number < 1) {
            words.fail("needs a button from 1");
        }
    } else if (command == "menu") {
        step.kind = K::Menu;
        step.text = words.rest("an item");
        step.none = step.text == "none";
        parseInt(step.text, step.number);
    } else if (command == "file") {
        step.kind = K::File;
        step.text = words.rest("a file name or cancel");
        step.none = step.text == "cancel";
    } else {
        words.fail("has an unknown command \"" + command + "\"");
    }
    if (!words.atEnd()) {
        words.fail("has more than its command takes");
    }
    return step;
}

std::string quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

const char* englishName(int result) {
    switch (result) {
        case button::Ok:
            return "Ok";
        case button::Yes:
            return "Yes";
        case button::No:
            return "No";
        case button::Abort:
            return "Abort";
        case button::Retry:
            return "Retry";
        case button::Ignore:
            return "Ignore";
        case button::Cancel:
            return "Cancel";
        case button::Help:
            return "Help";
        default:
            return "";
    }
}

std::string describeBox(const MessageBox& box) {
    std::string out = "message box " + quote(box.title) + ": " + quote(box.text()) + ", buttons";
    for (const auto& caption : box.captions) {
        out += " [" + withoutAmpersands(caption) + "]";
    }
    return out;
}

std::string describeMenu(const PopupMenu& menu) {
    std::string out = "pop-up menu";
    for (const auto& item : menu.items) {
        out += " " + std::to_string(item.number) + ":" + quote(item.text) +
               (item.enabled ? "" : "(disabled)");
    }
    return out;
}

}  // namespace

int keyFromName(std::string_view name) {
    int code = 0;
    if (parseInt(name, code)) {
        return code;
    }
    int modifiers = 0;
    for (;;) {
        std::size_t plus = name.find('+');
        if (plus == std::string_view::npos || plus + 1 == name.size()) {
            break;
        }
        std::string_view part = name.substr(0, plus);
        if (sameText(part, "Ctrl")) {
            modifiers |= key::Ctrl;
        } else if (sameText(part, "Shift")) {
            modifiers |= key::Shift;
        } else if (sameText(part, "Alt")) {
            modifiers |= key::Alt;
        } else {
            throw ScriptError("unknown key modifier " + std::string(part));
        }
        name.remove_prefix(plus + 1);
    }
    static const std::pair<const char*, int> named[] = {
        {"Enter", key::Enter},
        {"Esc", key::Esc},
        {"Tab", key::Tab},
        {"Space", key::Space},
        {"Up", key::Up},
        {"Down", key::Down},
        {"Left", key::Left},
        {"Right", key::Right},
        {"PgUp", key::PgUp},
        {"PgDn", key::PgDn},
        {"Home", key::Home},
        {"End", key::End},
        {"Insert", key::Insert},
        {"Delete", key::Delete},
        {"Backspace", key::Backspace},
        {"MouseLeft", key::MouseLeft},
        {"MouseLeft2", key::MouseLeft2},
        {"MouseRight", key::MouseRight},
    };
    for (const auto& [text, value] : named) {
        if (sameText(name, text)) {
            return modifiers | value;
        }
    }
    if ((name[0] == 'F' || name[0] == 'f') && parseInt(name.substr(1), code) && code >= 1 &&
        code <= 12) {
        return modifiers | (key::F1 + code - 1);
    }
    if (name.size() == 1 &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z') ||
         (name[0] >= '0' && name[0] <= '9'))) {
        return modifiers | key::letter(name[0]);
    }
    throw ScriptError("unknown key " + std::string(name));
}

std::vector<Step> parseScript(std::string_view text) {
    std::vector<Step> steps;
    int number = 0;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        ++number;
        while (!line.empty() && line.back() == '\r') {
            line.pop_back();  // a script written with Windows line ends
        }
        std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        steps.push_back(parseStep(std::string_view(line).substr(first), number));
    }
    return steps;
}

ScriptedScreen::ScriptedScreen(std::string_view script, WhenDone whenDone)
    : steps_(parseScript(script)), whenDone_(whenDone) {}

std::shared_ptr<ScriptedScreen> ScriptedScreen::fromFile(const std::filesystem::path& file,
                                                         WhenDone whenDone) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ScriptError("cannot read the script " + file.string());
    }
    // One byte more than a script may have tells a longer file from one just that long.
    std::string text(kLongestScript + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        throw ScriptError("cannot read the script " + file.string());
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kLongestScript) {
        throw ScriptError("the script " + file.string() + " is longer than " +
                          std::to_string(kLongestScript) + " bytes");
    }
    return std::make_shared<ScriptedScreen>(text, whenDone);
}

void ScriptedScreen::add(std::string_view script) {
    std::vector<Step> more = parseScript(script);
    std::lock_guard lock(mutex_);
    steps_.insert(steps_.end(), std::make_move_iterator(more.begin()),
                  std::make_move_iterator(more.end()));
}

std::size_t ScriptedScreen::remaining() const {
    std::lock_guard lock(mutex_);
    return steps_.size() - next_;
}

std::vector<std::string> ScriptedScreen::transcript() const {
    std::lock_guard lock(mutex_);
    return transcript_;
}

void ScriptedScreen::setIdleTickLimit(long ticks) {
    std::lock_guard lock(mutex_);
    idleTickLimit_ = ticks;
}

void ScriptedScreen::opened(const Window& window) {
    std::lock_guard lock(mutex_);
    transcript_.push_back("open " + quote(window.title()));
}

void ScriptedScreen::closed(const Window& window) {
    std::lock_guard lock(mutex_);
    transcript_.push_back("close " + quote(window.title()));
    if (defaultWindow_ == &window) {
        defaultWindow_ = nullptr;
        defaultPresses_ = 0;
    }
}

void ScriptedScreen::cursor(Cursor cursor) {
    std::lock_guard lock(mutex_);
    transcript_.push_back(cursor == Cursor::Wait ? "cursor wait" : "cursor arrow");
}

// The window waits and the script has nothing for it now: a window with a running timer gets
// a tick (it is working); any other fails, or in the host gets its default button pressed.
Input ScriptedScreen::idle(Window& window, std::string_view why) {
    if (window.timer() > 0) {
        if (++idleTicks_ > idleTickLimit_) {
            throw UnscriptedWait(window.describe() + "\nran " + std::to_string(idleTickLimit_) +
                                 " timer ticks without closing while " + std::string(why));
        }
        return Input{Input::Kind::Tick};
    }
    if (whenDone_ == WhenDone::PressDefault && next_ == steps_.size()) {
        int button = window.defaultButton();
        if (button != 0 && window.visible(button) && window.enabled(button)) {
            if (defaultWindow_ != &window) {
                defaultWindow_ = &window;
                defaultPresses_ = 0;
            }
            if (++defaultPresses_ > 100) {
                throw UnscriptedWait(window.describe() +
                                     "\nstays open after its default button was pressed 100 times");
            }
            transcript_.push_back("default " + window.useName(button));
            Input in{Input::Kind::Press};
            in.field = button;
            return in;
        }
        throw UnscriptedWait(window.describe() +
                             "\nwaits for the user and has no default button to press");
    }
    throw UnscriptedWait(window.describe() + "\nwaits for the user, but " + std::string(why));
}

Input ScriptedScreen::nextEvent(Window& window) {
    std::lock_guard lock(mutex_);
    while (next_ < steps_.size()) {
        const Step& step = steps_[next_];
        switch (step.kind) {
            case Step::Kind::Window:
                if (window.title() != step.text) {
                    return idle(window, "the script expects window " + quote(step.text) +
                                            " (line " + std::to_string(step.line) + ")");
                }
                transcript_.push_back("window " + quote(step.text));
                ++next_;
                continue;
            case Step::Kind::Answer:
            case Step::Kind::Menu:
            case Step::Kind::File:
                return idle(window, "the script expects a dialog: " + step.source + " (line " +
                                        std::to_string(step.line) + ")");
            case Step::Kind::Ticks:
                if (window.timer() <= 0) {
                    throw UnscriptedWait(window.describe() +
                                         "\nhas no timer, but the script says " + step.source +
                                         " (line " + std::to_string(step.line) + ")");
                }
                if (ticksLeft_ < 0) {
                    ticksLeft_ = step.number;
                }
                if (--ticksLeft_ == 0) {
                    ticksLeft_ = -1;
                    ++next_;
                }
                idleTicks_ = 0;
                return Input{Input::Kind::Tick};
            default: {
                bool needsControl = !step.use.empty();
                if (needsControl && (window.find(step.use) == 0 ||
                                     (!step.target.empty() && window.find(step.target) == 0))) {
                    return idle(window,
                                "the script's next step names a control it lacks: " + step.source +
                                    " (line " + std::to_string(step.line) + ")");
                }
                Input in = fromStep(window, step);
                ++next_;
                idleTicks_ = 0;
                transcript_.push_back(step.source);
                return in;
            }
        }
    }
    return idle(window, "nothing more is scripted");
}

Input ScriptedScreen::fromStep(Window& window, const Step& step) {
    Input in;
    using K = Step::Kind;
    switch (step.kind) {
        case K::Type:
            in.kind = Input::Kind::Type;
            break;
        case K::Press:
            in.kind = Input::Kind::Press;
            break;
        case K::Select:
            in.kind = Input::Kind::Select;
            break;
        case K::Key:
            in.kind = Input::Kind::Key;
            break;
        case K::Choose:
            in.kind = Input::Kind::Choose;
            break;
        case K::Click:
            in.kind = Input::Kind::Click;
            break;
        case K::DoubleClick:
            in.kind = Input::Kind::DoubleClick;
            break;
        case K::Drag:
            in.kind = Input::Kind::Drag;
            break;
        case K::Wait:
            in.kind = Input::Kind::Wait;
            break;
        case K::Close:
            in.kind = Input::Kind::Close;
            break;
        case K::Default: {
            int button = window.defaultButton();
            if (button == 0) {
                throw UnscriptedWait(window.describe() +
                                     "\nhas no default button, but the script says " + step.source +
                                     " (line " + std::to_string(step.line) + ")");
            }
            in.kind = Input::Kind::Press;
            in.field = button;
            return in;
        }
        default:
            break;
    }
    if (!step.use.empty()) {
        in.field = window.find(step.use);
    }
    if (!step.target.empty()) {
        in.target = window.find(step.target);
    }
    in.text = step.text;
    if (step.kind == K::Key) {
        in.key = step.number;
    } else if (step.kind == K::Wait) {
        in.milliseconds = step.number;
    } else {
        in.row = step.number;
    }
    return in;
}

// A dialog opens: "window" steps that name the window on top of this thread are done.
void ScriptedScreen::skipMatchingWindowSteps() {
    const Window* top = topWindow();
    while (next_ < steps_.size() && steps_[next_].kind == Step::Kind::Window && top != nullptr &&
           top->title() == steps_[next_].text) {
        transcript_.push_back("window " + quote(steps_[next_].text));
        ++next_;
    }
}

void ScriptedScreen::failDialog(const std::string& what, std::string_view why) {
    std::string message = "The " + what + " waits for the user, but " + std::string(why);
    if (const Window* top = topWindow()) {
        message += "\nover " + top->describe();
    }
    throw UnscriptedWait(message);
}

int ScriptedScreen::message(const MessageBox& box) {
    std::lock_guard lock(mutex_);
    skipMatchingWindowSteps();
    std::string what = describeBox(box);
    if (next_ == steps_.size()) {
        if (whenDone_ == WhenDone::PressDefault) {
            transcript_.push_back(what + " -> " +
                                  withoutAmpersands(box.captions[box.defaultIndex]));
            return box.defaultIndex;
        }
        failDialog(what, "nothing more is scripted");
    }
    const Step& step = steps_[next_];
    if (step.kind != Step::Kind::Answer) {
        failDialog(what, "the script's next step is " + step.source + " (line " +
                             std::to_string(step.line) + ")");
    }
    int index = -1;
    if (step.none) {
        index = box.defaultIndex;
    } else if (step.number > 0) {
        index = step.number <= static_cast<int>(box.captions.size()) ? step.number - 1 : -1;
    } else {
        for (std::size_t i = 0; i < box.captions.size(); ++i) {
            bool standard = box.captions[i] == buttonCaption(box.results[i]);
            if (sameText(withoutAmpersands(box.captions[i]), withoutAmpersands(step.text)) ||
                (standard && sameText(step.text, englishName(box.results[i])))) {
                index = static_cast<int>(i);
                break;
            }
        }
    }
    if (index < 0) {
        failDialog(what, "it has no button for " + step.source + " (line " +
                             std::to_string(step.line) + ")");
    }
    ++next_;
    transcript_.push_back(what + " -> " + withoutAmpersands(box.captions[index]));
    return index;
}

int ScriptedScreen::popup(const PopupMenu& menu) {
    std::lock_guard lock(mutex_);
    skipMatchingWindowSteps();
    std::string what = describeMenu(menu);
    if (next_ == steps_.size()) {
        if (whenDone_ == WhenDone::PressDefault) {
            transcript_.push_back(what + " -> none");
            return 0;
        }
        failDialog(what, "nothing more is scripted");
    }
    const Step& step = steps_[next_];
    if (step.kind != Step::Kind::Menu) {
        failDialog(what, "the script's next step is " + step.source + " (line " +
                             std::to_string(step.line) + ")");
    }
    int chosen = -1;
    if (step.none) {
        chosen = 0;
    } else {
        for (const auto& item : menu.items) {
            if ((step.number > 0 && item.number == step.number) ||
                (step.number == 0 &&
                 sameText(withoutAmpersands(item.text), withoutAmpersands(step.text)))) {
                chosen = item.enabled ? item.number : -2;
                break;
            }
        }
    }
    if (chosen == -1) {
        failDialog(what, "it has no item for " + step.source + " (line " +
                             std::to_string(step.line) + ")");
    }
    if (chosen == -2) {
        failDialog(what, "the item of " + step.source + " is disabled (line " +
                             std::to_string(step.line) + ")");
    }
    ++next_;
    transcript_.push_back(what + " -> " +
                          (chosen == 0 ? std::string("none") : std::to_string(chosen)));
    return chosen;
}

std::optional<std::string> ScriptedScreen::fileDialog(const FileDialog& dialog) {
    std::lock_guard lock(mutex_);
    skipMatchingWindowSteps();
    std::string what = "file dialog " + quote(dialog.title) + " (" + dialog.filter + ")";
    if (next_ == steps_.size()) {
        if (whenDone_ == WhenDone::PressDefault) {
            transcript_.push_back(what + " -> cancel");
            return std::nullopt;
        }
        failDialog(what, "nothing more is scripted");
    }
    const Step& step = steps_[next_];
    if (step.kind != Step::Kind::File) {
        failDialog(what, "the script's next step is " + step.source + " (line " +
                             std::to_string(step.line) + ")");
    }
    ++next_;
    transcript_.push_back(what + " -> " + (step.none ? std::string("cancel") : step.text));
    if (step.none) {
        return std::nullopt;
    }
    return step.text;
}

}  // namespace qv::win
