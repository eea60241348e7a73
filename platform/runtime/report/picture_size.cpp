#include "platform/runtime/report/picture_size.h"

#include <fstream>
#include <string_view>

namespace qv::report {

namespace {

std::uint32_t bigEndian(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int k = 0; k < bytes; ++k) {
        v = (v << 8) | static_cast<unsigned char>(b[at + k]);
    }
    return v;
}

std::uint32_t littleEndian(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k) {
        v = (v << 8) | static_cast<unsigned char>(b[at + k]);
    }
    return v;
}

std::optional<PictureSize> sized(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0 || width > 1'000'000 || height > 1'000'000) {
        return std::nullopt;
    }
    return PictureSize{static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
}

// Walks the JPEG segments to the frame header, which holds the size.
std::optional<PictureSize> jpegSize(std::ifstream& in) {
    in.seekg(2);
    char head[4];
    while (in.read(head, 4)) {
        const std::string_view h(head, 4);
        if (static_cast<unsigned char>(head[0]) != 0xFF) {
            return std::nullopt;
        }
        const unsigned marker = static_cast<unsigned char>(head[1]);
        const std::uint32_t length = bigEndian(h, 2, 2);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            char size[5];
            if (!in.read(size, 5)) {
                return std::nullopt;
            }
            const std::string_view s(size, 5);
            return sized(bigEndian(s, 3, 2), bigEndian(s, 1, 2));
        }
        if (length < 2) {
            return std::nullopt;
        }
        in.seekg(length - 2, std::ios::cur);
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> pictureSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    char buffer[26] = {};
    if (!in.read(buffer, sizeof buffer) && in.gcount() < 10) {
        return std::nullopt;
    }
    const std::string_view b(buffer, static_cast<std::size_t>(in.gcount()));
    if (b.size() >= 24 && b.substr(0, 8) == "\x89PNG\r\n\x1a\n" && b.substr(12, 4) == "IHDR") {
        return sized(bigEndian(b, 16, 4), bigEndian(b, 20, 4));
    }
    if (b.substr(0, 4) == "GIF8") {
        return sized(littleEndian(b, 6, 2), littleEndian(b, 8, 2));
    }
    if (b.size() >= 26 && b.substr(0, 2) == "BM") {
        const auto height = static_cast<std::int32_t>(littleEndian(b, 22, 4));
        return sized(static_cast<std::int32_t>(littleEndian(b, 18, 4)),
                     height < 0 ? -static_cast<std::int64_t>(height) : height);
    }
    if (b.substr(0, 2) == "\xFF\xD8") {
        in.clear();
        return jpegSize(in);
    }
    return std::nullopt;
}

}  // namespace qv::report
