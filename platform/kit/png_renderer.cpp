#include "platform/kit/png_renderer.h"

#include <png.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "platform/kit/painter.h"

namespace qv::kit {
namespace {

// Largest side of a picture in pixels; beyond it a page would need gigabytes.
constexpr double kMaxSide = 20000;

detail::SurfacePtr drawPage(const report::Page& page, double dpi, detail::ImageCache& images) {
    PixelSize size = pixelSize(page, dpi);
    if (!(dpi > 0) || size.width <= 0 || size.height <= 0 || size.width > kMaxSide ||
        size.height > kMaxSide) {
        throw std::runtime_error("page picture size out of range at " + std::to_string(dpi) +
                                 " dpi");
    }
    detail::SurfacePtr surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height));
    detail::ContextPtr context(cairo_create(surface.get()));
    cairo_set_source_rgb(context.get(), 1, 1, 1);
    cairo_paint(context.get());
    cairo_scale(context.get(), dpi / 1000.0, dpi / 1000.0);
    detail::paintPage(context.get(), page, images);
    cairo_surface_flush(surface.get());
    return surface;
}

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), length);
}

void flushNothing(png_structp) {}

// True when every pixel of an RGB24 picture is a shade of grey.
bool allGrey(const unsigned char* data, int width, int height, int stride) {
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = row[x];
            std::uint32_t blue = pixel & 0xFF;
            if (((pixel >> 8) & 0xFF) != blue || ((pixel >> 16) & 0xFF) != blue) {
                return false;
            }
        }
    }
    return true;
}

// Rows of the picture as PNG wants them: grey bytes, or red, green and blue bytes.
std::vector<unsigned char> pngRows(const unsigned char* data, int width, int height, int stride,
                                   bool grey) {
    int channels = grey ? 1 : 3;
    std::vector<unsigned char> rows(static_cast<std::size_t>(width) * height * channels);
    unsigned char* out = rows.data();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = row[x];
            if (grey) {
                *out++ = static_cast<unsigned char>(pixel & 0xFF);
            } else {
                *out++ = static_cast<unsigned char>((pixel >> 16) & 0xFF);
                *out++ = static_cast<unsigned char>((pixel >> 8) & 0xFF);
                *out++ = static_cast<unsigned char>(pixel & 0xFF);
            }
        }
    }
    return rows;
}

// Encodes prepared rows; only plain data lives in this function, since libpng reports
// errors by jumping out of its calls. Returns false on an error.
bool encodeRows(std::string* bytes, unsigned char** rowPointers, int width, int height, bool grey) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, bytes, appendBytes, flushNothing);
    // Fast settings: page pictures are mostly white paper, which compresses well anyway.
    png_set_compression_level(png, 3);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    png_write_image(png, rowPointers);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// A picture as PNG bytes: 8-bit grey when the page has no colour (a third of the size),
// otherwise 8-bit RGB.
std::string encodePng(cairo_surface_t* surface) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    bool grey = allGrey(data, width, height, stride);
    std::vector<unsigned char> rows = pngRows(data, width, height, stride, grey);
    std::vector<unsigned char*> pointers(static_cast<std::size_t>(height));
    std::size_t rowBytes = static_cast<std::size_t>(width) * (grey ? 1 : 3);
    for (int y = 0; y < height; ++y) {
        pointers[static_cast<std::size_t>(y)] = rows.data() + rowBytes * y;
    }
    std::string bytes;
    if (!encodeRows(&bytes, pointers.data(), width, height, grey)) {
        throw std::runtime_error("cannot encode PNG");
    }
    return bytes;
}

}  // namespace

PixelSize pixelSize(const report::Page& page, double dpi) {
    return PixelSize{static_cast<int>(std::lround(page.width * dpi / 1000.0)),
                     static_cast<int>(std::lround(page.height * dpi / 1000.0))};
}

namespace detail {

std::string pngOfPage(const report::Page& page, double dpi, ImageCache& images) {
    SurfacePtr surface = drawPage(page, dpi, images);
    return encodePng(surface.get());
}

}  // namespace detail

std::string renderPng(const report::Page& page, double dpi) {
    detail::ImageCache images;
    return detail::pngOfPage(page, dpi, images);
}

void writePng(const report::Page& page, const std::filesystem::path& file, double dpi) {
    std::string bytes = renderPng(page, dpi);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write PNG " + file.string());
    }
}

}  // namespace qv::kit
