#include "platform/kit/pdf_content.h"

#include <libdeflate.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <variant>

#include "platform/kit/picture_loader.h"
#include "platform/runtime/report/page_queue.h"

namespace qv::kit::detail {
namespace {

// PDF user space is in points; pages are in thousandths of an inch.
constexpr double kPointsPerUnit = 72.0 / 1000.0;
// Content streams are small and many: the fastest level packs them well enough (zlib's level 1
// packed 5,000 table pages into 23.8 MB, its level 6 into 20.5 MB at one and a half times the
// time of the whole document).
constexpr int kDeflateLevel = 1;

void appendHex4(std::string& out, unsigned value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += kDigits[(value >> 12) & 0xF];
    out += kDigits[(value >> 8) & 0xF];
    out += kDigits[(value >> 4) & 0xF];
    out += kDigits[value & 0xF];
}

// The code point at text[i] of valid UTF-8, and the index after it.
char32_t nextCharacter(std::string_view text, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    if (lead < 0xE0 && i + 1 < text.size()) {
        char32_t c = ((lead & 0x1Fu) << 6) | (byte(i + 1) & 0x3Fu);
        i += 2;
        return c;
    }
    if (lead < 0xF0 && i + 2 < text.size()) {
        char32_t c = ((lead & 0x0Fu) << 12) | ((byte(i + 1) & 0x3Fu) << 6) | (byte(i + 2) & 0x3Fu);
        i += 3;
        return c;
    }
    if (i + 3 < text.size()) {
        char32_t c = ((lead & 0x07u) << 18) | ((byte(i + 1) & 0x3Fu) << 12) |
                     ((byte(i + 2) & 0x3Fu) << 6) | (byte(i + 3) & 0x3Fu);
        i += 4;
        return c;
    }
    ++i;
    return '?';
}

// Characters of Windows-1252 (Latin-1 and the few others it puts at 0x80 to 0x9F).
bool inWindows1252(char32_t character) {
    if (character < 0x80) {
        return character >= 0x20 && character < 0x7F;
    }
    if (character >= 0xA0 && character <= 0xFF) {
        return true;
    }
    static constexpr char32_t kHigh[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x017D, 0x2018,
                                         0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC,
                                         0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
    return std::find(std::begin(kHigh), std::end(kHigh), character) != std::end(kHigh);
}

// Positions on the grid of 1/256 point cairo kept paths and texts on.
double onGrid(double units) {
    return std::round(units * kPointsPerUnit * 256) / 256;
}

struct Colour {
    double red = 0;
    double green = 0;
    double blue = 0;
    bool operator==(const Colour&) const = default;
};

// What a clip saves and restores along with the PDF graphics state.
struct GraphicsState {
    Colour fill;
    Colour stroke;
    double lineWidth = -1;  // not set yet
};

class PdfCanvas final : public Canvas {
  public:
    PdfCanvas(PdfPageContent& content, PdfPictures& pictures)
        : content_(content), pictures_(pictures) {
        out_.reserve(16384);
    }

    std::string& out() { return out_; }
    void finish() { endText(); }

    void setColour(double red, double green, double blue) override { colour_ = {red, green, blue}; }
    void setLineWidth(double width) override { lineWidth_ = width * kPointsPerUnit; }
    void moveTo(double x, double y) override {
        endText();
        point(x, y, " m\n");
        current_ = true;
    }
    void lineTo(double x, double y) override {
        endText();
        point(x, y, " l\n");
    }
    void rectangle(double x, double y, double width, double height) override {
        endText();
        const double left = onGrid(x);
        const double top = onGrid(y);
        numbers({left, top, onGrid(x + width) - left, onGrid(y + height) - top});
        out_ += "re\n";
        current_ = true;
    }
    void arc(double cx, double cy, double radius, double from, double to) override {
        endText();
        // One cubic Bezier curve per quarter circle at most.
        const double handle = 4.0 / 3.0 * std::tan((to - from) / 4) * radius;
        const double x0 = cx + radius * std::cos(from);
        const double y0 = cy + radius * std::sin(from);
        const double x3 = cx + radius * std::cos(to);
        const double y3 = cy + radius * std::sin(to);
        point(x0, y0, current_ ? " l\n" : " m\n");
        numbers({onGrid(x0 - handle * std::sin(from)), onGrid(y0 + handle * std::cos(from)),
                 onGrid(x3 + handle * std::sin(to)), onGrid(y3 - handle * std::cos(to)), onGrid(x3),
                 onGrid(y3)});
        out_ += "c\n";
        current_ = true;
    }
    void closePath() override {
        endText();
        out_ += "h\n";
    }
    void stroke() override {
        endText();
        useStroke();
        out_ += "S\n";
        current_ = false;
    }
    void fill() override {
        endText();
        useFill();
        out_ += "f\n";
        current_ = false;
    }
    void clipTo(double x, double y, double width, double height) override {
        endText();
        saved_.push_back(state_);
        out_ += "q ";
        const double left = onGrid(x);
        const double top = onGrid(y);
        numbers({left, top, onGrid(x + width) - left, onGrid(y + height) - top});
        out_ += "re W n\n";
        current_ = false;
    }
    void endClip() override {
        endText();
        out_ += "Q\n";
        if (!saved_.empty()) {
            state_ = saved_.back();
            saved_.pop_back();
        }
    }
    void setFont(const report::Font& font) override {
        font_ = &font;
        program_ = &fontProgram(font);
        content_.fonts.emplace(program_->id, program_);
    }
    // Texts in a row with the same font size and colour share one text object, and one
    // that continues a line is placed by its offset in thousandths of an em, rounded (and
    // left out below 3) as cairo did, so that poppler reads the words where it did before.
    void showText(double x, double y, std::string_view text) override {
        if (text.empty() || font_ == nullptr) {
            return;
        }
        const double size = fontUnits(*font_);
        const double sizePoints = font_->points > 0 ? font_->points : 10.0;
        const double left = onGrid(x);
        const double baseline = onGrid(y);
        const bool bold = program_->emboldened;
        if (inText_ && (size != textSize_ || program_->slanted != textSlanted_ || bold ||
                        !(state_.fill == colour_))) {
            endText();
        }
        if (bold) {
            // A regular face printed bold: its outlines stroked as well as filled.
            useFill();
            useStroke(colour_);
            out_ += "q ";
            appendNumber(out_, sizePoints / 24);
            out_ += " w 2 Tr ";
        } else {
            useFill();
        }
        bool place = !inText_;
        if (!inText_) {
            out_ += "BT ";
            inText_ = true;
            textFont_ = -1;
            run_ = -1;
            textSize_ = size;
            textSlanted_ = program_->slanted;
        }
        if (textFont_ != program_->id) {
            out_ += "/F";
            out_ += std::to_string(program_->id);
            out_ += ' ';
            appendNumber(out_, sizePoints);
            out_ += " Tf ";
            textFont_ = program_->id;
        }
        glyphs_.clear();
        for (std::size_t i = 0; i < text.size();) {
            const char32_t character = nextCharacter(text, i);
            glyphs_.push_back({character, glyphOf(*font_, character)});
        }
        // Cairo kept Windows-1252 letters and the others in two fonts; a change between them
        // ended its run of glyphs.
        const auto runOf = [this](char32_t character) {
            return program_->id * 2 + (inWindows1252(character) ? 0 : 1);
        };
        if (runOf(glyphs_.front().first) != run_) {
            runEnd_ = cursor_;
        }
        const double at = (left - lineX_) / sizePoints;  // em from the line
        if (!place &&
            (std::fabs(at - runEnd_) > 10 || std::fabs(baseline - textY_) > 0.001 * sizePoints)) {
            place = true;
        }
        long offset = 0;
        if (place) {
            out_ += upwards_ ? "0 -1 -1 0 " : program_->slanted ? "1 0 0.2 -1 " : "1 0 0 -1 ";
            appendNumber(out_, left, 6);
            out_ += ' ';
            appendNumber(out_, baseline, 6);
            out_ += ' ';
            out_ += "Tm ";
            lineX_ = left;
            textY_ = baseline;
            cursor_ = 0;
            runEnd_ = 0;
        } else {
            offset = std::lround(-1000 * (at - cursor_));
            offset = std::labs(offset) < 3 ? 0 : offset;
            cursor_ -= static_cast<double>(offset) / 1000;
        }
        out_ += offset != 0 ? "[" + std::to_string(offset) + " <" : "<";
        auto& used = content_.glyphs[program_->id];
        auto& seen = seen_[program_->id];
        for (const auto& [character, glyph] : glyphs_) {
            const int run = runOf(character);
            if (run != run_) {
                runEnd_ = cursor_;
                run_ = run;
            }
            appendHex4(out_, glyph.index);
            if (glyph.index >= seen.size()) {
                seen.resize(glyph.index + 1);
            }
            if (!seen[glyph.index]) {
                seen[glyph.index] = true;
                used.try_emplace(glyph.index, UsedGlyph{character, glyph.advance});
            }
            cursor_ += glyph.advance / 1000;
            runEnd_ += glyph.advance / 1000;
        }
        out_ += offset != 0 ? ">] TJ\n" : "> Tj\n";
        if (bold) {
            endText();
            out_ += "Q\n";
        }
    }
    // A text object of its own, its matrix turned a quarter left.
    void showTextUpwards(double x, double y, std::string_view text) override {
        endText();
        upwards_ = true;
        showText(x, y, text);
        endText();
        upwards_ = false;
    }
    Picture picture(const std::string& file) override {
        const PdfImage* image = pictures_.get(file);
        if (image == nullptr) {
            return {};
        }
        return {image->width, image->height, image};
    }
    void drawPicture(const Picture& picture, double x, double y, double width,
                     double height) override {
        endText();
        const auto* image = static_cast<const PdfImage*>(picture.handle);
        content_.images.insert(image);
        out_ += "q ";
        numbers({width * kPointsPerUnit, 0, 0, -height * kPointsPerUnit, onGrid(x),
                 onGrid(y + height)});
        out_ += "cm /Im";
        out_ += std::to_string(image->id);
        out_ += " Do Q\n";
    }

    // A late-text form in the page's own space.
    void drawForm(int number) {
        endText();
        out_ += "/Fm";
        out_ += std::to_string(number);
        out_ += " Do\n";
        content_.forms.insert(number);
    }

  private:
    bool upwards_ = false;
    void endText() {
        if (inText_) {
            out_ += "ET\n";
            inText_ = false;
        }
    }
    void numbers(std::initializer_list<double> values) {
        for (double value : values) {
            appendNumber(out_, value);
            out_ += ' ';
        }
    }
    void point(double x, double y, const char* op) {
        appendNumber(out_, onGrid(x));
        out_ += ' ';
        appendNumber(out_, onGrid(y));
        out_ += op;
    }
    void appendColour(const Colour& colour, const char* op) {
        numbers({colour.red, colour.green, colour.blue});
        out_ += op;
    }
    void useFill() {
        if (!(state_.fill == colour_)) {
            appendColour(colour_, "rg\n");
            state_.fill = colour_;
        }
    }
    void useStroke() {
        useStroke(colour_);
        if (state_.lineWidth != lineWidth_) {
            appendNumber(out_, lineWidth_);
            out_ += " w\n";
            state_.lineWidth = lineWidth_;
        }
    }
    void useStroke(const Colour& colour) {
        if (!(state_.stroke == colour)) {
            appendColour(colour, "RG\n");
            state_.stroke = colour;
        }
    }

    PdfPageContent& content_;
    PdfPictures& pictures_;
    std::string out_;
    GraphicsState state_;
    std::vector<GraphicsState> saved_;
    Colour colour_;
    double lineWidth_ = 2;
    bool current_ = false;
    bool inText_ = false;
    int textFont_ = -1;
    double textSize_ = 0;
    bool textSlanted_ = false;
    // The text line as cairo tracked it: where the line starts (points), where the next glyph
    // starts (em from the line) with the offsets written, and the end of the current run
    // of glyphs without them.
    double lineX_ = 0;
    double textY_ = 0;
    double cursor_ = 0;
    double runEnd_ = 0;
    int run_ = -1;
    std::vector<std::pair<char32_t, Glyph>> glyphs_;
    // Per font program id, the glyphs already in the page's list: a page shows the same few
    // glyphs thousands of times, and the list is a tree.
    std::unordered_map<int, std::vector<bool>> seen_;
    const report::Font* font_ = nullptr;
    const FontProgram* program_ = nullptr;
};

// The samples of a cairo picture as RGB bytes and alpha bytes (empty when all opaque).
void splitSamples(cairo_surface_t* surface, std::string& rgb, std::string& alpha) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const bool hasAlpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    rgb.reserve(static_cast<std::size_t>(width) * height * 3);
    bool opaque = true;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = row[x];
            const unsigned a = hasAlpha ? pixel >> 24 : 255;
            // Cairo keeps colours multiplied by alpha; a PDF image keeps them apart.
            auto channel = [&](int shift) {
                const unsigned value = (pixel >> shift) & 0xFF;
                return static_cast<char>(a == 0 ? 0 : a == 255 ? value : (value * 255 + a / 2) / a);
            };
            rgb += channel(16);
            rgb += channel(8);
            rgb += channel(0);
            alpha += static_cast<char>(a);
            opaque = opaque && a == 255;
        }
    }
    if (opaque) {
        alpha.clear();
    }
}

// The digits to_chars writes for `value` with `decimals` places, written without its slow
// general path when value times 10^decimals is exact in binary and under 10^15 (every position
// on the 1/256 point grid is): rounded half to even, as to_chars rounds an exact tie. Null when
// the product is not exact, and to_chars must do it.
char* fixedDigits(char* buffer, double value, int decimals) {
    static constexpr double kPowers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    if (decimals < 1 || decimals > 8) {
        return nullptr;
    }
    const double scaled = value * kPowers[decimals];
    if (!(std::fabs(scaled) < 1e15) || std::fma(value, kPowers[decimals], -scaled) != 0) {
        return nullptr;
    }
    const double whole = std::nearbyint(scaled);
    long long units = static_cast<long long>(std::fabs(whole));
    char* at = buffer;
    if (std::signbit(value)) {
        *at++ = '-';
    }
    const auto power = static_cast<long long>(kPowers[decimals]);
    at = std::to_chars(at, at + 20, units / power).ptr;
    *at++ = '.';
    units %= power;
    for (int i = decimals - 1; i >= 0; --i) {
        at[i] = static_cast<char>('0' + units % 10);
        units /= 10;
    }
    return at + decimals;
}

}  // namespace

void appendNumber(std::string& out, double value, int decimals) {
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        char buffer[24];
        auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value)).ptr;
        out.append(buffer, end);
        return;
    }
    char buffer[48];
    char* end = fixedDigits(buffer, value, decimals);
    if (end == nullptr) {
        end =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals)
                .ptr;
    }
    while (end > buffer && end[-1] == '0') {
        --end;
    }
    if (end > buffer && end[-1] == '.') {
        --end;
    }
    if (end - buffer == 2 && buffer[0] == '-' && buffer[1] == '0') {
        out += '0';
        return;
    }
    out.append(buffer, end);
}

std::string deflate(const std::string& bytes) {
    // One compressor per thread: the page workers pack their pages side by side.
    struct Compressor {
        libdeflate_compressor* state = libdeflate_alloc_compressor(kDeflateLevel);
        ~Compressor() { libdeflate_free_compressor(state); }
    };
    thread_local Compressor compressor;
    if (compressor.state == nullptr) {
        throw std::runtime_error("cannot compress a PDF stream");
    }
    std::string packed(libdeflate_zlib_compress_bound(compressor.state, bytes.size()), '\0');
    const std::size_t size = libdeflate_zlib_compress(compressor.state, bytes.data(), bytes.size(),
                                                      packed.data(), packed.size());
    if (size == 0) {
        throw std::runtime_error("cannot compress a PDF stream");
    }
    packed.resize(size);
    return packed;
}

const PdfImage* PdfPictures::get(const std::string& file) {
    std::lock_guard lock(mutex_);
    auto found = images_.find(file);
    if (found != images_.end()) {
        return found->second.get();
    }
    std::unique_ptr<PdfImage> image;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        loadPicture(file), &cairo_surface_destroy);
    if (surface != nullptr) {
        image = std::make_unique<PdfImage>();
        image->id = ++next_;
        image->width = cairo_image_surface_get_width(surface.get());
        image->height = cairo_image_surface_get_height(surface.get());
        std::string rgb;
        std::string alpha;
        splitSamples(surface.get(), rgb, alpha);
        image->samples = deflate(rgb);
        if (!alpha.empty()) {
            image->alpha = deflate(alpha);
        }
    }
    return images_.emplace(file, std::move(image)).first->second.get();
}

PdfLateTexts::PdfLateTexts(std::string control) : control_(std::move(control)) {}

bool PdfLateTexts::holds(const report::TextItem& item) const {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    return !control_.empty() && item.control.size() == control_.size() &&
           std::equal(control_.begin(), control_.end(), item.control.begin(),
                      [&](char a, char b) { return upper(a) == upper(b); });
}

int PdfLateTexts::formOf(const report::TextItem& item, const report::Page& page) {
    Form form{item, page.width, page.height};
    form.item.text.clear();
    form.item.background = report::kNoColour;
    const std::string key =
        report::serializePage(report::Page{form.pageWidth, form.pageHeight, {form.item}});
    std::lock_guard lock(mutex_);
    const auto [at, added] = numbers_.try_emplace(key, static_cast<int>(forms_.size()) + 1);
    if (added) {
        forms_.push_back(std::move(form));
    }
    return at->second;
}

std::vector<PdfLateTexts::Form> PdfLateTexts::forms() const {
    std::lock_guard lock(mutex_);
    return forms_;
}

PdfPageContent pdfPageContent(const report::Page& page, PdfPictures& pictures, PdfLateTexts* late) {
    PdfPageContent content;
    content.width = page.width * kPointsPerUnit;
    content.height = page.height * kPointsPerUnit;
    PdfCanvas canvas(content, pictures);
    std::string& out = canvas.out();
    out += "1 0 0 -1 0 ";
    appendNumber(out, content.height);
    out += " cm\n";
    if (late == nullptr) {
        paintPage(canvas, page);
    } else {
        for (const report::PageItem& item : page.items) {
            const auto* text = std::get_if<report::TextItem>(&item);
            if (text == nullptr || !late->holds(*text)) {
                paintItem(canvas, page, item);
                continue;
            }
            report::TextItem background = *text;
            background.text.clear();
            paintItem(canvas, page, background);
            canvas.drawForm(late->formOf(*text, page));
        }
    }
    canvas.finish();
    content.stream = deflate(out);
    return content;
}

PdfPageContent pdfFormContent(const PdfLateTexts::Form& form, std::string_view text,
                              PdfPictures& pictures) {
    report::Page page{form.pageWidth, form.pageHeight, {form.item}};
    std::get<report::TextItem>(page.items.front()).text = text;
    PdfPageContent content;
    content.width = page.width * kPointsPerUnit;
    content.height = page.height * kPointsPerUnit;
    PdfCanvas canvas(content, pictures);
    // The form starts from whatever colours the page had set: black, as a page starts.
    canvas.out() += "0 0 0 rg\n0 0 0 RG\n";
    paintPage(canvas, page);
    canvas.finish();
    content.stream = deflate(canvas.out());
    return content;
}

}  // namespace qv::kit::detail
