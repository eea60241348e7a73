#include "platform/kit/painter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/kit/canvas.h"
#include "platform/kit/font_faces.h"
#include "platform/kit/fonts.h"
#include "platform/kit/picture_loader.h"

namespace qv::kit::detail {
namespace {

using report::Align;
using report::BoxItem;
using report::ImageItem;
using report::LineItem;
using report::TextItem;

// A pen width of zero prints the thinnest visible line: half a point.
constexpr double kThinLine = 1000.0 / 144.0;
// Corner radius of rounded boxes, at most this much and never more than a quarter side.
constexpr double kCornerRadius = 125.0;
// Pictures without a size print at their natural size at this resolution.
constexpr double kNaturalDpi = 96.0;

// Sets a Windows colour (0x00BBGGRR). System colours (high bit set) print as black, except
// the window background and button face, which are the light colours they name.
void setColour(Canvas& canvas, std::int32_t colour) {
    auto value = static_cast<std::uint32_t>(colour);
    if (value & 0x80000000u) {
        std::uint32_t index = value & 0xFFu;
        value = index == 5 ? 0xFFFFFFu : index == 15 ? 0xF0F0F0u : 0;
    }
    canvas.setColour((value & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0,
                     ((value >> 16) & 0xFF) / 255.0);
}

double penWidth(std::int32_t width) {
    return width > 0 ? width : kThinLine;
}

void boxPath(Canvas& canvas, double x, double y, double w, double h, bool rounded) {
    double radius = rounded ? std::min(kCornerRadius, std::min(w, h) / 4) : 0;
    if (radius <= 0) {
        canvas.rectangle(x, y, w, h);
        return;
    }
    constexpr double kQuarter = 1.5707963267948966;
    canvas.arc(x + w - radius, y + radius, radius, -kQuarter, 0);
    canvas.arc(x + w - radius, y + h - radius, radius, 0, kQuarter);
    canvas.arc(x + radius, y + h - radius, radius, kQuarter, 2 * kQuarter);
    canvas.arc(x + radius, y + radius, radius, 2 * kQuarter, 3 * kQuarter);
    canvas.closePath();
}

void drawLine(Canvas& canvas, const LineItem& line) {
    if (line.colour == report::kNoColour) {
        return;
    }
    setColour(canvas, line.colour);
    canvas.setLineWidth(penWidth(line.width));
    canvas.moveTo(line.x1, line.y1);
    canvas.lineTo(line.x2, line.y2);
    canvas.stroke();
}

// An ellipse inside the rectangle, as a polygon fine enough not to show its corners.
void ellipsePath(Canvas& canvas, double x, double y, double w, double h) {
    constexpr int kSegments = 96;
    constexpr double kTurn = 6.283185307179586;
    const double cx = x + w / 2;
    const double cy = y + h / 2;
    canvas.moveTo(cx + w / 2, cy);
    for (int i = 1; i < kSegments; ++i) {
        const double angle = kTurn * i / kSegments;
        canvas.lineTo(cx + w / 2 * std::cos(angle), cy + h / 2 * std::sin(angle));
    }
    canvas.closePath();
}

void drawEllipse(Canvas& canvas, const BoxItem& box) {
    const auto& at = box.at;
    if (box.fill != report::kNoColour) {
        setColour(canvas, box.fill);
        ellipsePath(canvas, at.x, at.y, at.width, at.height);
        canvas.fill();
    }
    if (box.colour != report::kNoColour) {
        const double pen = penWidth(box.lineWidth);
        setColour(canvas, box.colour);
        canvas.setLineWidth(pen);
        ellipsePath(canvas, at.x + pen / 2, at.y + pen / 2, at.width - pen, at.height - pen);
        canvas.stroke();
    }
}

void drawBox(Canvas& canvas, const BoxItem& box) {
    const auto& at = box.at;
    if (box.ellipse) {
        drawEllipse(canvas, box);
        return;
    }
    if (box.fill != report::kNoColour) {
        setColour(canvas, box.fill);
        boxPath(canvas, at.x, at.y, at.width, at.height, box.rounded);
        canvas.fill();
    }
    if (box.colour != report::kNoColour) {
        // The border lies inside the box, as the report kit draws it.
        double pen = penWidth(box.lineWidth);
        double inset = std::min({pen / 2, at.width / 2.0, at.height / 2.0});
        setColour(canvas, box.colour);
        canvas.setLineWidth(pen);
        boxPath(canvas, at.x + inset, at.y + inset, at.width - 2 * inset, at.height - 2 * inset,
                box.rounded);
        canvas.stroke();
    }
}

void drawImage(Canvas& canvas, const ImageItem& image) {
    Picture picture = canvas.picture(image.file);
    if (picture.handle == nullptr || picture.width <= 0 || picture.height <= 0) {
        return;
    }
    double natural = 1000.0 / kNaturalDpi;
    double width = image.at.width > 0 ? image.at.width : picture.width * natural;
    double height = image.at.height > 0 ? image.at.height : picture.height * natural;
    canvas.drawPicture(picture, image.at.x, image.at.y, width, height);
}

// Starting x of a line of the given width inside the text's rectangle.
double lineStart(const TextItem& text, double lineWidth) {
    double room = text.at.width - lineWidth;
    switch (text.align) {
        case Align::Center:
            return text.at.x + room / 2;
        case Align::Right:
            return text.at.x + room;
        default:
            return text.at.x;
    }
}

// A justified line: the words spread so that the line fills the width.
void showJustified(Canvas& canvas, const std::string& line, const report::Font& font, double x,
                   double y, double width) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t space = line.find(' ', start);
        if (space == std::string::npos) {
            space = line.size();
        }
        if (space > start) {
            words.push_back(line.substr(start, space - start));
        }
        start = space + 1;
    }
    double used = 0;
    for (const auto& word : words) {
        used += textWidth(word, font);
    }
    double gap = words.size() > 1 ? (width - used) / static_cast<double>(words.size() - 1) : 0;
    for (const auto& word : words) {
        canvas.showText(x, y, word);
        x += textWidth(word, font) + gap;
    }
}

void decorate(Canvas& canvas, const report::Font& font, double x, double baseline, double width) {
    double size = fontUnits(font);
    canvas.setLineWidth(size * 0.06);
    if (font.underline) {
        canvas.moveTo(x, baseline + size * 0.12);
        canvas.lineTo(x + width, baseline + size * 0.12);
        canvas.stroke();
    }
    if (font.strikeout) {
        canvas.moveTo(x, baseline - size * 0.27);
        canvas.lineTo(x + width, baseline - size * 0.27);
        canvas.stroke();
    }
}

// True when a text is printable ASCII only: it prints as it is, on one line.
bool plainAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x80;
    });
}

// True when every line lies inside the text's rectangle, so that no clip is needed (a clip
// per text would make a PDF much larger and slower for no change in what prints).
bool fitsInside(const TextItem& text, const std::vector<double>& widths, const LineMetrics& metrics,
                double bottom) {
    if (text.at.y + static_cast<double>(widths.size()) * metrics.height > bottom) {
        return false;
    }
    for (double width : widths) {
        if (width > text.at.width) {
            return false;
        }
    }
    return true;
}

// A text turned a quarter left: one line along the rectangle's height, read upwards, its
// glyphs' tops towards the rectangle's left edge; the alignment places it along the height.
void drawUpwards(Canvas& canvas, const TextItem& text) {
    const auto& at = text.at;
    std::string line = text.text;
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    std::replace(line.begin(), line.end(), '\n', ' ');
    const double width = textWidth(line, text.font);
    const double room = at.height - width;
    double start = at.y + at.height;
    if (text.align == Align::Center) {
        start -= room / 2;
    } else if (text.align == Align::Right) {
        start -= room;
    }
    canvas.setFont(text.font);
    setColour(canvas, text.font.colour == report::kNoColour ? report::kBlack : text.font.colour);
    canvas.showTextUpwards(at.x + lineMetrics(text.font).ascent, start, line);
}

void drawText(Canvas& canvas, const report::Page& page, const TextItem& text) {
    const auto& at = text.at;
    if (text.background != report::kNoColour && at.width > 0 && at.height > 0) {
        setColour(canvas, text.background);
        canvas.rectangle(at.x, at.y, at.width, at.height);
        canvas.fill();
    }
    if (text.text.empty()) {
        return;
    }
    if (text.rotation == 90) {
        drawUpwards(canvas, text);
        return;
    }
    // Lines as printed, and which of them end a paragraph (those are never justified).
    std::vector<std::string> lines;
    std::vector<bool> paragraphEnds;
    if (!text.wrap && plainAscii(text.text)) {
        // Most texts of a report: one line that needs no cleaning or breaking.
        lines.push_back(text.text);
        paragraphEnds.push_back(true);
    } else {
        for (const auto& paragraph : layoutLines(text.text, text.font, at.width, false)) {
            for (auto& line : layoutLines(paragraph, text.font, at.width, text.wrap)) {
                lines.push_back(std::move(line));
                paragraphEnds.push_back(false);
            }
            paragraphEnds.back() = true;
        }
    }
    std::vector<double> widths;
    widths.reserve(lines.size());
    for (const auto& line : lines) {
        widths.push_back(textWidth(line, text.font));
    }
    LineMetrics metrics = lineMetrics(text.font);
    double bottom = at.height > 0 ? at.y + at.height : page.height;
    // Texts print only inside their rectangle; a rectangle without a size does not clip.
    bool clip = at.width > 0 ? !fitsInside(text, widths, metrics, bottom)
                             : at.y + static_cast<double>(lines.size()) * metrics.height > bottom;
    if (clip) {
        double clipLeft = at.width > 0 ? at.x : 0;
        double clipWidth = at.width > 0 ? at.width : page.width;
        canvas.clipTo(clipLeft, at.y, clipWidth, bottom - at.y);
    }
    canvas.setFont(text.font);
    setColour(canvas, text.font.colour == report::kNoColour ? report::kBlack : text.font.colour);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        double top = at.y + static_cast<double>(i) * metrics.height;
        if (top >= bottom) {
            break;
        }
        const std::string& line = lines[i];
        double baseline = top + metrics.ascent;
        double width = widths[i];
        bool justify = text.align == Align::Justify && text.wrap && !paragraphEnds[i];
        double x = justify ? at.x : lineStart(text, width);
        if (justify) {
            showJustified(canvas, line, text.font, x, baseline, at.width);
            width = at.width;
        } else {
            canvas.showText(x, baseline, line);
        }
        decorate(canvas, text.font, x, baseline, width);
    }
    if (clip) {
        canvas.endClip();
    }
}

// Draws a page's items in order.
void paintItems(Canvas& canvas, const report::Page& page) {
    for (const auto& item : page.items) {
        paintItem(canvas, page, item);
    }
}

// A cairo context as a canvas; pictures come from an output's cache.
class CairoCanvas final : public Canvas {
  public:
    CairoCanvas(cairo_t* context, ImageCache& images) : context_(context), images_(images) {}

    void setColour(double red, double green, double blue) override {
        cairo_set_source_rgb(context_, red, green, blue);
    }
    void setLineWidth(double width) override { cairo_set_line_width(context_, width); }
    void moveTo(double x, double y) override { cairo_move_to(context_, x, y); }
    void lineTo(double x, double y) override { cairo_line_to(context_, x, y); }
    void rectangle(double x, double y, double width, double height) override {
        cairo_rectangle(context_, x, y, width, height);
    }
    void arc(double cx, double cy, double radius, double from, double to) override {
        if (!cairo_has_current_point(context_)) {
            cairo_new_sub_path(context_);
        }
        cairo_arc(context_, cx, cy, radius, from, to);
    }
    void closePath() override { cairo_close_path(context_); }
    void stroke() override { cairo_stroke(context_); }
    void fill() override { cairo_fill(context_); }
    void clipTo(double x, double y, double width, double height) override {
        cairo_save(context_);
        cairo_rectangle(context_, x, y, width, height);
        cairo_clip(context_);
    }
    void endClip() override { cairo_restore(context_); }
    void setFont(const report::Font& font) override {
        cairo_set_font_face(context_, fontFace(font));
        cairo_set_font_size(context_, fontUnits(font));
    }
    void showText(double x, double y, std::string_view text) override {
        cairo_move_to(context_, x, y);
        const std::string line(text);
        cairo_show_text(context_, line.c_str());
    }
    void showTextUpwards(double x, double y, std::string_view text) override {
        cairo_save(context_);
        cairo_translate(context_, x, y);
        cairo_rotate(context_, -1.5707963267948966);
        cairo_move_to(context_, 0, 0);
        const std::string line(text);
        cairo_show_text(context_, line.c_str());
        cairo_restore(context_);
    }
    Picture picture(const std::string& file) override {
        cairo_surface_t* surface = images_.get(file);
        if (surface == nullptr) {
            return {};
        }
        return {cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
                surface};
    }
    void drawPicture(const Picture& picture, double x, double y, double width,
                     double height) override {
        auto* surface = static_cast<cairo_surface_t*>(const_cast<void*>(picture.handle));
        cairo_save(context_);
        cairo_rectangle(context_, x, y, width, height);
        cairo_clip(context_);
        cairo_translate(context_, x, y);
        cairo_scale(context_, width / picture.width, height / picture.height);
        cairo_set_source_surface(context_, surface, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(context_), CAIRO_FILTER_GOOD);
        // Edge pixels repeat outwards, so that a scaled picture's border does not fade to white.
        cairo_pattern_set_extend(cairo_get_source(context_), CAIRO_EXTEND_PAD);
        cairo_paint(context_);
        cairo_restore(context_);
    }

  private:
    cairo_t* context_;
    ImageCache& images_;
};

}  // namespace

void paintItem(Canvas& canvas, const report::Page& page, const report::PageItem& item) {
    if (const auto* text = std::get_if<TextItem>(&item)) {
        drawText(canvas, page, *text);
    } else if (const auto* line = std::get_if<LineItem>(&item)) {
        drawLine(canvas, *line);
    } else if (const auto* box = std::get_if<BoxItem>(&item)) {
        drawBox(canvas, *box);
    } else if (const auto* image = std::get_if<ImageItem>(&item)) {
        drawImage(canvas, *image);
    }
}

cairo_surface_t* ImageCache::get(const std::string& file) {
    auto found = images_.find(file);
    if (found != images_.end()) {
        return found->second.get();
    }
    if (images_.size() >= kMaxEntries) {
        images_.clear();
    }
    SurfacePtr picture(loadPicture(file));
    return images_.emplace(file, std::move(picture)).first->second.get();
}

void paintPage(Canvas& canvas, const report::Page& page) {
    paintItems(canvas, page);
}

void paintPage(cairo_t* context, const report::Page& page, ImageCache& images) {
    cairo_set_line_cap(context, CAIRO_LINE_CAP_BUTT);
    cairo_set_font_options(context, pageFontOptions());
    CairoCanvas canvas(context, images);
    paintItems(canvas, page);
    cairo_status_t status = cairo_status(context);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(std::string("page drawing failed: ") +
                                 cairo_status_to_string(status));
    }
}

}  // namespace qv::kit::detail
