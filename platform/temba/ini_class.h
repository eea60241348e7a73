#pragma once
// The data library's INI manager: one INI file in which every window keeps its position and
// other settings in a section named after its procedure. Init opens it on a file, Kill ends it.
// Before Init (and after Kill) it has no file: fetching gives the defaults and storing keeps
// nothing, so a window simply opens at its designed place.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/files/ini_manager.h"
#include "platform/runtime/windows/window.h"

namespace qv::temba {

class INIClass {
  public:
    void Init(const std::filesystem::path& file);
    void Kill();
    bool initialised() const { return manager_.has_value(); }
    // The file in use; empty when not initialised.
    std::filesystem::path file() const;

    std::string Fetch(std::string_view procedure, std::string_view key,
                      std::string_view defaultValue = {}) const;
    // False when there is no file to keep the value in.
    bool Update(std::string_view procedure, std::string_view key, std::string_view value);

    // The window's position and size kept under the procedure name; the window keeps its own
    // when none is kept. True when one was applied.
    bool Fetch(std::string_view procedure, win::Window& window) const;
    // Keeps the window's position and size under the procedure name.
    bool Update(std::string_view procedure, const win::Window& window);

  private:
    std::optional<files::IniManager> manager_;
};

}  // namespace qv::temba
