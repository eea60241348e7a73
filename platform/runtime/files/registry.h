#pragma once
// A stand-in for the Windows registry: a UTF-8 INI file whose sections are key paths, such as
// "[HKEY_LOCAL_MACHINE\Software\Clients\Mail]", and whose entries are the key's values; the
// entry "@" is the key's default (unnamed) value. Key paths and value names compare without
// regard to case, as in the registry.
//
// Only text values exist here; the registry's numeric and binary kinds are not needed.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/files/config_paths.h"
#include "platform/runtime/files/ini_file.h"

namespace qv::files {

class Registry {
  public:
    // The registry of this process: the file registryPath() names.
    Registry() : Registry(registryPath()) {}
    explicit Registry(std::filesystem::path file);

    const std::filesystem::path& path() const { return file_.path(); }

    // A value of a key; an empty value name means the key's default value. Nothing when the
    // key or the value does not exist.
    std::optional<std::string> readValue(std::string_view keyPath,
                                         std::string_view valueName = {}) const;

    // Sets a value, creating the key when missing.
    void writeValue(std::string_view keyPath, std::string_view valueName, std::string_view value);

  private:
    IniFile file_;
};

// The registry key whose default value names the default mail program.
inline constexpr std::string_view kMailClientsKey = "HKEY_LOCAL_MACHINE\\Software\\Clients\\Mail";

// The name of the default mail program (e.g. "Microsoft Outlook"); empty when none is set.
std::string defaultMailClient(const Registry& registry);

}  // namespace qv::files
