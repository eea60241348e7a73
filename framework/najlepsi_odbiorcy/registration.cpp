// The model room's registration: its report procedure with the dispatchers.

#include "framework/dispatch/report_registry.h"
#include "framework/najlepsi_odbiorcy/najlepsi_odbiorcy_rap.h"

namespace qv::framework {

void registerNajlepsiOdbiorcy() {
    registerReportProcedure("NajlepsiOdbiorcy_Rap", ReportPreviewFlag(NAJLEPSIODBIORCY_RAP));
}

}  // namespace qv::framework
