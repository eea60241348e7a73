// Pictures inside pages: every supported file kind prints the right way up in its
// rectangle; files of other kinds or damaged ones print nothing and stop nothing.

#include <cairo.h>
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "platform/kit/png_renderer.h"
#include "tests/platform/kit/kit_test_util.h"

namespace qv::kit {
namespace {

using testing::ScratchDir;

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;

void putLittle(std::string& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// A BMP of `width` x 2 pixels, top row red, bottom row blue.
std::string bmp(int bits, bool topDown, bool bitfields = false) {
    const int width = 3;
    std::string pixels;
    std::size_t stride = (static_cast<std::size_t>(bits) * width + 31) / 32 * 4;
    auto row = [&](std::uint32_t rgb, unsigned index) {
        std::string line;
        if (bits == 8) {
            for (int x = 0; x < width; ++x) {
                line += static_cast<char>(index);
            }
        } else if (bits == 24) {
            for (int x = 0; x < width; ++x) {
                putLittle(line, rgb, 3);
            }
        } else {  // 32
            for (int x = 0; x < width; ++x) {
                putLittle(line, rgb, 4);
            }
        }
        line.resize(stride, '\0');
        return line;
    };
    std::string top = row(kRed, 1);
    std::string bottom = row(kBlue, 2);
    pixels = topDown ? top + bottom : bottom + top;
    std::string palette;
    if (bits == 8) {
        putLittle(palette, 0xFFFFFF, 4);
        putLittle(palette, kRed, 4);
        putLittle(palette, kBlue, 4);
    }
    std::string masks;
    if (bitfields) {
        putLittle(masks, 0x00FF0000, 4);
        putLittle(masks, 0x0000FF00, 4);
        putLittle(masks, 0x000000FF, 4);
    }
    std::uint32_t offset = static_cast<std::uint32_t>(14 + 40 + masks.size() + palette.size());
    std::string out = "BM";
    putLittle(out, offset + static_cast<std::uint32_t>(pixels.size()), 4);
    putLittle(out, 0, 4);
    putLittle(out, offset, 4);
    putLittle(out, 40, 4);
    putLittle(out, width, 4);
    putLittle(out, static_cast<std::uint32_t>(topDown ? -2 : 2), 4);
    putLittle(out, 1, 2);
    putLittle(out, static_cast<std::uint32_t>(bits), 2);
    putLittle(out, bitfields ? 3 : 0, 4);
    putLittle(out, static_cast<std::uint32_t>(pixels.size()), 4);
    putLittle(out, 2835, 4);
    putLittle(out, 2835, 4);
    putLittle(out, bits == 8 ? 3 : 0, 4);
    putLittle(out, 0, 4);
    return out + masks + palette + pixels;
}

// A 16 x 16 JPEG, top half red, bottom half blue, written with libjpeg.
std::string jpeg() {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = 16;
    info.image_height = 16;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    unsigned char line[16 * 3];
    while (info.next_scanline < 16) {
        bool top = info.next_scanline < 8;
        for (int x = 0; x < 16; ++x) {
            line[x * 3] = top ? 255 : 0;
            line[x * 3 + 1] = 0;
            line[x * 3 + 2] = top ? 0 : 255;
        }
        JSAMPROW row = line;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::string out(reinterpret_cast<char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

std::string png() {
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> s(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 2), cairo_surface_destroy);
    cairo_t* cr = cairo_create(s.get());
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, 4, 1);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 0, 1, 4, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::string out;
    cairo_surface_write_to_png_stream(
        s.get(),
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    return out;
}

std::uint32_t pixel(cairo_surface_t* s, int x, int y) {
    auto* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF;
}

bool near(std::uint32_t a, std::uint32_t b) {
    for (int shift : {0, 8, 16}) {
        int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d < -24 || d > 24) {
            return false;
        }
    }
    return true;
}

TEST(Pictures, EveryKindPrintsTheRightWayUpInItsRectangle) {
    ScratchDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        bool prints;
    };
    std::string good = png();
    std::vector<Case> cases{
        {"logo.png", good, true},
        {"logo.jpg", jpeg(), true},
        {"bottom-up-24.bmp", bmp(24, false), true},
        {"top-down-24.bmp", bmp(24, true), true},
        {"palette-8.bmp", bmp(8, false), true},
        {"bitfields-32.bmp", bmp(32, true, true), true},
        // Named like a PNG but a JPEG inside: the content decides.
        {"misnamed.png", jpeg(), true},
        {"logo.gif", "GIF89a\x01\x00\x01\x00\x00\x00\x00;", false},
        {"cut.png", good.substr(0, good.size() / 2), false},
        {"cut.bmp", bmp(24, false).substr(0, 60), false},
        {"cut.jpg", jpeg().substr(0, 100), false},
        {"empty.bmp", "", false},
    };
    for (const auto& c : cases) {
        auto file = dir / c.name;
        std::ofstream(file, std::ios::binary) << c.bytes;
        report::Page page;
        report::ImageItem image;
        image.at = {1000, 1000, 2000, 2000};
        image.file = file.string();
        page.items.push_back(image);
        // A text after the picture must print whatever became of the picture.
        page.items.push_back(testing::text(1000, 4000, 2000, 200, "Dalej"));
        auto out = dir / "page.png";
        writePng(page, out, 100);
        std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> s(
            cairo_image_surface_create_from_png(out.c_str()), cairo_surface_destroy);
        ASSERT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS);
        if (c.prints) {
            EXPECT_TRUE(near(pixel(s.get(), 200, 140), kRed)) << c.name << " top";
            EXPECT_TRUE(near(pixel(s.get(), 200, 260), kBlue)) << c.name << " bottom";
        } else {
            EXPECT_EQ(pixel(s.get(), 200, 140), 0xFFFFFFu) << c.name;
            EXPECT_EQ(pixel(s.get(), 200, 260), 0xFFFFFFu) << c.name;
        }
        bool textPrinted = false;
        for (int x = 100; x < 300 && !textPrinted; ++x) {
            for (int y = 400; y < 420 && !textPrinted; ++y) {
                textPrinted = pixel(s.get(), x, y) != 0xFFFFFFu;
            }
        }
        EXPECT_TRUE(textPrinted) << c.name;
    }
}

}  // namespace
}  // namespace qv::kit
