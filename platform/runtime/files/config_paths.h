#pragma once
// Where the stand-ins for Windows' own settings live: WIN.INI and the registry file.
// By default both are in the user's configuration folder, $XDG_CONFIG_HOME/quorvane/
// (~/.config/quorvane/ when XDG_CONFIG_HOME is unset). A process (the host, a test) may point
// either somewhere else.

#include <filesystem>

namespace qv::files {

// $XDG_CONFIG_HOME/quorvane, or $HOME/.config/quorvane; "./.config/quorvane" when neither
// variable is set.
std::filesystem::path configDir();

// The WIN.INI stand-in: the override when set, else configDir()/win.ini.
std::filesystem::path winIniPath();

// The registry stand-in: the override when set, else configDir()/registry.ini.
std::filesystem::path registryPath();

// Per-process overrides; an empty path returns to the default.
void setWinIniPath(std::filesystem::path path);
void setRegistryPath(std::filesystem::path path);

}  // namespace qv::files
