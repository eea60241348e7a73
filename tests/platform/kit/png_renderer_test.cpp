#include "platform/kit/png_renderer.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/kit/fonts.h"
#include "tests/platform/kit/kit_test_util.h"

namespace qv::kit {
namespace {

using testing::ScratchDir;
using testing::text;

// A decoded PNG, read back with cairo's own PNG reader.
class Picture {
  public:
    explicit Picture(const std::filesystem::path& file)
        : surface_(cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy) {}
    bool ok() const { return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface_.get()); }
    int height() const { return cairo_image_surface_get_height(surface_.get()); }
    // The pixel as 0xRRGGBB.
    std::uint32_t at(int x, int y) const {
        auto* data = cairo_image_surface_get_data(surface_.get());
        int stride = cairo_image_surface_get_stride(surface_.get());
        return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF;
    }
    // Number of pixels darker than light grey inside a rectangle of pixels.
    int dark(int x0, int y0, int x1, int y1) const {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                std::uint32_t p = at(x, y);
                if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 160) {
                    ++count;
                }
            }
        }
        return count;
    }

  private:
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface_;
};

Picture render(const report::Page& page, double dpi, const ScratchDir& dir) {
    auto file = dir / "page.png";
    writePng(page, file, dpi);
    return Picture(file);
}

report::BoxItem box(report::Rect at, std::int32_t fill, bool rounded = false) {
    report::BoxItem item;
    item.at = at;
    item.fill = fill;
    item.rounded = rounded;
    item.lineWidth = 20;
    return item;
}

TEST(PngRenderer, A4AtAResolutionHasItsPixelSizeAndTheBoxWhereItWasDrawn) {
    ScratchDir dir;
    struct Case {
        double dpi;
        int width;
        int height;
    };
    for (Case c : {Case{96, 794, 1123}, Case{150, 1240, 1754}, Case{300, 2480, 3508}}) {
        report::Page page;
        page.items.push_back(box({1000, 2000, 2000, 1000}, 0x0000FF));  // red fill, black frame
        Picture picture = render(page, c.dpi, dir);
        ASSERT_TRUE(picture.ok());
        EXPECT_EQ(picture.width(), c.width) << c.dpi;
        EXPECT_EQ(picture.height(), c.height) << c.dpi;
        auto px = [&](double thousandths) { return static_cast<int>(thousandths * c.dpi / 1000); };
        EXPECT_EQ(picture.at(px(2000), px(2500)), 0xFF0000u) << "fill is red, not blue";
        EXPECT_EQ(picture.at(px(1000), px(2500)), 0x000000u) << "frame";
        EXPECT_EQ(picture.at(px(500), px(500)), 0xFFFFFFu) << "paper stays white";
        EXPECT_EQ(picture.at(px(3200), px(2500)), 0xFFFFFFu) << "nothing right of the box";
    }
}

TEST(PngRenderer, TextsAlignInsideTheirRectangleAndAreClippedToIt) {
    ScratchDir dir;
    report::Font big;
    big.points = 20;
    report::Page page;
    auto add = [&](std::int32_t y, report::Align align, const char* value) {
        auto item = text(1000, y, 6000, 400, value, big);
        item.align = align;
        page.items.push_back(item);
    };
    add(1000, report::Align::Left, "Łąka");
    add(2000, report::Align::Center, "Łąka");
    add(3000, report::Align::Right, "Łąka");
    // Longer than its rectangle and not wrapped: nothing may print outside x 1000..2000.
    page.items.push_back(text(1000, 4000, 1000, 400, "Bardzo długa nazwa kontrahenta", big));
    Picture p = render(page, 100, dir);  // 1 pixel = 10 thousandths
    int w = static_cast<int>(textWidth("Łąka", big)) / 10;
    ASSERT_GT(w, 20);
    // Left: starts at 100 px; centre: around 400 px; right: ends at 700 px.
    EXPECT_GT(p.dark(100, 100, 100 + w, 140), 0);
    EXPECT_EQ(p.dark(100 + w + 5, 100, 700, 140), 0);
    EXPECT_GT(p.dark(400 - w / 2, 200, 400 + w / 2, 240), 0);
    EXPECT_EQ(p.dark(100, 200, 400 - w / 2 - 5, 240), 0);
    EXPECT_EQ(p.dark(400 + w / 2 + 5, 200, 700, 240), 0);
    EXPECT_GT(p.dark(700 - w, 300, 700, 340), 0);
    EXPECT_EQ(p.dark(100, 300, 700 - w - 5, 340), 0);
    EXPECT_GT(p.dark(100, 400, 200, 440), 0);
    EXPECT_EQ(p.dark(200, 390, 794, 450), 0) << "clipped at the rectangle's right edge";
}

TEST(PngRenderer, WrappedTextFlowsOntoFurtherLinesButStopsAtTheBottom) {
    ScratchDir dir;
    report::Page page;
    auto wrapped =
        text(1000, 1000, 1500, 1000, "Uwagi do dokumentu: towar dostarczono po terminie");
    wrapped.wrap = true;
    page.items.push_back(wrapped);
    auto cut = text(4000, 1000, 1500, 200, "Uwagi do dokumentu: towar dostarczono po terminie");
    cut.wrap = true;  // room for one line only
    page.items.push_back(cut);
    Picture p = render(page, 100, dir);
    double line = lineMetrics(report::Font{}).height / 10;
    int secondTop = 100 + static_cast<int>(line) + 1;
    EXPECT_GT(p.dark(100, secondTop, 250, secondTop + 12), 0) << "second line printed";
    EXPECT_EQ(p.dark(250, 100, 400, 200), 0) << "nothing beyond the width";
    EXPECT_GT(p.dark(400, 100, 550, 118), 0);
    EXPECT_EQ(p.dark(400, 120, 550, 200), 0) << "nothing below a one-line rectangle";
}

TEST(PngRenderer, JustifiedTextFillsItsWrappedLinesButNotAParagraphsLastLine) {
    ScratchDir dir;
    report::Page page;
    auto item = text(1000, 1000, 3000, 2000,
                     "Krótki wiersz\nDługi akapit, który na pewno nie zmieści się w jednym "
                     "wierszu tej kolumny i musi się zawinąć");
    item.wrap = true;
    item.align = report::Align::Justify;
    page.items.push_back(item);
    Picture p = render(page, 100, dir);  // the column is pixels 100..400
    int line = static_cast<int>(lineMetrics(report::Font{}).height / 10);
    auto band = [&](int n, int x0, int x1) {
        return p.dark(x0, 100 + n * line + 2, x1, 100 + (n + 1) * line - 2);
    };
    EXPECT_EQ(band(0, 330, 400), 0) << "a paragraph's last line stays left";
    EXPECT_GT(band(1, 385, 400), 0) << "a wrapped line reaches the right edge";
}

TEST(PngRenderer, RoundedBoxesLeaveTheirCornersAndPicturesFillTheirRectangle) {
    ScratchDir dir;
    // A 2 x 2 blue picture, written with cairo.
    auto logo = dir / "logo.png";
    {
        std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> s(
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2, 2), cairo_surface_destroy);
        cairo_t* cr = cairo_create(s.get());
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
        ASSERT_EQ(cairo_surface_write_to_png(s.get(), logo.c_str()), CAIRO_STATUS_SUCCESS);
    }
    report::Page page;
    page.items.push_back(box({1000, 1000, 2000, 1000}, 0x000000, true));
    page.items.push_back(box({4000, 1000, 2000, 1000}, 0x000000, false));
    report::ImageItem image;
    image.at = {1000, 3000, 3000, 1500};
    image.file = logo.string();
    page.items.push_back(image);
    report::ImageItem missing;
    missing.at = {5000, 3000, 1000, 1000};
    missing.file = (dir / "no-such.png").string();
    page.items.push_back(missing);
    Picture p = render(page, 100, dir);
    EXPECT_EQ(p.at(101, 101), 0xFFFFFFu) << "rounded corner";
    EXPECT_EQ(p.at(401, 101), 0x000000u) << "square corner";
    EXPECT_EQ(p.at(200, 150), 0x000000u) << "rounded box filled";
    EXPECT_EQ(p.at(102, 302), 0x0000FFu);
    EXPECT_EQ(p.at(397, 447), 0x0000FFu);
    EXPECT_EQ(p.at(405, 350), 0xFFFFFFu) << "picture stays in its rectangle";
    EXPECT_EQ(p.at(550, 350), 0xFFFFFFu) << "a missing picture prints nothing";
}

TEST(PngRenderer, ResolutionOutOfRangeIsAnError) {
    EXPECT_THROW(renderPng(report::Page{}, 0), std::runtime_error);
    EXPECT_THROW(renderPng(report::Page{}, 100000), std::runtime_error);
}

}  // namespace
}  // namespace qv::kit
