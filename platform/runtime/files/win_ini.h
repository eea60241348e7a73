#pragma once
// WIN.INI, Windows' own profile file, which the application also uses for a few settings of
// its own (sections "Crystal" and "Ostrevin"). Here it is an ordinary CP1250 INI file at the
// path winIniPath() names.

#include "platform/runtime/files/config_paths.h"
#include "platform/runtime/files/ini_file.h"

namespace qv::files {

inline IniFile winIni() {
    return IniFile(winIniPath(), TextEncoding::Cp1250);
}

}  // namespace qv::files
