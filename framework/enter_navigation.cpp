#include "framework/enter_navigation.h"

#include <algorithm>

#include "platform/runtime/windows/events.h"

namespace qv::framework {

namespace {

using win::Kind;
namespace key = win::key;

// Alert slots of the navigation keys; the lower slots stay free for the window's own keys.
constexpr int TabSlot = 249;
constexpr int ShiftTabSlot = 250;

// The two keys a multi-line text is given for Enter, so that it receives a line break.
constexpr int LineBreakKey = key::ShiftEnter;  // 269
constexpr int LineBreakKey2 = 272;

struct SlotKey {
    int slot;
    int key;
};

// The keys each kind of control is given, by alert slot.
std::vector<SlotKey> keysOf(Kind kind, bool keepListArrows) {
    switch (kind) {
        case Kind::Entry:
            return {{253, key::Down}, {254, key::Enter}, {255, key::Up}};
        case Kind::Button:
            return {{252, key::Up}, {253, key::Down}, {254, key::Right}, {255, key::Left}};
        case Kind::Check:
            return {{251, key::Enter},
                    {252, key::Up},
                    {253, key::Down},
                    {254, key::Right},
                    {255, key::Left}};
        case Kind::Radio:
            return {{251, key::Enter}};
        case Kind::List:
        case Kind::DropList:
            if (keepListArrows) {
                return {{253, key::Enter}};
            }
            return {{253, key::Enter}, {254, key::Right}, {255, key::Left}};
        case Kind::Combo:
        case Kind::DropCombo:
            return {{255, key::Enter}};
        case Kind::Spin:
        case Kind::Text:
        case Kind::Rtf:
            return {{254, key::Enter}};
        default:
            return {};
    }
}

}  // namespace

void EnterNavigationClass::Init(win::Window& window, std::uint8_t keepListArrows) {
    window_ = &window;
    for (int feq : window.fields()) {
        if (!excluded(feq)) {
            alertControl(window.control(feq), keepListArrows != 0);
        }
    }
    INITED = 1;
}

void EnterNavigationClass::alertControl(const win::Control& control, bool keepListArrows) {
    for (const SlotKey& k : keysOf(control.kind, keepListArrows)) {
        window_->alert(control.feq, k.slot, k.key);
    }
    if (jumpOf(control.feq) != nullptr) {
        window_->alert(control.feq, TabSlot, key::Tab);
        window_->alert(control.feq, ShiftTabSlot, key::ShiftTab);
    }
}

std::uint8_t EnterNavigationClass::TakeEvent() {
    if (INITED != 1 || window_ == nullptr) {
        return 0;
    }
    const win::Event& e = window_->event();
    if (e.field == 0 || e.code != win::event::AlertKey || excluded(e.field) || !exists(e.field)) {
        return 0;
    }
    switch (e.key) {
        case key::Enter: {
            Kind kind = window_->control(e.field).kind;
            if (kind == Kind::Text || kind == Kind::Rtf) {
                PressKey(LineBreakKey);
                PressKey(LineBreakKey2);
            } else {
                PressKey(key::Tab);
            }
            return 1;
        }
        case key::Down:
        case key::Right:
            PressKey(key::Tab);
            return 1;
        case key::Up:
        case key::Left:
            PressKey(key::ShiftTab);
            return 1;
        case key::Tab:
            // Only a control with an explicit jump has Tab alerted.
            if (const NextTabStop* jump = jumpOf(e.field)) {
                window_->select(jump->next);
                return 1;
            }
            return 0;
        case key::ShiftTab:
            if (jumpOf(e.field) != nullptr) {
                PressKey(key::ShiftTab);
                return 1;
            }
            return 0;
        default:
            return 0;
    }
}

void EnterNavigationClass::PressKey(int pressed) {
    if (window_ == nullptr) {
        return;
    }
    if (pressed == key::ShiftTab) {
        focusPrevious();
    } else {
        window_->pressKey(pressed);
    }
}

// Shift+Tab as the keyboard gives it: the focus goes to the nearest earlier control that can
// take it, round to the last one after the first.
void EnterNavigationClass::focusPrevious() {
    std::vector<int> order = window_->fields();
    auto at = std::find(order.begin(), order.end(), window_->focus());
    int n = static_cast<int>(order.size());
    int start = at == order.end() ? 0 : static_cast<int>(at - order.begin());
    int before = window_->focus();
    for (int step = 1; step < n; ++step) {
        int index = ((start - step) % n + n) % n;
        window_->select(order[index]);
        if (window_->focus() != before) {
            return;
        }
    }
}

bool EnterNavigationClass::exists(int control) const {
    std::vector<int> all = window_->fields();
    return std::find(all.begin(), all.end(), control) != all.end();
}

bool EnterNavigationClass::excluded(int control) const {
    return std::find(EXCLUDEDCONTROL.begin(), EXCLUDEDCONTROL.end(), control) !=
           EXCLUDEDCONTROL.end();
}

const EnterNavigationClass::NextTabStop* EnterNavigationClass::jumpOf(int control) const {
    auto it = std::find_if(NEXTTABSTOPCONTROLQ.begin(), NEXTTABSTOPCONTROLQ.end(),
                           [control](const NextTabStop& s) { return s.control == control; });
    return it == NEXTTABSTOPCONTROLQ.end() ? nullptr : &*it;
}

}  // namespace qv::framework
