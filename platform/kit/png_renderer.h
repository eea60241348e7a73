#pragma once
// One page as a PNG picture at a chosen resolution, white background.

#include <filesystem>
#include <string>

#include "platform/runtime/report/page.h"

namespace qv::kit {

inline constexpr double kDefaultPictureDpi = 150;

struct PixelSize {
    int width = 0;
    int height = 0;
};

// Size in pixels of a page drawn at a resolution (each side rounded to the nearest pixel).
PixelSize pixelSize(const report::Page& page, double dpi);

// The PNG file's bytes of a page. Throws std::runtime_error on a failure (resolution out
// of range, drawing error).
std::string renderPng(const report::Page& page, double dpi = kDefaultPictureDpi);

// Writes a page as a PNG file. Throws std::runtime_error when the file cannot be written.
void writePng(const report::Page& page, const std::filesystem::path& file,
              double dpi = kDefaultPictureDpi);

}  // namespace qv::kit
