#include "platform/temba/file_manager.h"

#include <cctype>
#include <map>
#include <memory>
#include <mutex>

namespace qv::temba {

namespace {

struct Registry {
    std::mutex mutex;
    // Access objects never move once made: callers keep references to them.
    std::map<std::string, std::unique_ptr<FileManager>> objects;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

std::string upperCase(std::string_view name) {
    std::string upper(name);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

}  // namespace

FileManager& accessObject(std::string_view table) {
    Registry& r = registry();
    std::string key = upperCase(table);
    std::lock_guard lock(r.mutex);
    auto& slot = r.objects[key];
    if (!slot)
        slot = std::make_unique<FileManager>(key);
    return *slot;
}

std::vector<std::string> accessObjectNames() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> names;
    names.reserve(r.objects.size());
    for (const auto& entry : r.objects)
        names.push_back(entry.first);
    return names;
}

}  // namespace qv::temba
