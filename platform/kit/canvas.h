#pragma once
// What the page painter draws on: a few path, text and picture operations in the page's own
// units (thousandths of an inch from the top left corner). Cairo surfaces (PNG, RTF, HTML)
// and the PDF writer's content streams implement it, so that every output places each item
// the same way.

#include <string>
#include <string_view>

#include "platform/runtime/report/page.h"

namespace qv::kit::detail {

// A picture an output has read: its size in pixels and the output's own handle for it.
struct Picture {
    int width = 0;
    int height = 0;
    const void* handle = nullptr;
};

class Canvas {
  public:
    virtual ~Canvas() = default;

    // Fill and stroke colour, red, green and blue from 0 to 1.
    virtual void setColour(double red, double green, double blue) = 0;
    virtual void setLineWidth(double width) = 0;

    virtual void moveTo(double x, double y) = 0;
    virtual void lineTo(double x, double y) = 0;
    virtual void rectangle(double x, double y, double width, double height) = 0;
    // An arc of at most a quarter circle, angles growing from the x axis towards y (which
    // points down); joined to the current point by a line when there is one.
    virtual void arc(double cx, double cy, double radius, double from, double to) = 0;
    virtual void closePath() = 0;
    virtual void stroke() = 0;
    virtual void fill() = 0;

    // Drawing limited to a rectangle until endClip().
    virtual void clipTo(double x, double y, double width, double height) = 0;
    virtual void endClip() = 0;

    // The font of the texts that follow.
    virtual void setFont(const report::Font& font) = 0;
    // One line of valid UTF-8 text, its baseline starting at (x, y).
    virtual void showText(double x, double y, std::string_view text) = 0;
    // The same line turned a quarter left: it reads upwards from (x, y), its baseline vertical.
    virtual void showTextUpwards(double x, double y, std::string_view text) = 0;

    // The picture of a file, or a picture without a handle when it cannot be read.
    virtual Picture picture(const std::string& file) = 0;
    // A picture stretched into a rectangle, clipped to it.
    virtual void drawPicture(const Picture& picture, double x, double y, double width,
                             double height) = 0;
};

// Draws a page's display list onto a canvas.
void paintPage(Canvas& canvas, const report::Page& page);
// Draws one item of a page.
void paintItem(Canvas& canvas, const report::Page& page, const report::PageItem& item);

}  // namespace qv::kit::detail
