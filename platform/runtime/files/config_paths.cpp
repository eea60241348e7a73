#include "platform/runtime/files/config_paths.h"

#include <cstdlib>
#include <mutex>

namespace qv::files {
namespace {

// The overrides a process set; read and written under one lock, as any thread may ask.
struct Overrides {
    std::mutex mutex;
    std::filesystem::path winIni;
    std::filesystem::path registry;
};

Overrides& overrides() {
    static Overrides instance;
    return instance;
}

std::filesystem::path overriddenOr(std::filesystem::path Overrides::*member,
                                   const char* defaultName) {
    Overrides& o = overrides();
    {
        std::lock_guard lock(o.mutex);
        if (!(o.*member).empty()) {
            return o.*member;
        }
    }
    return configDir() / defaultName;
}

void setOverride(std::filesystem::path Overrides::*member, std::filesystem::path path) {
    Overrides& o = overrides();
    std::lock_guard lock(o.mutex);
    o.*member = std::move(path);
}

}  // namespace

std::filesystem::path configDir() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && *xdg == '/') {
        return std::filesystem::path(xdg) / "quorvane";
    }
    const char* home = std::getenv("HOME");
    std::filesystem::path base = home != nullptr && *home != '\0' ? home : ".";
    return base / ".config" / "quorvane";
}

std::filesystem::path winIniPath() {
    return overriddenOr(&Overrides::winIni, "win.ini");
}

std::filesystem::path registryPath() {
    return overriddenOr(&Overrides::registry, "registry.ini");
}

void setWinIniPath(std::filesystem::path path) {
    setOverride(&Overrides::winIni, std::move(path));
}

void setRegistryPath(std::filesystem::path path) {
    setOverride(&Overrides::registry, std::move(path));
}

}  // namespace qv::files
