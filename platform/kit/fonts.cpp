#include "platform/kit/fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <atomic>
#include <deque>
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
using FacePtr = std::unique_ptr<cairo_font_face_t, FaceDeleter>;

FacePtr makeFace(const FaceKey& key, detail::FontProgram& program) {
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
    program.file = reinterpret_cast<const char*>(file);
    program.index = index;
    program.emboldened = key.bold && weight < FC_WEIGHT_DEMIBOLD;
    program.slanted = key.italic && slant == FC_SLANT_ROMAN;
    if (program.emboldened) {
        FcPatternAddBool(only.get(), FC_EMBOLDEN, FcTrue);
    }
    if (program.slanted) {
        FcMatrix shear;
        FcMatrixInit(&shear);
        FcMatrixShear(&shear, 0.2, 0);
        FcPatternAddMatrix(only.get(), FC_MATRIX, &shear);
    }
    FacePtr face(cairo_ft_font_face_create_for_pattern(only.get()));
    if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot load font " + std::string(reinterpret_cast<char*>(file)));
    }
    return face;
}

// Reads what a PDF says of a font file from the face FreeType opened for the measuring font.
void describeProgram(cairo_scaled_font_t* scaled, detail::FontProgram& program) {
    FT_Face face = cairo_ft_scaled_font_lock_face(scaled);
    if (face == nullptr) {
        throw std::runtime_error("cannot read font " + program.file);
    }
    const double em = face->units_per_EM > 0 ? face->units_per_EM : 1000;
    auto thousandths = [em](double units) { return units * 1000.0 / em; };
    const char* name = FT_Get_Postscript_Name(face);
    program.postscriptName = name != nullptr ? name : "Font" + std::to_string(program.id);
    program.bbox[0] = thousandths(face->bbox.xMin);
    program.bbox[1] = thousandths(face->bbox.yMin);
    program.bbox[2] = thousandths(face->bbox.xMax);
    program.bbox[3] = thousandths(face->bbox.yMax);
    program.ascent = thousandths(face->ascender);
    program.descent = thousandths(face->descender);
    program.capHeight = program.ascent;
    program.fixedPitch = FT_IS_FIXED_WIDTH(face) != 0;
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
        if (os2->version >= 2 && os2->sCapHeight > 0) {
            program.capHeight = thousandths(os2->sCapHeight);
        }
        program.serif = (os2->sFamilyClass >> 8) >= 1 && (os2->sFamilyClass >> 8) <= 7;
    }
    if (const auto* post =
            static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST))) {
        program.italicAngle = post->italicAngle / 65536.0;
    }
    cairo_ft_scaled_font_unlock_face(scaled);
}

// Glyphs of the characters below this code point are looked up once per font and kept.
constexpr char32_t kKeptCharacters = 0x2200;

// The process's fonts: one face and one measuring font per family, weight and slant, with the
// glyphs of the common characters kept as they are first asked for.
class FontRegistry {
  public:
    struct Entry {
        FacePtr face;
        std::unique_ptr<cairo_scaled_font_t, ScaledDeleter> scaled;
        detail::FontProgram program;
        LineMetrics metrics;  // at the measuring size
        // Glyph index + 1 (0: not looked up yet) and advance of each kept character.
        std::unique_ptr<std::atomic<std::uint32_t>[]> indexes;
        std::unique_ptr<std::atomic<double>[]> advances;
    };

    static FontRegistry& instance() {
        static FontRegistry registry;
        return registry;
    }

    Entry& entry(const report::Font& font) {
        // Most calls in a row ask for the font of the call before.
        thread_local const Entry* last = nullptr;
        thread_local std::string lastFace;
        thread_local bool lastBold = false;
        thread_local bool lastItalic = false;
        if (last != nullptr && lastBold == font.bold && lastItalic == font.italic &&
            lastFace == font.face) {
            return const_cast<Entry&>(*last);
        }
        Entry& found = lookUp(FaceKey{fontFamilyFor(font.face), font.bold, font.italic});
        last = &found;
        lastFace = font.face;
        lastBold = font.bold;
        lastItalic = font.italic;
        return found;
    }

    const cairo_font_options_t* options() const { return options_; }

    static detail::Glyph glyph(Entry& entry, char32_t character) {
        if (character >= kKeptCharacters) {
            return lookUpGlyph(entry, character);
        }
        std::uint32_t index = entry.indexes[character].load(std::memory_order_acquire);
        if (index != 0) {
            return {index - 1, entry.advances[character].load(std::memory_order_relaxed)};
        }
        detail::Glyph made = lookUpGlyph(entry, character);
        entry.advances[character].store(made.advance, std::memory_order_relaxed);
        entry.indexes[character].store(made.index + 1, std::memory_order_release);
        return made;
    }

  private:
    FontRegistry() : options_(cairo_font_options_create()) {
        cairo_font_options_set_hint_style(options_, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options_, CAIRO_HINT_METRICS_OFF);
    }
    ~FontRegistry() { cairo_font_options_destroy(options_); }

    Entry& lookUp(const FaceKey& key) {
        std::lock_guard lock(mutex_);
        auto found = ids_.find(key);
        if (found != ids_.end()) {
            return entries_[found->second];
        }
        Entry made;
        made.program.id = static_cast<int>(entries_.size());
        made.face = makeFace(key, made.program);
        cairo_matrix_t size;
        cairo_matrix_t identity;
        cairo_matrix_init_scale(&size, kMeasureSize, kMeasureSize);
        cairo_matrix_init_identity(&identity);
        made.scaled.reset(cairo_scaled_font_create(made.face.get(), &size, &identity, options_));
        if (cairo_scaled_font_status(made.scaled.get()) != CAIRO_STATUS_SUCCESS) {
            throw std::runtime_error("cannot load font " + made.program.file);
        }
        describeProgram(made.scaled.get(), made.program);
        cairo_font_extents_t extents;
        cairo_scaled_font_extents(made.scaled.get(), &extents);
        made.metrics = {extents.ascent, extents.descent, extents.ascent + extents.descent};
        made.indexes = std::make_unique<std::atomic<std::uint32_t>[]>(kKeptCharacters);
        made.advances = std::make_unique<std::atomic<double>[]>(kKeptCharacters);
        ids_.emplace(key, entries_.size());
        entries_.push_back(std::move(made));
        return entries_.back();
    }

    static detail::Glyph lookUpGlyph(Entry& entry, char32_t character) {
        char utf8[4];
        std::size_t length = 0;
        if (character < 0x80) {
            utf8[length++] = static_cast<char>(character);
        } else if (character < 0x800) {
            utf8[length++] = static_cast<char>(0xC0 | (character >> 6));
            utf8[length++] = static_cast<char>(0x80 | (character & 0x3F));
        } else if (character < 0x10000) {
            utf8[length++] = static_cast<char>(0xE0 | (character >> 12));
            utf8[length++] = static_cast<char>(0x80 | ((character >> 6) & 0x3F));
            utf8[length++] = static_cast<char>(0x80 | (character & 0x3F));
        } else {
            utf8[length++] = static_cast<char>(0xF0 | (character >> 18));
            utf8[length++] = static_cast<char>(0x80 | ((character >> 12) & 0x3F));
            utf8[length++] = static_cast<char>(0x80 | ((character >> 6) & 0x3F));
            utf8[length++] = static_cast<char>(0x80 | (character & 0x3F));
        }
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        cairo_status_t status = cairo_scaled_font_text_to_glyphs(entry.scaled.get(), 0, 0, utf8,
                                                                 static_cast<int>(length), &glyphs,
                                                                 &count, nullptr, nullptr, nullptr);
        detail::Glyph glyph;
        if (status == CAIRO_STATUS_SUCCESS && count == 1) {
            cairo_text_extents_t extents;
            cairo_scaled_font_glyph_extents(entry.scaled.get(), glyphs, 1, &extents);
            glyph = {static_cast<unsigned>(glyphs[0].index), extents.x_advance};
        }
        cairo_glyph_free(glyphs);
        return glyph;
    }

    std::mutex mutex_;
    std::map<FaceKey, std::size_t> ids_;
    std::deque<Entry> entries_;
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

// The code point of one valid UTF-8 sequence.
char32_t decodeUtf8(std::string_view sequence) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(sequence[k]); };
    switch (sequence.size()) {
        case 1:
            return byte(0);
        case 2:
            return ((byte(0) & 0x1Fu) << 6) | (byte(1) & 0x3Fu);
        case 3:
            return ((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
        default:
            return ((byte(0) & 0x07u) << 18) | ((byte(1) & 0x3Fu) << 12) |
                   ((byte(2) & 0x3Fu) << 6) | (byte(3) & 0x3Fu);
    }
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
    FontRegistry::Entry& entry = FontRegistry::instance().entry(font);
    double advance = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t character = '?';
        std::size_t length = utf8Length(text, i);
        if (length == 0) {
            length = 1;
        } else {
            character = decodeUtf8(text.substr(i, length));
        }
        advance += FontRegistry::glyph(entry, character).advance;
        i += length;
    }
    return static_cast<std::int32_t>(advance * detail::fontUnits(font) / kMeasureSize + 0.5);
}

LineMetrics lineMetrics(const report::Font& font) {
    const LineMetrics& metrics = FontRegistry::instance().entry(font).metrics;
    double scale = detail::fontUnits(font) / kMeasureSize;
    return LineMetrics{metrics.ascent * scale, metrics.descent * scale, metrics.height * scale};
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
    return FontRegistry::instance().entry(font).face.get();
}

const FontProgram& fontProgram(const report::Font& font) {
    return FontRegistry::instance().entry(font).program;
}

Glyph glyphOf(const report::Font& font, char32_t character) {
    return FontRegistry::glyph(FontRegistry::instance().entry(font), character);
}

const cairo_font_options_t* pageFontOptions() {
    return FontRegistry::instance().options();
}

}  // namespace detail
}  // namespace qv::kit
