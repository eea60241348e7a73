#pragma once
// The data library's shared tooltip object XTOOLTIP. There are no tooltips to draw here: the
// object keeps the state the library's calls leave it in, so the host and tests can see what
// was asked of it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/windows/window.h"

namespace qv::temba {

class XTooltipClass {
  public:
    struct State {
        bool initialised = false;
        std::uint8_t type = 0;  // 0 off, 1 or 2 the kind of tooltip
        std::string title;
        std::int32_t flag = 0;
        bool active = false;
        int inits = 0;  // calls of Init and Kill so far
        int kills = 0;
        std::vector<const win::Window*> windows;  // windows registered, in order
    };

    void Init(std::uint8_t type, std::string_view title, std::int32_t flag);
    void Kill();
    void AddWindow(const win::Window& window);
    void RemoveWindow(const win::Window& window);
    void Activate(bool on) { state_.active = on; }
    void SetTooltipType(std::uint8_t type) { state_.type = type; }

    const State& state() const { return state_; }
    // Back to the state of a fresh process (for tests).
    void reset() { state_ = State{}; }

  private:
    State state_;
};

// The one tooltip object of the process.
XTooltipClass& XTOOLTIP();

}  // namespace qv::temba
