#pragma once
// Helpers of the page output tests: scratch folders, files and outside checkers (poppler).

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/os.h"
#include "platform/runtime/report/page.h"

namespace qv::kit::testing {

// A fresh folder under the system temp folder, removed with its contents at the end.
class ScratchDir {
  public:
    ScratchDir() {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() /
                ("qv-kit-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a program with an argument vector, its output into a file; returns the exit code.
inline int runTool(const std::vector<std::string>& args, const std::filesystem::path& output) {
    try {
        return os::SystemOs().startProgram({args, true, output.string()});
    } catch (const std::exception&) {
        return -1;
    }
}

// The text of a PDF as pdftotext reads it (layout kept), "" when it cannot be read.
inline std::string pdfText(const std::filesystem::path& pdf) {
    auto out = std::filesystem::path(pdf).concat(".txt");
    if (runTool({"pdftotext", "-layout", pdf.string(), "-"}, out) != 0) {
        return "";
    }
    return readFile(out);
}

// The text of one page (from 1) of a PDF as pdftotext reads it (layout kept), "" when it
// cannot be read.
inline std::string pdfPageText(const std::filesystem::path& pdf, int page) {
    const std::string number = std::to_string(page);
    auto out = std::filesystem::path(pdf).concat("." + number + ".txt");
    if (runTool({"pdftotext", "-layout", "-f", number, "-l", number, pdf.string(), "-"}, out) !=
        0) {
        return "";
    }
    return readFile(out);
}

// One page (from 1) of a PDF drawn by pdftoppm as `png` (at 60 dpi), for a person to look
// at when a test of that page fails; returns the picture's path, or a note when it could not
// be drawn.
inline std::string pdfPagePicture(const std::filesystem::path& pdf, int page,
                                  const std::filesystem::path& png) {
    const std::string number = std::to_string(page);
    auto stem = std::filesystem::path(png).replace_extension();
    if (runTool({"pdftoppm", "-png", "-singlefile", "-r", "60", "-f", number, "-l", number,
                 pdf.string(), stem.string()},
                std::filesystem::path(png).concat(".log")) != 0) {
        return "(pdftoppm could not draw page " + number + " of " + pdf.string() + ")";
    }
    return stem.concat(".png").string();
}

// A tool's standard output for a file (pdfinfo, pdffonts).
inline std::string toolOutput(const std::string& tool, const std::filesystem::path& file) {
    auto out = std::filesystem::path(file).concat("." + tool);
    if (runTool({tool, file.string()}, out) != 0) {
        return "";
    }
    return readFile(out);
}

inline report::TextItem text(std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height, std::string_view value,
                             const report::Font& font = {}) {
    report::TextItem item;
    item.at = {x, y, width, height};
    item.text.assign(value.data(), value.size());
    item.font = font;
    return item;
}

}  // namespace qv::kit::testing
