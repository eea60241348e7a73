/*
 * Numbers the radios of option groups by their place among the window's fields and wraps a text as
 * a one-cell list row.
 */
#include "framework/option_window_parts.h"

namespace qv::framework::option_window {

void numberRadios(win::Window& window) {
    for (int feq : window.fields()) {
        const win::Control& option = window.control(feq);
        if (option.kind != Kind::Option) {
            continue;
        }
        // Restarts for each option, so reordering a group's radios changes the values they stand
        // for.
        int value = 0;
        for (int other : window.fields()) {
            win::Control& radio = window.control(other);
            if (radio.kind == Kind::Radio && radio.parent == feq) {
                radio.radioValue = std::to_string(value++);
            }
        }
    }
}

win::Row lineRow(std::string_view text) {
    return {win::Cell(std::string(text))};
}

}  // namespace qv::framework::option_window
