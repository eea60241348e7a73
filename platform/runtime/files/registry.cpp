#include "platform/runtime/files/registry.h"

namespace qv::files {
namespace {

constexpr std::string_view kDefaultValueEntry = "@";

// "HKEY_LOCAL_MACHINE\Software\" and "HKEY_LOCAL_MACHINE\Software" name the same key.
std::string_view keySection(std::string_view keyPath) {
    while (!keyPath.empty() && (keyPath.back() == '\\' || keyPath.back() == ' ')) {
        keyPath.remove_suffix(1);
    }
    return keyPath;
}

std::string_view valueEntry(std::string_view valueName) {
    return valueName.empty() ? kDefaultValueEntry : valueName;
}

}  // namespace

Registry::Registry(std::filesystem::path file) : file_(std::move(file), TextEncoding::Utf8) {}

std::optional<std::string> Registry::readValue(std::string_view keyPath,
                                               std::string_view valueName) const {
    return file_.read(keySection(keyPath), valueEntry(valueName));
}

void Registry::writeValue(std::string_view keyPath, std::string_view valueName,
                          std::string_view value) {
    file_.write(keySection(keyPath), valueEntry(valueName), value);
}

std::string defaultMailClient(const Registry& registry) {
    return registry.readValue(kMailClientsKey).value_or("");
}

}  // namespace qv::files
