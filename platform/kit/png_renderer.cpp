#include "platform/kit/png_renderer.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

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

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

PixelSize pixelSize(const report::Page& page, double dpi) {
    return PixelSize{static_cast<int>(std::lround(page.width * dpi / 1000.0)),
                     static_cast<int>(std::lround(page.height * dpi / 1000.0))};
}

namespace detail {

std::string pngOfPage(const report::Page& page, double dpi, ImageCache& images) {
    SurfacePtr surface = drawPage(page, dpi, images);
    std::string bytes;
    cairo_status_t status = cairo_surface_write_to_png_stream(surface.get(), appendBytes, &bytes);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(std::string("cannot encode PNG: ") +
                                 cairo_status_to_string(status));
    }
    return bytes;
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
