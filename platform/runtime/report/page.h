#pragma once
// A finished printout page: a display list of positioned texts, lines, boxes and images.
// Pages are kept as data, not bitmaps, so that texts can still be replaced inside finished
// pages (page-of-pages, copy captions), copies are pages replayed, and any page renders to
// PDF, PNG, RTF or HTML.
//
// Positions and sizes are in thousandths of an inch from the page's top left corner.
// Colours are Windows colour values (0x00BBGGRR); kNoColour means transparent / none.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace qv::report {

inline constexpr std::int32_t kNoColour = -1;
inline constexpr std::int32_t kBlack = 0x000000;

struct Font {
    std::string face = "Arial";  // Arial and Courier New print as Liberation Sans / Mono
    double points = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    std::int32_t colour = kBlack;
};

enum class Align { Left, Center, Right, Justify };

struct Rect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// A text as printed; band and control name where it came from (the page log shows them).
struct TextItem {
    Rect at;
    std::string text;  // UTF-8; may hold line breaks
    Font font;
    Align align = Align::Left;
    std::int32_t background = kNoColour;
    bool wrap = false;  // word-wrap inside the width; otherwise one clipped line per text line
    std::string band;
    std::string control;
    int rotation = 0;  // 90: one line reading upwards from the rectangle's bottom edge
};

struct LineItem {
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::int32_t width = 10;  // pen width, thousandths of an inch
    std::int32_t colour = kBlack;
    std::string band;
    std::string control;
};

struct BoxItem {
    Rect at;
    std::int32_t lineWidth = 10;
    std::int32_t colour = kBlack;  // border, kNoColour for none
    std::int32_t fill = kNoColour;
    bool rounded = false;
    std::string band;
    std::string control;
    bool ellipse = false;  // the ellipse inside the rectangle
};

struct ImageItem {
    Rect at;
    std::string file;  // path of a PNG (or other picture) file
    std::string band;
    std::string control;
};

using PageItem = std::variant<TextItem, LineItem, BoxItem, ImageItem>;

struct Page {
    std::int32_t width = 8268;  // A4 portrait by default
    std::int32_t height = 11693;
    std::vector<PageItem> items;
};

}  // namespace qv::report
