#include "platform/kit/picture_loader.h"

#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace qv::kit::detail {
namespace {

// Pictures larger than this on a side are refused rather than filling memory.
constexpr int kMaxSide = 20000;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

Surface newSurface(int width, int height, cairo_format_t format) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        return nullptr;
    }
    Surface surface(cairo_image_surface_create(format, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    return surface;
}

// ---- JPEG (libjpeg) ----

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jpegFail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void jpegQuiet(j_common_ptr, int) {}

// Decodes a JPEG into a new surface; only plain data lives here,
// since libjpeg reports errors by jumping out of its calls. Returns false on an error.
bool decodeJpeg(const unsigned char* bytes, unsigned long size, cairo_surface_t** out) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    error.manager.emit_message = jpegQuiet;
    cairo_surface_t* volatile surface = nullptr;
    jpeg_create_decompress(&info);
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        if (surface != nullptr) {
            cairo_surface_destroy(surface);
        }
        return false;
    }
    jpeg_mem_src(&info, bytes, size);
    jpeg_read_header(&info, TRUE);
    // Grey and colour pictures come out as 32-bit BGRX, which is cairo's RGB24 in memory.
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    if (info.output_width == 0 || info.output_height == 0 || info.output_width > kMaxSide ||
        info.output_height > kMaxSide) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(info.output_width),
                                         static_cast<int>(info.output_height));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        jpeg_destroy_decompress(&info);
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = data + static_cast<std::size_t>(info.output_scanline) * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    cairo_surface_mark_dirty(surface);
    *out = surface;
    return true;
}

Surface loadJpeg(const std::string& bytes) {
    cairo_surface_t* surface = nullptr;
    if (!decodeJpeg(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &surface)) {
        return nullptr;
    }
    return Surface(surface);
}

// ---- BMP ----

std::uint32_t little(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// One colour channel out of a packed pixel by its mask, scaled to 0..255.
std::uint32_t channel(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) {
        ++shift;
    }
    std::uint32_t max = mask >> shift;
    return ((pixel & mask) >> shift) * 255u / max;
}

struct BmpHeader {
    std::size_t dataOffset = 0;
    std::size_t headerSize = 0;
    int width = 0;
    int height = 0;  // positive: rows stored bottom up
    int bits = 0;
    std::uint32_t compression = 0;
    std::uint32_t colours = 0;
    std::uint32_t masks[3] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};
};

bool readBmpHeader(const std::string& bytes, BmpHeader& header) {
    if (bytes.size() < 26) {
        return false;
    }
    header.dataOffset = little(bytes, 10, 4);
    header.headerSize = little(bytes, 14, 4);
    if (header.headerSize == 12) {  // the old OS/2 header
        header.width = static_cast<std::int16_t>(little(bytes, 18, 2));
        header.height = static_cast<std::int16_t>(little(bytes, 20, 2));
        header.bits = static_cast<int>(little(bytes, 24, 2));
        return true;
    }
    if (header.headerSize < 40 || bytes.size() < 14 + header.headerSize) {
        return false;
    }
    header.width = static_cast<std::int32_t>(little(bytes, 18, 4));
    header.height = static_cast<std::int32_t>(little(bytes, 22, 4));
    header.bits = static_cast<int>(little(bytes, 28, 2));
    header.compression = little(bytes, 30, 4);
    header.colours = little(bytes, 46, 4);
    if (header.bits == 16) {
        header.masks[0] = 0x7C00u;
        header.masks[1] = 0x03E0u;
        header.masks[2] = 0x001Fu;
    }
    if (header.compression == 3) {  // bit fields: masks after a 40-byte header, or inside
        std::size_t at = 54;
        if (bytes.size() < at + 12) {
            return false;
        }
        for (int i = 0; i < 3; ++i) {
            header.masks[i] = little(bytes, at + 4 * static_cast<std::size_t>(i), 4);
        }
    }
    return true;
}

Surface loadBmp(const std::string& bytes) {
    BmpHeader h;
    if (!readBmpHeader(bytes, h)) {
        return nullptr;
    }
    bool bitsOk =
        h.bits == 1 || h.bits == 4 || h.bits == 8 || h.bits == 16 || h.bits == 24 || h.bits == 32;
    bool compressionOk = h.compression == 0 || (h.compression == 3 && h.bits >= 16);
    int height = h.height < 0 ? -h.height : h.height;
    if (!bitsOk || !compressionOk || h.width <= 0 || height <= 0 || h.width > kMaxSide ||
        height > kMaxSide) {
        return nullptr;
    }
    std::size_t stride = (static_cast<std::size_t>(h.bits) * h.width + 31) / 32 * 4;
    if (h.dataOffset + stride * height > bytes.size()) {
        return nullptr;
    }
    std::vector<std::uint32_t> palette;
    if (h.bits <= 8) {
        std::size_t entry = h.headerSize == 12 ? 3 : 4;
        std::size_t count = h.colours != 0 ? h.colours : (1u << h.bits);
        std::size_t at = 14 + h.headerSize;
        if (count > 256 || at + count * entry > h.dataOffset) {
            return nullptr;
        }
        for (std::size_t i = 0; i < count; ++i) {
            palette.push_back(little(bytes, at + i * entry, 3));
        }
    }
    Surface surface = newSurface(h.width, height, CAIRO_FORMAT_RGB24);
    if (!surface) {
        return nullptr;
    }
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    int outStride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        std::size_t row =
            h.dataOffset + stride * static_cast<std::size_t>(h.height < 0 ? y : height - 1 - y);
        auto* out =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * outStride);
        for (int x = 0; x < h.width; ++x) {
            std::uint32_t pixel = 0;
            if (h.bits <= 8) {
                std::size_t bit = static_cast<std::size_t>(x) * h.bits;
                unsigned byte = static_cast<unsigned char>(bytes[row + bit / 8]);
                unsigned index = (byte >> (8 - h.bits - bit % 8)) & ((1u << h.bits) - 1);
                pixel = index < palette.size() ? palette[index] : 0;
            } else if (h.bits == 24) {
                pixel = little(bytes, row + 3 * static_cast<std::size_t>(x), 3);
            } else {
                std::size_t size = static_cast<std::size_t>(h.bits / 8);
                std::uint32_t packed = little(bytes, row + size * x, static_cast<int>(size));
                pixel = (channel(packed, h.masks[0]) << 16) | (channel(packed, h.masks[1]) << 8) |
                        channel(packed, h.masks[2]);
            }
            out[x] = pixel & 0xFFFFFFu;
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// ---- PNG (cairo) ----

struct ReadState {
    const std::string* bytes;
    std::size_t at;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* state = static_cast<ReadState*>(closure);
    if (state->bytes->size() - state->at < length) {
        return CAIRO_STATUS_READ_ERROR;
    }
    std::copy_n(state->bytes->data() + state->at, length, data);
    state->at += length;
    return CAIRO_STATUS_SUCCESS;
}

Surface loadPng(const std::string& bytes) {
    ReadState state{&bytes, 0};
    Surface surface(cairo_image_surface_create_from_png_stream(readBytes, &state));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    return surface;
}

bool startsWith(const std::string& bytes, std::string_view magic) {
    return bytes.size() >= magic.size() && bytes.compare(0, magic.size(), magic) == 0;
}

}  // namespace

cairo_surface_t* loadPicture(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return nullptr;
    }
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Surface surface;
    if (startsWith(bytes, "\x89PNG")) {
        surface = loadPng(bytes);
    } else if (startsWith(bytes, "\xFF\xD8\xFF")) {
        surface = loadJpeg(bytes);
    } else if (startsWith(bytes, "BM")) {
        surface = loadBmp(bytes);
    }
    return surface.release();
}

}  // namespace qv::kit::detail
