#include "platform/runtime/windows/window.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <sstream>

#include "platform/runtime/windows/screen.h"

namespace qv::win {

namespace {

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// The open windows of every thread, innermost last. Posting to another thread's window looks
// its window up here, under the lock, so the window cannot go away meanwhile.
struct Registry {
    std::mutex mutex;
    std::map<int, std::vector<Window*>> stacks;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

bool takesText(Kind kind) {
    switch (kind) {
        case Kind::Entry:
        case Kind::Text:
        case Kind::Spin:
        case Kind::Combo:
        case Kind::DropCombo:
        case Kind::Rtf:
            return true;
        default:
            return false;
    }
}

bool isList(Kind kind) {
    return kind == Kind::List || kind == Kind::DropList || kind == Kind::Combo ||
           kind == Kind::DropCombo;
}

}  // namespace

int currentThread() {
    static std::atomic<int> counter{0};
    thread_local int number = ++counter;
    return number;
}

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::SString:
        case Kind::String:
            return "string";
        case Kind::Image:
            return "image";
        case Kind::Region:
            return "region";
        case Kind::Line:
            return "line";
        case Kind::Box:
            return "box";
        case Kind::Ellipse:
            return "ellipse";
        case Kind::Entry:
            return "entry";
        case Kind::Button:
            return "button";
        case Kind::Prompt:
            return "prompt";
        case Kind::Option:
            return "option";
        case Kind::Check:
            return "check";
        case Kind::Group:
            return "group";
        case Kind::List:
            return "list";
        case Kind::Combo:
            return "combo";
        case Kind::Spin:
            return "spin";
        case Kind::Text:
            return "text";
        case Kind::Radio:
            return "radio";
        case Kind::DropList:
            return "droplist";
        case Kind::DropCombo:
            return "dropcombo";
        case Kind::Progress:
            return "progress";
        case Kind::Sheet:
            return "sheet";
        case Kind::Tab:
            return "tab";
        case Kind::Panel:
            return "panel";
        case Kind::Rtf:
            return "rtf";
    }
    return "control";
}

Window::Window(std::string title, std::string name)
    : title_(std::move(title)), name_(std::move(name)) {}

Window::~Window() {
    if (open_) {
        try {
            close();
        } catch (...) {
            // A screen that fails while a window unwinds must not end the program.
        }
    }
}

int Window::add(Kind kind, std::string use, std::string text, int parent) {
    Control c;
    c.feq = nextFeq_++;
    c.kind = kind;
    c.use = std::move(use);
    c.text = std::move(text);
    c.parent = parent;
    if (kind == Kind::Check) {
        c.value = c.falseValue;
    }
    controls_.emplace(c.feq, std::move(c));
    return nextFeq_ - 1;
}

void Window::destroy(int feq) {
    std::vector<int> children;
    for (const auto& [number, c] : controls_) {
        if (c.parent == feq) {
            children.push_back(number);
        }
    }
    for (int child : children) {
        destroy(child);
    }
    controls_.erase(feq);
    if (focus_ == feq) {
        focus_ = 0;
    }
}

Control& Window::control(int feq) {
    auto it = controls_.find(feq);
    if (it == controls_.end()) {
        throw std::out_of_range("window \"" + title_ + "\" has no control " + std::to_string(feq));
    }
    return it->second;
}

const Control& Window::control(int feq) const {
    return const_cast<Window*>(this)->control(feq);
}

Control& Window::control(std::string_view use) {
    return control(feq(use));
}

int Window::find(std::string_view use) const {
    for (const auto& [number, c] : controls_) {
        if (sameName(c.use, use)) {
            return number;
        }
    }
    return 0;
}

int Window::feq(std::string_view use) const {
    int number = find(use);
    if (number == 0) {
        throw std::out_of_range("window \"" + title_ + "\" has no control " + std::string(use));
    }
    return number;
}

std::vector<int> Window::fields() const {
    std::vector<int> out;
    out.reserve(controls_.size());
    for (const auto& entry : controls_) {
        out.push_back(entry.first);
    }
    return out;
}

std::string Window::useName(int feq) const {
    auto it = controls_.find(feq);
    if (it == controls_.end()) {
        return "#" + std::to_string(feq);
    }
    return it->second.use.empty() ? "#" + std::to_string(feq) : it->second.use;
}

bool Window::visible(int feq) const {
    for (int f = feq; f != 0;) {
        auto it = controls_.find(f);
        if (it == controls_.end()) {
            return false;
        }
        if (it->second.hidden) {
            return false;
        }
        f = it->second.parent;
    }
    return true;
}

bool Window::enabled(int feq) const {
    for (int f = feq; f != 0;) {
        auto it = controls_.find(f);
        if (it == controls_.end()) {
            return false;
        }
        if (it->second.disabled) {
            return false;
        }
        f = it->second.parent;
    }
    return true;
}

void Window::alert(int key) {
    if (std::find(windowAlerts_.begin(), windowAlerts_.end(), key) == windowAlerts_.end()) {
        windowAlerts_.push_back(key);
    }
}

void Window::alert(int feq, int key) {
    auto& alerts = control(feq).alerts;
    int slot = 1;
    while (alerts.count(slot) != 0) {
        ++slot;
    }
    alerts[slot] = key;
}

void Window::alert(int feq, int slot, int key) {
    auto& alerts = control(feq).alerts;
    if (key == 0) {
        alerts.erase(slot);
    } else {
        alerts[slot] = key;
    }
}

bool Window::alerted(int feq, int key) const {
    if (feq != 0) {
        auto it = controls_.find(feq);
        if (it != controls_.end()) {
            for (const auto& [slot, alertedKey] : it->second.alerts) {
                if (alertedKey == key) {
                    return true;
                }
            }
        }
    }
    return std::find(windowAlerts_.begin(), windowAlerts_.end(), key) != windowAlerts_.end();
}

int Window::defaultButton() const {
    for (const auto& [number, c] : controls_) {
        if (c.kind == Kind::Button && c.isDefault) {
            return number;
        }
    }
    return 0;
}

bool Window::focusable(int feq) const {
    auto it = controls_.find(feq);
    if (it == controls_.end() || it->second.skip || !visible(feq) || !enabled(feq)) {
        return false;
    }
    switch (it->second.kind) {
        case Kind::Entry:
        case Kind::Button:
        case Kind::Check:
        case Kind::List:
        case Kind::Combo:
        case Kind::Spin:
        case Kind::Text:
        case Kind::Radio:
        case Kind::DropList:
        case Kind::DropCombo:
        case Kind::Rtf:
            return true;
        default:
            return false;
    }
}

void Window::select(int feq) {
    if (!open_) {
        focus_ = feq;
        return;
    }
    if (focusable(feq)) {  // a hidden or disabled control cannot take the focus
        focusOn(feq);
    }
}

void Window::focusOn(int feq) {
    focus_ = feq;
    if (feq != 0) {
        control(feq).savedValue = control(feq).value;
        push({event::Selected, feq});
    }
}

void Window::restore(int feq) {
    Control& c = control(feq);
    c.value = c.savedValue;
}

void Window::open(Window* owner) {
    if (open_) {
        return;
    }
    owner_ = owner;
    thread_ = currentThread();
    {
        std::lock_guard lock(registry().mutex);
        registry().stacks[thread_].push_back(this);
    }
    open_ = true;
    haveEvent_ = false;
    if (focus_ == 0 || !focusable(focus_)) {
        focus_ = 0;
        for (const auto& entry : controls_) {
            if (focusable(entry.first)) {
                focus_ = entry.first;
                break;
            }
        }
    }
    push({event::OpenWindow, 0});
    if (focus_ != 0) {
        control(focus_).savedValue = control(focus_).value;
        push({event::Selected, focus_});
    }
    screen()->opened(*this);
}

void Window::close() {
    if (!open_) {
        return;
    }
    closeNow();
}

void Window::closeNow() {
    Window* below = nullptr;
    {
        std::lock_guard lock(registry().mutex);
        auto& stack = registry().stacks[thread_];
        stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
        if (!stack.empty()) {
            below = stack.back();
        }
        open_ = false;
        std::lock_guard queueLock(queueMutex_);
        queue_.clear();
    }
    if (below != nullptr) {
        below->post(event::GainFocus);
    }
    screen()->closed(*this);
}

void Window::push(Event event) {
    {
        std::lock_guard lock(queueMutex_);
        queue_.push_back(std::move(event));
    }
    queueReady_.notify_one();
}

bool Window::pop(Event& out) {
    std::lock_guard lock(queueMutex_);
    if (queue_.empty()) {
        return false;
    }
    out = std::move(queue_.front());
    queue_.pop_front();
    return true;
}

void Window::post(int code, int field) {
    post(Event{code, field});
}

void Window::post(Event event) {
    if (open_) {
        push(std::move(event));
    }
}

void Window::pressKey(int key) {
    Event e;
    e.code = KeyStroke;
    e.key = key;
    post(std::move(e));
}

bool Window::accept() {
    if (haveEvent_ && event_.code == event::CloseWindow && !cycled_ && open_) {
        closeNow();
    }
    haveEvent_ = false;
    cycled_ = false;
    while (open_) {
        Event next;
        if (pop(next)) {
            if (next.code == KeyStroke) {
                processKey(next.key);
                continue;
            }
            if (next.field != 0 && controls_.count(next.field) == 0) {
                continue;  // the control went away after the event was queued
            }
            event_ = std::move(next);
            haveEvent_ = true;
            return true;
        }
        apply(screen()->nextEvent(*this));
    }
    return false;
}

void Window::waitForPosted(int milliseconds) {
    std::unique_lock lock(queueMutex_);
    bool arrived = queueReady_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                        [this] { return !queue_.empty(); });
    if (!arrived) {
        throw UnscriptedWait("Window \"" + title_ + "\" waited " + std::to_string(milliseconds) +
                             " ms for an event from elsewhere and none came.\n" + describe());
    }
}

std::string Window::refusal(int feq, std::string_view why) const {
    return "Window \"" + title_ + "\": " + useName(feq) + " " + std::string(why) + ".\n" +
           describe();
}

int Window::checkTarget(int feq, std::string_view action) const {
    if (controls_.count(feq) == 0) {
        throw InputRefused(refusal(feq, "does not exist"));
    }
    if (!visible(feq)) {
        throw InputRefused(
            refusal(feq, std::string("is hidden and cannot be ") + std::string(action)));
    }
    if (!enabled(feq)) {
        throw InputRefused(
            refusal(feq, std::string("is disabled and cannot be ") + std::string(action)));
    }
    return feq;
}

void Window::apply(const Input& input) {
    switch (input.kind) {
        case Input::Kind::Type: {
            Control& c = control(checkTarget(input.field, "typed into"));
            if (!takesText(c.kind) || c.readOnly) {
                throw InputRefused(refusal(input.field, "does not take typed text"));
            }
            if (focus_ != input.field) {
                focusOn(input.field);
            }
            c.value = input.text;
            push({event::Accepted, input.field});
            break;
        }
        case Input::Kind::Press:
            pressControl(checkTarget(input.field, "pressed"));
            break;
        case Input::Kind::Select:
            if (!focusable(checkTarget(input.field, "selected"))) {
                throw InputRefused(refusal(input.field, "cannot take the focus"));
            }
            focusOn(input.field);
            break;
        case Input::Kind::Choose:
            chooseRow(checkTarget(input.field, "chosen from"), input, true);
            break;
        case Input::Kind::Click:
            if (isList(control(checkTarget(input.field, "clicked")).kind)) {
                chooseRow(input.field, input, false);
                if (alerted(input.field, key::MouseLeft)) {
                    push({event::AlertKey, input.field, key::MouseLeft});
                }
            } else {
                pressControl(input.field);
            }
            break;
        case Input::Kind::DoubleClick: {
            checkTarget(input.field, "double-clicked");
            if (isList(control(input.field).kind)) {
                chooseRow(input.field, input, false);
            }
            if (alerted(input.field, key::MouseLeft2)) {
                push({event::AlertKey, input.field, key::MouseLeft2});
            } else {
                push({event::Accepted, input.field});
            }
            break;
        }
        case Input::Kind::Drag: {
            const Control& source = control(checkTarget(input.field, "dragged"));
            Control& target = control(checkTarget(input.target, "dropped on"));
            std::string id;
            for (const auto& drag : source.dragIds) {
                if (std::find(target.dropIds.begin(), target.dropIds.end(), drag) !=
                    target.dropIds.end()) {
                    id = drag;
                    break;
                }
            }
            if (id.empty()) {
                throw InputRefused(refusal(input.target, "takes no drop from " + source.use));
            }
            if (input.row != 0 || !input.text.empty()) {
                target.current = rowOf(target, input);
            }
            Event drag{event::Drag, input.field};
            drag.dragId = id;
            Event drop{event::Drop, input.target};
            drop.dragId = id;
            push(std::move(drag));
            push(std::move(drop));
            break;
        }
        case Input::Kind::Key:
            processKey(input.key);
            break;
        case Input::Kind::Tick:
            push({event::Timer, 0});
            break;
        case Input::Kind::Close:
            push({event::CloseWindow, 0});
            break;
        case Input::Kind::Wait:
            waitForPosted(input.milliseconds);
            break;
    }
}

void Window::pressControl(int feq) {
    Control& c = control(feq);
    switch (c.kind) {
        case Kind::Button:
            push({event::Accepted, feq});
            break;
        case Kind::Check:
            c.value = (c.value == c.trueValue) ? c.falseValue : c.trueValue;
            push({event::Accepted, feq});
            break;
        case Kind::Radio: {
            auto parent = controls_.find(c.parent);
            if (parent == controls_.end() || parent->second.kind != Kind::Option) {
                push({event::Accepted, feq});
                break;
            }
            std::string value = c.radioValue;
            if (value.empty()) {  // radios without values count from 1 within their option
                int n = 0;
                for (const auto& [number, other] : controls_) {
                    if (other.parent == c.parent && other.kind == Kind::Radio) {
                        ++n;
                        if (number == feq) {
                            break;
                        }
                    }
                }
                value = std::to_string(n);
            }
            parent->second.value = value;
            push({event::Accepted, c.parent});
            break;
        }
        case Kind::Tab: {
            auto sheet = controls_.find(c.parent);
            if (sheet == controls_.end() || sheet->second.kind != Kind::Sheet) {
                throw InputRefused(refusal(feq, "is a tab outside a sheet"));
            }
            int n = 0;
            for (const auto& [number, other] : controls_) {
                if (other.parent == c.parent && other.kind == Kind::Tab) {
                    ++n;
                    if (number == feq) {
                        break;
                    }
                }
            }
            sheet->second.value = std::to_string(n);
            push({event::NewSelection, c.parent});
            break;
        }
        default:
            throw InputRefused(
                refusal(feq, std::string("is a ") + kindName(c.kind) + " and cannot be pressed"));
    }
}

int Window::rowOf(const Control& c, const Input& input) const {
    if (input.row != 0) {
        if (input.row < 1 || input.row > static_cast<int>(c.rows.size())) {
            throw InputRefused(refusal(c.feq, "has no row " + std::to_string(input.row) + " (" +
                                                  std::to_string(c.rows.size()) + " rows)"));
        }
        return input.row;
    }
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        if (!c.rows[i].empty() && c.rows[i][0].text == input.text) {
            return static_cast<int>(i) + 1;
        }
    }
    throw InputRefused(refusal(c.feq, "has no row \"" + input.text + "\""));
}

void Window::chooseRow(int feq, const Input& input, bool accepted) {
    Control& c = control(feq);
    if (!isList(c.kind)) {
        throw InputRefused(refusal(feq, std::string("is a ") + kindName(c.kind) + ", not a list"));
    }
    int row = rowOf(c, input);
    if (focus_ != feq && focusable(feq)) {
        focusOn(feq);
    }
    c.current = row;
    if (c.kind != Kind::List && !c.rows[row - 1].empty()) {
        c.value = c.rows[row - 1][0].text;
    }
    push({event::NewSelection, feq});
    if (accepted && c.kind != Kind::List) {
        push({event::Accepted, feq});
    }
}

void Window::processKey(int key) {
    if (alerted(focus_, key)) {
        push({event::AlertKey, focus_, key});
        return;
    }
    for (const auto& [number, c] : controls_) {
        if (c.kind == Kind::Button && c.keyCode == key && visible(number) && enabled(number)) {
            push({event::Accepted, number});
            return;
        }
    }
    Control* focused = focus_ != 0 && controls_.count(focus_) ? &control(focus_) : nullptr;
    Kind kind = focused != nullptr ? focused->kind : Kind::String;
    switch (key) {
        case key::Tab:
            moveFocus(+1);
            break;
        case key::ShiftTab:
            moveFocus(-1);
            break;
        case key::Enter:
        case key::ShiftEnter:
            if (kind == Kind::Text || kind == Kind::Rtf) {
                focused->value += "\n";
            } else if (int button = defaultButton();
                       button != 0 && enabled(button) && visible(button)) {
                push({event::Accepted, button});
            }
            break;
        case key::Esc:
            push({event::CloseWindow, 0});
            break;
        case key::Space:
            if (kind == Kind::Check || kind == Kind::Button || kind == Kind::Radio) {
                pressControl(focus_);
            }
            break;
        case key::Up:
        case key::Down:
            if (isList(kind) && !focused->rows.empty()) {
                int step = key == key::Down ? 1 : -1;
                int row =
                    std::clamp(focused->current + step, 1, static_cast<int>(focused->rows.size()));
                if (row != focused->current) {
                    Input choice;
                    choice.row = row;
                    chooseRow(focus_, choice, false);
                }
            }
            break;
        default:
            break;
    }
}

void Window::moveFocus(int direction) {
    std::vector<int> order = fields();
    if (order.empty()) {
        return;
    }
    auto at = std::find(order.begin(), order.end(), focus_);
    int start = at == order.end() ? (direction > 0 ? -1 : 0) : static_cast<int>(at - order.begin());
    int n = static_cast<int>(order.size());
    for (int step = 1; step <= n; ++step) {
        int index = ((start + direction * step) % n + n) % n;
        if (focusable(order[index])) {
            if (order[index] != focus_) {
                focusOn(order[index]);
            }
            return;
        }
    }
}

std::string Window::describe() const {
    std::ostringstream out;
    out << "Window \"" << title_ << "\"";
    if (!name_.empty()) {
        out << " (" << name_ << ")";
    }
    out << (timer_ > 0 ? ", timer " + std::to_string(timer_) : std::string()) << ", controls:";
    for (const auto& [number, c] : controls_) {
        out << "\n  " << number << " " << (c.use.empty() ? "-" : c.use) << " " << kindName(c.kind);
        if (!c.text.empty()) {
            out << " \"" << c.text << "\"";
        }
        if (!c.value.empty()) {
            out << " = \"" << c.value << "\"";
        }
        if (!c.rows.empty()) {
            out << " rows " << c.rows.size() << " current " << c.current;
            if (c.current >= 1 && c.current <= static_cast<int>(c.rows.size()) &&
                !c.rows[c.current - 1].empty()) {
                out << " \"" << c.rows[c.current - 1][0].text << "\"";
            }
        }
        if (!visible(number)) {
            out << " [hidden]";
        } else if (!enabled(number)) {
            out << " [disabled]";
        }
        if (number == focus_) {
            out << " [focus]";
        }
        if (c.isDefault) {
            out << " [default]";
        }
    }
    return out.str();
}

bool postToThread(int thread, Event event) {
    std::lock_guard lock(registry().mutex);
    auto it = registry().stacks.find(thread);
    if (it == registry().stacks.end() || it->second.empty()) {
        return false;
    }
    it->second.back()->push(std::move(event));
    return true;
}

bool notify(int code, int thread, long parameter) {
    Event e;
    e.code = event::Notify;
    e.notifyCode = code;
    e.notifyThread = currentThread();
    e.notifyParameter = parameter;
    return postToThread(thread, std::move(e));
}

Window* topWindow() {
    std::lock_guard lock(registry().mutex);
    auto it = registry().stacks.find(currentThread());
    if (it == registry().stacks.end() || it->second.empty()) {
        return nullptr;
    }
    return it->second.back();
}

}  // namespace qv::win
