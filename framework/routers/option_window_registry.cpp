#include "framework/routers/option_window_registry.h"

#include <map>
#include <mutex>
#include <stdexcept>

#include "framework/najlepsi_odbiorcy/najlepsi_odbiorcy_war.h"
#include "framework/routers/option_window_tables.h"

namespace qv::framework {

namespace {

class Registry {
  public:
    // The framework's own option windows are there from the start.
    Registry() { windows_.emplace("NajlepsiOdbiorcy_War", &NajlepsiOdbiorcy_War); }

    OptionWindow put(std::string_view name, OptionWindow window) {
        std::lock_guard lock(mutex_);
        auto found = windows_.find(name);
        OptionWindow previous = found == windows_.end() ? OptionWindow{} : found->second;
        if (window) {
            windows_.insert_or_assign(std::string(name), std::move(window));
        } else if (found != windows_.end()) {
            windows_.erase(found);
        }
        return previous;
    }

    OptionWindow get(std::string_view name) const {
        std::lock_guard lock(mutex_);
        auto found = windows_.find(name);
        return found == windows_.end() ? OptionWindow{} : found->second;
    }

  private:
    mutable std::mutex mutex_;
    std::map<std::string, OptionWindow, std::less<>> windows_;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

OptionWindowName tableEntry(std::string_view name) {
    auto known = knownOptionWindow(name);
    if (!known) {
        throw std::invalid_argument("no report opens an option window named \"" +
                                    std::string(name) + "\"");
    }
    return *known;
}

}  // namespace

OptionWindow registerOptionWindow(std::string_view name, OptionWindow window) {
    tableEntry(name);
    return registry().put(name, std::move(window));
}

OptionWindow registerOptionWindowByValue(std::string_view name, OptionWindowByValue window) {
    if (!tableEntry(name).byValue) {
        throw std::invalid_argument("the option window \"" + std::string(name) +
                                    "\" must hand the saved variant id back to its caller");
    }
    if (!window) {
        return registry().put(name, {});
    }
    return registry().put(name, [window = std::move(window)](double reportId, double& variantId,
                                                             std::string_view variantName) {
        return window(reportId, variantId, variantName);
    });
}

bool optionWindowRegistered(std::string_view name) {
    return static_cast<bool>(registry().get(name));
}

std::optional<std::string> openOptionWindow(std::string_view name, double reportId,
                                            double& variantId, std::string_view variantName) {
    OptionWindow window = registry().get(name);
    if (!window) {
        return std::nullopt;
    }
    return window(reportId, variantId, variantName);
}

}  // namespace qv::framework
