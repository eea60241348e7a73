#pragma once
// Output files numbered in their folder: "wydruk-0001.pdf", "podglad-0002.txt", …

#include <filesystem>
#include <string_view>

namespace qv::kit {

// The folder's file `stem` + four-digit number + `extension` with the first number not in use.
std::filesystem::path firstFreeFile(const std::filesystem::path& folder, std::string_view stem,
                                    std::string_view extension);

}  // namespace qv::kit
