#pragma once
// The exports run from the host on the demo database: the host fixture's work folder, demo
// database, script files and sqlite3 figures, the demo's month of these exports, and the Python
// readers run in the work folder.

#include <string>
#include <vector>

#include "tests/registers_exports/export_files.h"
#include "tests/support/host_report_fixture.h"

namespace qv::testing {

// 1 and 31 March 2025, the demo's month of these exports, as the system's day numbers.
inline constexpr const char* kMarzec2025 = " between 81878 and 81908";

class ExportHostFixture : public HostReportFixture {
  protected:
    static ProgramResult python(const std::vector<std::string>& arguments) {
        return runPython(arguments, work_);
    }
};

}  // namespace qv::testing
