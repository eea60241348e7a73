#include "framework/report/report_devices.h"

#include <utility>

namespace qv::framework {
namespace {

ReportDevices& devices() {
    static ReportDevices current;
    return current;
}

}  // namespace

const ReportDevices& reportDevices() {
    return devices();
}

ScopedReportDevices::ScopedReportDevices(ReportDevices next)
    : previous_(std::exchange(devices(), std::move(next))) {}

ScopedReportDevices::~ScopedReportDevices() {
    devices() = std::move(previous_);
}

}  // namespace qv::framework
