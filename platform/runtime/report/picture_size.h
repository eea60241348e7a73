#pragma once
// The natural size of a picture file in pixels, read from its header: PNG, JPEG, BMP, GIF.

#include <cstdint>
#include <optional>
#include <string>

namespace qv::report {

struct PictureSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Pixels a picture file declares; nullopt when the file is missing, unreadable or of
// another kind.
std::optional<PictureSize> pictureSize(const std::string& file);

// Pictures print at their natural size at this resolution (pixels per inch).
inline constexpr int kPictureDpi = 96;

}  // namespace qv::report
