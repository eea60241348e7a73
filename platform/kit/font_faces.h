#pragma once
// Cairo font faces for page fonts; used by the page painter and the text measurement.

#include <cairo.h>

#include <string>

#include "platform/runtime/report/page.h"

namespace qv::kit::detail {

// Font size in page units (thousandths of an inch) for a size in points.
inline double fontUnits(const report::Font& font) {
    return (font.points > 0 ? font.points : 10.0) * 1000.0 / 72.0;
}

// The cairo face printing a font's face, weight and slant. The face lives as long as the
// process (a small fixed set, shared by every writer and thread); the caller does not free it.
cairo_font_face_t* fontFace(const report::Font& font);

// Font options used for all page text: no hinting, so that widths do not depend on the
// output resolution. The options live as long as the process.
const cairo_font_options_t* pageFontOptions();

// The font file that prints a font's face, weight and slant, as an output embeds it.
struct FontProgram {
    int id = 0;        // the same for every font printed by this file and style
    std::string file;  // the font file and the face's index inside it
    int index = 0;
    std::string postscriptName;
    double bbox[4] = {0, 0, 0, 0};  // thousandths of an em: left, bottom, right, top
    double ascent = 0;              // thousandths of an em
    double descent = 0;             // below the baseline, negative
    double capHeight = 0;
    double italicAngle = 0;
    bool fixedPitch = false;
    bool serif = false;
    bool emboldened = false;  // a regular file printed bold
    bool slanted = false;     // a roman file printed italic
};

// One character of a font: its glyph in the font file and its advance in thousandths of an em.
struct Glyph {
    unsigned index = 0;
    double advance = 0;
};

const FontProgram& fontProgram(const report::Font& font);

// The glyph of a character (a Unicode code point); thread-safe. Characters the font lacks
// give its missing glyph.
Glyph glyphOf(const report::Font& font, char32_t character);

}  // namespace qv::kit::detail
