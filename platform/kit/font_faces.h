#pragma once
// Cairo font faces for page fonts; used by the page painter and the text measurement.

#include <cairo.h>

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

}  // namespace qv::kit::detail
