#pragma once
// The INI manager of the data library: one INI file in which every window keeps its settings,
// above all its position and size, in a section named after the window's procedure.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/runtime/files/ini_file.h"

namespace qv::files {

class IniManager {
  public:
    explicit IniManager(std::filesystem::path file, TextEncoding encoding = TextEncoding::Cp1250);

    const std::filesystem::path& path() const { return file_.path(); }

    // A setting of a procedure, or the default when it was never stored.
    std::string fetch(std::string_view procedureName, std::string_view key,
                      std::string_view defaultValue) const;
    void update(std::string_view procedureName, std::string_view key, std::string_view value);

    // The window position and size kept for the procedure. When none is kept (or what is kept
    // is incomplete or not numbers, or the size is not positive) returns false and leaves the
    // arguments as they are, so the window keeps its designed place.
    bool fetchWindowPosition(std::string_view procedureName, int& x, int& y, int& w, int& h) const;
    void storeWindowPosition(std::string_view procedureName, int x, int y, int w, int h);

  private:
    IniFile file_;
};

}  // namespace qv::files
