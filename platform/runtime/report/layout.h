#pragma once
// Report layouts as data: named bands holding controls, the paper, the detail area and the
// default font. A report declares its layout once, for example:
//
//   const Layout kLayout{
//       .title = "Najlepsi odbiorcy",
//       .body = {500, 700, 7250, 9800},
//       .bands = {
//           Band{"POZYCJA", 200, {
//               String{"LP", {0, 0, 400, 180}, "@n5", Align::Right},
//               String{"NAZWAKONTRAHENTA", {500, 0, 3000, 180}, "@s50"},
//               Line{"LINE3", {450, 0, 0, 200}},
//           }},
//           pageFooter("STOPKA", {500, 10700, 7250, 300}, {
//               Caption{"STRING1", {0, 0, 600, 180}, "Strona"},
//               String{"REPORTPAGENUMBER", {650, 0, 400, 180}, "@n3", Align::Left, {},
//                      pageNumber()},
//           }),
//       }};
//
// A field (String, Text, Check) shows the value named by its use name unless it is bound
// otherwise: bind("name") names another value, bind(callback) computes it when the band
// prints, pageNumber() is the number of the page being printed. Members left out keep their
// defaults; designated initialisers reach any of them, e.g.
//   String{.use = "GODZINA", .at = {0, 0, 600, 180}, .picture = "@t7", .hidden = true}

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/runtime/report/field_value.h"
#include "platform/runtime/report/page.h"

namespace qv::report {

// The unit of positions and sizes: thousandths of an inch, whole millimetres or tenths of a
// millimetre.
enum class Unit { Thousandths, Millimetres, TenthsOfMillimetre };

// Paper sizes are in thousandths of an inch, portrait.
struct Paper {
    std::int32_t width = 8268;
    std::int32_t height = 11693;
};
inline constexpr Paper kA4{8268, 11693};
inline constexpr Paper kA5{5827, 8268};
inline constexpr Paper kLetter{8500, 11000};

enum class ControlKind { String, Text, Box, Line, Image, Check };

// Where a field takes its value from.
struct Binding {
    enum class Source { UseName, Named, Callback, PageNumber };
    Source source = Source::UseName;
    std::string name = {};
    std::function<FieldValue()> get = {};
};

inline Binding bind(std::string name) {
    return Binding{Binding::Source::Named, std::move(name), {}};
}
inline Binding bind(std::function<FieldValue()> get) {
    return Binding{Binding::Source::Callback, {}, std::move(get)};
}
inline Binding pageNumber() {
    return Binding{Binding::Source::PageNumber, {}, {}};
}

// A string field showing a value through a picture.
struct String {
    std::string use = {};
    Rect at = {};
    std::string picture = {};
    Align align = Align::Left;
    std::optional<Font> font = {};
    Binding value = {};
    bool hidden = false;
};

// A string with fixed text (a caption).
struct Caption {
    std::string use = {};
    Rect at = {};
    std::string text = {};
    Align align = Align::Left;
    std::optional<Font> font = {};
    bool hidden = false;
    int rotation = 0;  // 90: the text reads upwards, from the bottom of its rectangle
};

// A text block of several lines, word-wrapped inside its width. With resize the band
// grows to hold every line.
struct Text {
    std::string use = {};
    Rect at = {};
    std::string picture = {};
    Align align = Align::Left;
    std::optional<Font> font = {};
    bool resize = false;
    Binding value = {};
    bool hidden = false;
};

struct Box {
    std::string use = {};
    Rect at = {};
    std::int32_t colour = kBlack;  // border, kNoColour for none
    std::int32_t fill = kNoColour;
    std::int32_t lineWidth = 0;  // pen width; 0 is the thin default line
    bool rounded = false;
    bool hidden = false;
    bool ellipse = false;  // the ellipse inside the rectangle
};

// A line from (x, y) to (x + width, y + height).
struct Line {
    std::string use = {};
    Rect at = {};
    std::int32_t lineWidth = 0;  // pen width; 0 is the thin default line
    std::int32_t colour = kBlack;
    bool hidden = false;
};

struct Image {
    std::string use = {};
    Rect at = {};
    std::string file = {};
    bool hidden = false;
};

// A check box with its caption; ticked when its value is not zero or blank.
struct Check {
    std::string use = {};
    Rect at = {};
    std::string text = {};
    std::optional<Font> font = {};
    Binding value = {};
    bool hidden = false;
};

// One control of a band, of any kind; built from the kind structs above.
struct Control {
    ControlKind kind = ControlKind::String;
    std::string use = {};
    Rect at = {};
    std::string picture = {};
    std::string text = {};  // caption text; a fixed text shown instead of the value
    bool literal = false;   // shows `text` rather than its value
    Binding value = {};
    Align align = Align::Left;
    std::optional<Font> font = {};
    std::int32_t colour = kBlack;
    std::int32_t fill = kNoColour;
    std::int32_t lineWidth = 0;  // pen width; 0 is the thin default line
    bool rounded = false;
    std::string file = {};
    bool resize = false;
    bool hidden = false;
    int rotation = 0;
    bool ellipse = false;

    Control() = default;
    Control(String c);
    Control(Caption c);
    Control(Text c);
    Control(Box c);
    Control(Line c);
    Control(Image c);
    Control(Check c);
};

enum class BandKind { Detail, PageHeader, PageFooter, Form, GroupHeader, GroupFooter };

// A band. A detail band is printed by the report code below the previous one inside the
// detail area; `x` and `y` are unused. Page header, page footer and form are printed by the
// engine at (x, y) on every page. A detail band inside a group break names its innermost
// break in `group`; a group header or footer names the break it belongs to.
//
// A `heading` band is a detail band that heads what follows it (column headings, the caption
// of a group). The heading bands printed one right after another are the headings in force,
// until the code prints another heading after some other band. When the engine starts a page
// itself because a band does not fit, it prints the headings in force at the top of the new
// page first, with the values of that moment; a page the code ends itself (`pageBefore`,
// `pageAfter`, breakPage) starts with whatever the code prints next.
struct Band {
    std::string name = {};
    std::int32_t height = 0;
    std::vector<Control> controls = {};
    BandKind kind = BandKind::Detail;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    bool pageBefore = false;  // always starts a new page
    bool pageAfter = false;   // ends its page; the next band starts a new one
    std::string group = {};
    bool heading = false;  // repeated at the top of the pages the engine breaks to
};

// A group break: a change of the value `variable` (a named value; texts compared without
// trailing blanks) between two detail bands of the group closes the group and opens the next.
// The engine prints the group footer when a group closes, with the values it had when the
// group's last detail band printed, and the group header when a group opens. Printing a
// detail band outside the group, or finishing the report, closes it. Groups nest through
// `parent`.
struct Break {
    std::string name = {};
    std::string variable = {};
    std::string parent = {};
};

Band pageHeader(std::string name, Rect at, std::vector<Control> controls);
Band pageFooter(std::string name, Rect at, std::vector<Control> controls);
Band form(std::string name, Rect at, std::vector<Control> controls);
Band groupHeader(std::string group, Band band);
Band groupFooter(std::string group, Band band);

struct Layout {
    std::string title = {};
    Unit unit = Unit::Thousandths;
    Paper paper = kA4;
    bool landscape = false;
    Rect body = {500, 500, 7268, 10693};  // the detail area on the page; its x, y are margins
    Font font = {};
    std::vector<Band> bands = {};
    std::vector<Break> breaks = {};
};

}  // namespace qv::report
