#pragma once
// EnterNavigationClass: moves the focus between the fields of a window with Enter and the arrow
// keys, as on a paper form. Enter goes to the next control (a multi-line text keeps Enter as a
// line break), Down and Right to the next, Up and Left to the previous.
//
// A window owns one object beside its window manager: Init after the window has opened alerts
// the keys on each control by its kind, and TakeEvent sees every event of the window; when it
// answers 1 it has used the event and the window's own handling of it ends.

#include <cstdint>
#include <vector>

#include "platform/runtime/windows/window.h"

namespace qv::framework {

class EnterNavigationClass {
  public:
    // An explicit jump: Tab on `control` goes to `next`.
    struct NextTabStop {
        int control = 0;
        int next = 0;
    };

    EnterNavigationClass() = default;
    virtual ~EnterNavigationClass() = default;
    EnterNavigationClass(const EnterNavigationClass&) = delete;
    EnterNavigationClass& operator=(const EnterNavigationClass&) = delete;

    // Alerts the navigation keys on every control of the window, from the first to the last,
    // except the excluded ones. With keepListArrows 1 a list keeps Left and Right for itself.
    virtual void Init(win::Window& window, std::uint8_t keepListArrows);
    // 1 when the current event was a navigation key of a control and the focus was moved.
    virtual std::uint8_t TakeEvent();

    // Puts a key into the window's input. Shift+Tab goes round the run time's key alerts, as
    // the keyboard itself would give it, so that it always reaches the previous control.
    void PressKey(int key);

    std::vector<int> EXCLUDEDCONTROL;
    std::vector<NextTabStop> NEXTTABSTOPCONTROLQ;
    std::uint8_t INITED = 0;

  private:
    bool exists(int control) const;
    bool excluded(int control) const;
    const NextTabStop* jumpOf(int control) const;
    void alertControl(const win::Control& control, bool keepListArrows);
    void focusPrevious();

    win::Window* window_ = nullptr;
};

}  // namespace qv::framework
