#pragma once
// Fonts of printed pages: the Windows faces a layout names, the Linux fonts that print them,
// and text measurement in the page's units (thousandths of an inch).
//
// Arial prints as Liberation Sans, Courier New as Liberation Mono and Times New Roman as
// Liberation Serif (the same widths as the Windows fonts), also under their older " CE"
// names; any other face goes to fontconfig as named and falls back to its default
// sans-serif. Widths do not depend on the output
// resolution: metrics are unhinted, so a text measures the same for PDF and any PNG DPI.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/report/page.h"

namespace qv::kit {

// The fontconfig family that prints a face ("Arial" -> "Liberation Sans").
std::string fontFamilyFor(std::string_view face);

// Width of one line of text (UTF-8) in the font, in thousandths of an inch.
std::int32_t textWidth(std::string_view text, const report::Font& font);

struct LineMetrics {
    double ascent = 0;   // baseline below the line's top, thousandths of an inch
    double descent = 0;  // below the baseline
    double height = 0;   // distance from one line's top to the next
};

// Vertical metrics of one line of text in the font.
LineMetrics lineMetrics(const report::Font& font);

// The lines a text prints as. Line breaks (LF, CR LF or CR) always start a new line; with
// wrap set, lines longer than maxWidth break at spaces, and a word wider than maxWidth breaks
// between letters. Tabs print as spaces.
std::vector<std::string> layoutLines(std::string_view text, const report::Font& font,
                                     std::int32_t maxWidth, bool wrap);

// The text with every byte that is not valid UTF-8 replaced by '?', so that one stray byte
// never stops a page from drawing.
std::string validUtf8(std::string_view text);

}  // namespace qv::kit
