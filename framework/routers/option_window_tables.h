#pragma once
// Which option window edits a variant of which report: one table per report family, by report
// id, as the family's router looks it up. The tables name the windows; the windows themselves
// are found by name in the option-window registry, so a subsystem's windows become reachable
// when that subsystem registers them.

#include <optional>
#include <string_view>
#include <vector>

namespace qv::framework {

// The four families of the built-in reports, by id range: 1-100 QD, 101-200 QF, 201-300 QZ,
// 301-400 VR (both ends inclusive).
enum class ReportFamily { QD, QF, QZ, VR };

// The family of a report id; nothing for an id outside 1-400.
std::optional<ReportFamily> familyOf(double reportId);

// An option window as the tables name it. A window taken "by value" receives the variant id as
// a value: a new variant it saves does not hand its id back to the caller.
struct OptionWindowName {
    std::string_view name;
    bool byValue = false;
};

// The window the family's router opens for a report id (the first entry of its table with that
// id); nothing when the table has no window for it.
std::optional<OptionWindowName> optionWindowFor(ReportFamily family, double reportId);

// The window of that name in any table (names compare exactly); nothing for a name no table
// gives.
std::optional<OptionWindowName> knownOptionWindow(std::string_view name);

// Every window the tables name, each once, in the order of the tables.
std::vector<OptionWindowName> allOptionWindows();

}  // namespace qv::framework
