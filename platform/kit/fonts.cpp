#include "platform/kit/fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <tuple>

#include "platform/kit/font_faces.h"

namespace qv::kit {
namespace {

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    });
    return out;
}

struct FaceKey {
    std::string family;
    bool bold;
    bool italic;
    auto operator<=>(const FaceKey&) const = default;
};

struct FaceDeleter {
    void operator()(cairo_font_face_t* face) const { cairo_font_face_destroy(face); }
};
struct ScaledDeleter {
    void operator()(cairo_scaled_font_t* font) const { cairo_scaled_font_destroy(font); }
};
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// Size of the scaled fonts used for measuring; unhinted widths scale linearly from it.
constexpr double kMeasureSize = 1000.0;

// Resolves a family, weight and slant to one font file through fontconfig, and makes a cairo
// face from the file alone, so that no hinting setting of the machine's fontconfig leaks in.
std::unique_ptr<cairo_font_face_t, FaceDeleter> makeFace(const FaceKey& key) {
    PatternPtr want(FcPatternCreate());
    if (!want) {
        throw std::runtime_error("fontconfig: out of memory");
    }
    FcPatternAddString(want.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(key.family.c_str()));
    FcPatternAddInteger(want.get(), FC_WEIGHT, key.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(want.get(), FC_SLANT, key.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, want.get(), FcMatchPattern);
    FcDefaultSubstitute(want.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, want.get(), &result));
    FcChar8* file = nullptr;
    int index = 0;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        throw std::runtime_error("no font found for " + key.family);
    }
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    PatternPtr only(FcPatternCreate());
    FcPatternAddString(only.get(), FC_FILE, file);
    FcPatternAddInteger(only.get(), FC_INDEX, index);
    // A regular file asked to print bold or italic is emboldened or slanted by cairo.
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match.get(), FC_SLANT, 0, &slant);
    if (key.bold && weight < FC_WEIGHT_DEMIBOLD) {
        FcPatternAddBool(only.get(), FC_EMBOLDEN, FcTrue);
    }
    if (key.italic && slant == FC_SLANT_ROMAN) {
        FcMatrix shear;
        FcMatrixInit(&shear);
        FcMatrixShear(&shear, 0.2, 0);
        FcPatternAddMatrix(only.get(), FC_MATRIX, &shear);
    }
    std::unique_ptr<cairo_font_face_t, FaceDeleter> face(
        cairo_ft_font_face_create_for_pattern(only.get()));
    if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot load font " + std::string(reinterpret_cast<char*>(file)));
    }
    return face;
}

// The process's fonts: one face and one measuring font per family, weight and slant.
class FontRegistry {
  public:
    static FontRegistry& instance() {
        static FontRegistry registry;
        return registry;
    }

    cairo_font_face_t* face(const report::Font& font) { return entry(font).face.get(); }

    cairo_scaled_font_t* measuring(const report::Font& font) { return entry(font).scaled.get(); }

    const cairo_font_options_t* options() const { return options_; }

  private:
    struct Entry {
        std::unique_ptr<cairo_font_face_t, FaceDeleter> face;
        std::unique_ptr<cairo_scaled_font_t, ScaledDeleter> scaled;
    };

    FontRegistry() : options_(cairo_font_options_create()) {
        cairo_font_options_set_hint_style(options_, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options_, CAIRO_HINT_METRICS_OFF);
    }
    ~FontRegistry() { cairo_font_options_destroy(options_); }

    Entry& entry(const report::Font& font) {
        FaceKey key{fontFamilyFor(font.face), font.bold, font.italic};
        std::lock_guard lock(mutex_);
        auto found = entries_.find(key);
        if (found != entries_.end()) {
            return found->second;
        }
        Entry made;
        made.face = makeFace(key);
        cairo_matrix_t size;
        cairo_matrix_t identity;
        cairo_matrix_init_scale(&size, kMeasureSize, kMeasureSize);
        cairo_matrix_init_identity(&identity);
        made.scaled.reset(cairo_scaled_font_create(made.face.get(), &size, &identity, options_));
        return entries_.emplace(key, std::move(made)).first->second;
    }

    std::mutex mutex_;
    std::map<FaceKey, Entry> entries_;
    cairo_font_options_t* options_;
};

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not valid there.
std::size_t utf8Length(std::string_view text, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    std::size_t length = lead < 0x80   ? 1
                         : lead < 0xC2 ? 0
                         : lead < 0xE0 ? 2
                         : lead < 0xF0 ? 3
                         : lead < 0xF5 ? 4
                                       : 0;
    if (length == 0 || i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
    }
    if (length == 3) {
        unsigned code = ((lead & 0x0F) << 12) | ((byte(i + 1) & 0x3F) << 6);
        if (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF)) {
            return 0;
        }
    }
    if (length == 4) {
        unsigned code = ((lead & 0x07) << 18) | ((byte(i + 1) & 0x3F) << 12);
        if (code < 0x10000 || code > 0x10FFFF) {
            return 0;
        }
    }
    return length;
}

// Splits a text at its line breaks (LF, CR LF, CR); tabs become spaces.
std::vector<std::string> hardLines(std::string_view text) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            lines.emplace_back();
        } else {
            lines.back() += c == '\t' ? ' ' : c;
        }
    }
    return lines;
}

// Breaks a word wider than the width between letters; the rest stays in `word`.
std::vector<std::string> splitLongWord(std::string& word, const report::Font& font,
                                       std::int32_t maxWidth) {
    std::vector<std::string> pieces;
    while (textWidth(word, font) > maxWidth) {
        std::size_t cut = 0;
        std::size_t next = 0;
        while (next < word.size()) {
            std::size_t length = std::max<std::size_t>(1, utf8Length(word, next));
            if (cut > 0 &&
                textWidth(std::string_view(word).substr(0, next + length), font) > maxWidth) {
                break;
            }
            next += length;
            cut = next;
        }
        if (cut >= word.size()) {
            break;
        }
        pieces.push_back(word.substr(0, cut));
        word.erase(0, cut);
    }
    return pieces;
}

// Word-wraps one line into the width.
void wrapLine(const std::string& line, const report::Font& font, std::int32_t maxWidth,
              std::vector<std::string>& out) {
    std::string current;
    std::size_t i = 0;
    bool any = false;
    while (i <= line.size()) {
        std::size_t space = line.find(' ', i);
        if (space == std::string::npos) {
            space = line.size();
        }
        std::string word = line.substr(i, space - i);
        std::string candidate = current.empty() && !any ? word : current + " " + word;
        if (!any || textWidth(candidate, font) <= maxWidth) {
            current = std::move(candidate);
        } else {
            out.push_back(current);
            current = std::move(word);
        }
        any = true;
        if (textWidth(current, font) > maxWidth) {
            for (auto& piece : splitLongWord(current, font, maxWidth)) {
                out.push_back(std::move(piece));
            }
        }
        i = space + 1;
    }
    out.push_back(current);
}

}  // namespace

std::string fontFamilyFor(std::string_view face) {
    std::string name = lowerAscii(face);
    // Trailing blanks of a fixed-width name, and the " CE" of the Central European font
    // names of older Polish Windows, name the same face.
    while (!name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    if (name.size() > 3 && name.compare(name.size() - 3, 3, " ce") == 0) {
        name.resize(name.size() - 3);
    }
    if (name == "arial" || name.empty() || name == "ms sans serif" || name == "helvetica") {
        return "Liberation Sans";
    }
    if (name == "courier new" || name == "courier") {
        return "Liberation Mono";
    }
    if (name == "times new roman" || name == "times") {
        return "Liberation Serif";
    }
    return std::string(face);
}

std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = utf8Length(text, i);
        if (length == 0) {
            out += '?';
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::int32_t textWidth(std::string_view text, const report::Font& font) {
    if (text.empty()) {
        return 0;
    }
    std::string clean = validUtf8(text);
    cairo_text_extents_t extents;
    cairo_scaled_font_text_extents(FontRegistry::instance().measuring(font), clean.c_str(),
                                   &extents);
    return static_cast<std::int32_t>(extents.x_advance * detail::fontUnits(font) / kMeasureSize +
                                     0.5);
}

LineMetrics lineMetrics(const report::Font& font) {
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(FontRegistry::instance().measuring(font), &extents);
    double scale = detail::fontUnits(font) / kMeasureSize;
    return LineMetrics{extents.ascent * scale, extents.descent * scale,
                       (extents.ascent + extents.descent) * scale};
}

std::vector<std::string> layoutLines(std::string_view text, const report::Font& font,
                                     std::int32_t maxWidth, bool wrap) {
    std::vector<std::string> lines = hardLines(validUtf8(text));
    if (!wrap || maxWidth <= 0) {
        return lines;
    }
    std::vector<std::string> wrapped;
    for (const auto& line : lines) {
        wrapLine(line, font, maxWidth, wrapped);
    }
    return wrapped;
}

namespace detail {

cairo_font_face_t* fontFace(const report::Font& font) {
    return FontRegistry::instance().face(font);
}

const cairo_font_options_t* pageFontOptions() {
    return FontRegistry::instance().options();
}

}  // namespace detail
}  // namespace qv::kit
