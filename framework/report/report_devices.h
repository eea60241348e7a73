#pragma once
// Where the pages of a report run go: the previewer that shows them, the printer that prints
// them and, for the reports with the Outlook route, the hand-over of the pages to the mail
// program. The host (or a test) puts its devices in place before it calls a report; a report
// run reads them from here, as the original read the run time's printer and preview window.

#include <functional>
#include <string>

#include "platform/kit/previewer.h"
#include "platform/kit/printer.h"
#include "platform/runtime/report/page_queue.h"

namespace qv::framework {

struct ReportDevices {
    kit::Previewer* previewer = nullptr;
    kit::Printer* printer = nullptr;
    std::string printerName;  // empty: the printer's default destination
    // Hands the pages to the mail program's new message (the Outlook route of a report).
    std::function<void(const report::PageQueue& pages)> outlook;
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
