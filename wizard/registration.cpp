// The wizard's registration: its server functions with the database bridge and the runner of
// saved wizard reports with the dispatchers.

#include "framework/dispatch/report_registry.h"
#include "wizard/runner.h"
#include "wizard/server_functions.h"

namespace qv::wizard {

void registerWizard() {
    registerWizardServerFunctions();
    framework::registerWizardReportRunner(WYKONAJRAPORTKREATORA);
}

}  // namespace qv::wizard
