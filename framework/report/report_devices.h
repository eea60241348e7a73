#pragma once
// Where the pages of a report run go: the previewer that shows them, the printer that prints
// them. The host (or a test) puts its devices in place before it calls a report; a report
// run reads them from here, as the original read the run time's printer and preview window.

#include <string>

#include "platform/kit/previewer.h"
#include "platform/kit/printer.h"

namespace qv::framework {

struct ReportDevices {
    kit::Previewer* previewer = nullptr;
    kit::Printer* printer = nullptr;
    std::string printerName;  // empty: the printer's default destination
};

// The devices in place for this process.
const ReportDevices& reportDevices();

// Puts devices in place for as long as it lives, then restores the earlier ones.
class ScopedReportDevices {
  public:
    explicit ScopedReportDevices(ReportDevices devices);
    ~ScopedReportDevices();
    ScopedReportDevices(const ScopedReportDevices&) = delete;
    ScopedReportDevices& operator=(const ScopedReportDevices&) = delete;

  private:
    ReportDevices previous_;
};

}  // namespace qv::framework
