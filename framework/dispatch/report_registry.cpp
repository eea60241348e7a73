#include "framework/dispatch/report_registry.h"

#include <map>
#include <mutex>
#include <stdexcept>

#include "framework/dispatch/dispatch_tables.h"

namespace qv::framework {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, ReportCall, std::less<>> procedures;
    WizardReportRunner wizard;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

// The argument order every table gives a procedure name.
std::map<std::string, std::size_t, std::less<>> expectedOrders() {
    std::map<std::string, std::size_t, std::less<>> orders;
    for (auto routes :
         {detail::qdRoutes(), detail::qfRoutes(), detail::qzRoutes(), detail::vrRoutes()}) {
        for (const detail::Route& route : routes) {
            orders.emplace(std::string(route.procedure), detail::callIndex(route.arguments));
        }
    }
    orders.emplace(std::string(detail::kSheetWithoutPrices),
                   detail::callIndex(detail::Arguments::PreviewDocument));
    return orders;
}

const std::map<std::string, std::size_t, std::less<>>& expected() {
    static const auto orders = expectedOrders();
    return orders;
}

}  // namespace

void registerReportProcedure(std::string_view name, ReportCall call) {
    auto found = expected().find(name);
    if (found == expected().end()) {
        throw std::invalid_argument("no dispatch table calls a report procedure named " +
                                    std::string(name));
    }
    if (found->second != call.index()) {
        throw std::invalid_argument("report procedure " + std::string(name) +
                                    " is registered with another argument order than the "
                                    "dispatch tables call it with");
    }
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.procedures.insert_or_assign(std::string(name), std::move(call));
}

std::optional<ReportCall> findReportProcedure(std::string_view name) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto found = r.procedures.find(name);
    if (found == r.procedures.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::vector<std::pair<std::string, std::size_t>> knownReportProcedures() {
    return {expected().begin(), expected().end()};
}

void registerWizardReportRunner(WizardReportRunner runner) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.wizard = std::move(runner);
}

WizardReportRunner wizardReportRunner() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.wizard;
}

void clearReportRegistry() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.procedures.clear();
    r.wizard = nullptr;
}

}  // namespace qv::framework
