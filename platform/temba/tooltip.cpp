#include "platform/temba/tooltip.h"

#include <algorithm>

namespace qv::temba {

void XTooltipClass::Init(std::uint8_t type, std::string_view title, std::int32_t flag) {
    state_.initialised = true;
    state_.type = type;
    state_.title = std::string(title);
    state_.flag = flag;
    state_.active = type != 0;
    ++state_.inits;
}

void XTooltipClass::Kill() {
    state_.initialised = false;
    state_.active = false;
    state_.windows.clear();
    ++state_.kills;
}

void XTooltipClass::AddWindow(const win::Window& window) {
    if (std::find(state_.windows.begin(), state_.windows.end(), &window) == state_.windows.end())
        state_.windows.push_back(&window);
}

void XTooltipClass::RemoveWindow(const win::Window& window) {
    std::erase(state_.windows, &window);
}

XTooltipClass& XTOOLTIP() {
    static XTooltipClass tooltip;
    return tooltip;
}

}  // namespace qv::temba
