#pragma once
// Run-time changes to a control's look that the order printouts share.

#include <string_view>

#include "platform/runtime/report/report.h"

namespace qv::orders {

// The control in bold (weight 700) or normal weight; a control the report lacks is skipped.
inline void setWeight(report::Report& report, std::string_view control, bool bold) {
    if (report.hasControl(control)) {
        report::Font font = report.control(control).font();
        font.bold = bold;
        report.control(control).setFont(font);
    }
}

}  // namespace qv::orders
