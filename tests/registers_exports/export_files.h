#pragma once
// What the export tests, unit and host alike, look at in the files an export writes: the names
// left in a folder, and the independent Python readers run as a separate program.

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/host/run_program.h"

namespace qv::testing {

// The names of the files and folders in a folder, sorted.
inline std::vector<std::string> fileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// python3 with the arguments (the script first, no shell), run in the folder work.
inline ProgramResult runPython(const std::vector<std::string>& arguments,
                               const std::filesystem::path& work) {
    std::vector<std::string> words = {"/usr/bin/python3"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return runProgram(std::move(words), work);
}

// A file's lines as a reader's --read lists them: "name<TAB>value" a field, "--" after each
// line.
using PolaLinii = std::map<std::string, std::string>;
inline std::vector<PolaLinii> liniePliku(const std::string& listing) {
    std::vector<PolaLinii> lines(1);
    std::size_t at = 0;
    while (at < listing.size()) {
        const std::size_t end = std::min(listing.find('\n', at), listing.size());
        const std::string line = listing.substr(at, end - at);
        at = end + 1;
        if (line == "--") {
            lines.emplace_back();
        } else if (const auto tab = line.find('\t'); tab != std::string::npos) {
            lines.back()[line.substr(0, tab)] = line.substr(tab + 1);
        }
    }
    lines.pop_back();
    return lines;
}

}  // namespace qv::testing
