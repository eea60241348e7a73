#pragma once
// The banded report engine. A Report is opened from a Layout; the report code sets the
// values its fields show, prints detail bands one at a time, and changes controls and bands
// while it runs. The engine places each band below the previous one in the detail area,
// starts a new page when a band does not fit, prints the form, page header and page footer
// of every page itself, and hands every finished page to its page queue.
//
// Positions read and written through the report are in its current unit, the layout's unit
// until setUnits() changes it.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/report/field_value.h"
#include "platform/runtime/report/layout.h"
#include "platform/runtime/report/page.h"
#include "platform/runtime/report/page_queue.h"
#include "platform/runtime/values/picture.h"

namespace qv::report {

// Numbers of controls created while the report runs start here.
inline constexpr int kFirstCreatedControl = 90001;

// What the report knows of the printer it prints for.
struct PrinterProperties {
    int copies = 1;
    bool draftMode = false;
    int paperSource = 0;           // paper bin; 8 is the tractor feed
    int resolution = 600;          // print resolution, dots per inch
    int verticalResolution = 600;  // dots per inch
    bool makesCopies = false;      // the printer makes the copies itself
    bool copiesByDriver = false;   // the driver, not the report, repeats the copies
    // Further print properties by their run-time codes, kept for whoever reads them back;
    // the engine itself does not interpret them.
    std::map<int, std::int32_t> other;
};

class Report;

// What a band shows when it prints now: its visible texts (a text that grows or wraps holds
// its lines separated by line breaks), placed from the band's top left corner, with the width
// the band prints across (the detail area's for a detail band) and its height, all in
// thousandths of an inch whatever the report's unit.
struct BandTexts {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<TextItem> texts;
};

// Use names and value names compare without case and without a leading '?'. A map keyed by
// such names, with its keys upper-case and without the '?', is searched with any spelling
// of a name, without making a key for each search.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const;
};
struct NameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};
template <typename T>
using NameMap = std::unordered_map<std::string, T, NameHash, NameEqual>;

// Width in thousandths of an inch of a text in a font, as the page renderers measure it.
using TextMeasure = std::function<std::int32_t(std::string_view text, const Font& font)>;

// A control of an open report, by its number. Changes last for this report only.
class ControlRef {
  public:
    int id() const { return id_; }
    ControlKind kind() const;
    std::string use() const;
    std::string band() const;

    bool hidden() const;
    void hide();
    void unhide();

    std::int32_t x() const;
    std::int32_t y() const;
    std::int32_t width() const;
    std::int32_t height() const;
    void setX(std::int32_t x);
    void setY(std::int32_t y);
    void setWidth(std::int32_t width);
    void setHeight(std::int32_t height);
    void setPosition(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);

    // The font the control prints with (the layout's font when it has none of its own).
    Font font() const;
    void setFont(const Font& font);
    Align align() const;
    void setAlign(Align align);
    std::int32_t fill() const;
    void setFill(std::int32_t colour);
    std::int32_t colour() const;
    void setColour(std::int32_t colour);
    std::int32_t lineWidth() const;
    void setLineWidth(std::int32_t width);

    // The fixed text of a caption or check box, or the text set on a field.
    std::string text() const;
    // Gives the control a fixed text; a field then shows it instead of its value.
    void setText(std::string text);
    std::string picture() const;
    void setPicture(std::string picture);
    std::string file() const;
    void setFile(std::string file);
    // An image's picture at its natural size (pixels at 96 per inch), in the report's current
    // unit; nullopt when the file cannot be read as a picture.
    std::optional<Rect> naturalSize() const;

  private:
    friend class Report;
    friend class BandRef;
    ControlRef(Report* report, int id) : report_(report), id_(id) {}
    Report* report_;
    int id_;
};

// A band of an open report.
class BandRef {
  public:
    std::string name() const;
    BandKind kind() const;
    std::int32_t height() const;
    void setHeight(std::int32_t height);
    // Place on the page of a page header, page footer or form.
    std::int32_t x() const;
    std::int32_t y() const;
    std::int32_t width() const;
    void setX(std::int32_t x);
    void setY(std::int32_t y);
    void setWidth(std::int32_t width);
    bool hidden() const;
    void hide();
    void unhide();
    bool pageBefore() const;
    bool pageAfter() const;
    void setPageBefore(bool on);
    void setPageAfter(bool on);
    std::vector<ControlRef> controls() const;
    // The texts the band would print now, with the values the fields show; nothing prints.
    // With `columns` the band's width is that many characters of one width, and the growing
    // texts wrap where such a line would end (a text printer's line).
    BandTexts texts(std::int32_t columns = 0) const;

  private:
    friend class Report;
    BandRef(Report* report, std::size_t index) : report_(report), index_(index) {}
    Report* report_;
    std::size_t index_;
};

class Report {
  public:
    // Opens a report on a layout. Throws std::invalid_argument when two controls or two
    // bands share a use name.
    explicit Report(const Layout& layout);
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // Values shown by fields bound by name (case ignored; a leading '?' is ignored).
    void set(std::string_view name, FieldValue value);
    FieldValue value(std::string_view name) const;

    bool hasBand(std::string_view name) const;
    BandRef band(std::string_view name);  // throws std::out_of_range when unknown
    bool hasControl(std::string_view use) const;
    ControlRef control(std::string_view use);  // throws std::out_of_range when unknown
    ControlRef control(int id);                // throws std::out_of_range when unknown
    // A control's text, or whether it shows, set only when the layout has the control; a
    // layout without it (another printout's copy of the layout) is left as it is.
    void setTextIfPresent(std::string_view use, const std::string& text);
    void showIfPresent(std::string_view use, bool shown);
    // Every control in control order (layout order, then created ones), or those of a kind.
    std::vector<ControlRef> controls();
    std::vector<ControlRef> controls(ControlKind kind);
    // Adds a control to a band; it is numbered from kFirstCreatedControl upwards, shown, and
    // positioned in the report's current unit.
    ControlRef create(std::string_view band, Control control);

    Unit units() const { return units_; }
    void setUnits(Unit unit) { units_ = unit; }
    // The detail area on the page.
    Rect body() const;
    void setBody(Rect body);
    Paper paper() const { return paper_; }
    void setPaper(Paper paper) { paper_ = paper; }
    bool landscape() const { return landscape_; }
    void setLandscape(bool on) { landscape_ = on; }
    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    // How texts are measured when they are wrapped; estimatedTextWidth unless set (the kit's
    // textWidth measures with the real fonts).
    void setTextMeasure(TextMeasure measure) { measure_ = std::move(measure); }
    PrinterProperties& printer() { return printer_; }
    const PrinterProperties& printer() const { return printer_; }

    // Prints a detail band at the next free place, breaking the page first when it does not
    // fit. A hidden band prints nothing. Throws std::invalid_argument for a page header,
    // page footer or form band, which the engine prints itself.
    void print(std::string_view band);
    void print(const BandRef& band);
    // Ends the current page now; the next band starts a new page.
    void breakPage();
    // Ends the last page and gives the finished pages.
    PageQueue& finish();
    PageQueue& pages() { return pages_; }
    const PageQueue& pages() const { return pages_; }

    // Number of the page being printed (0 before the first band).
    int pageNumber() const { return pageNumber_; }
    // Free height left in the detail area of the current page (the whole area when no
    // page is open), in the report's current unit.
    std::int32_t remaining() const;

  private:
    friend class ControlRef;
    friend class BandRef;

    struct ControlState {
        Control declared;  // positions in thousandths of an inch
        int id = 0;
        std::size_t band = 0;
        std::size_t valueSlot = 0;  // where the value named by the field is kept
        // The field's picture as read for its first value; read again once it changes.
        mutable std::optional<Picture> picture;
        // The value the field showed last and its text: the same value shown again (a date,
        // a unit, a group footer drawn after every detail) is not formatted again.
        mutable std::optional<FieldValue> shownValue;
        mutable std::string shownText;
    };
    struct BandState {
        Band declared;  // without controls; positions in thousandths of an inch
        bool hidden = false;
        std::vector<std::size_t> controls;
        int group = -1;  // index of its group break
    };
    struct BreakState {
        Break declared;
        std::size_t valueSlot = 0;  // where the watched value is kept
        int parent = -1;
        int depth = 0;
        std::vector<int> chain;  // this break and those around it, outermost first
        int header = -1;         // band indices
        int footer = -1;
        bool open = false;
        FieldValue last;
        std::vector<PageItem> footerItems;  // the footer as composed after the last detail
        std::int32_t footerHeight = 0;
        bool footerComposed = false;
    };

    std::int32_t toThou(std::int32_t v) const;
    std::int32_t fromThou(std::int32_t v) const;
    std::size_t addControl(std::size_t band, Control control, int id);
    ControlState& state(int id);
    const ControlState& state(int id) const;
    std::size_t bandIndex(std::string_view name) const;
    // The place of a named value, made (empty) when the name is new.
    std::size_t valueSlot(std::string_view name);

    void printBand(std::size_t index);
    BandTexts composeTexts(std::size_t index, std::int32_t columns);
    void placeBand(const BandState& band);
    // Ends a page that the next band does not fit, and starts the next one with the headings
    // in force.
    void continueOnNextPage();
    void noteHeading(const BandState& band);
    void addBreaks(const std::vector<Break>& breaks);
    const std::vector<int>& breakChain(int group) const;
    void openGroups(int group);
    void closeGroups(std::vector<int> closing);
    void composeFooters(int group);
    void placeItems(const BandState& band, const std::vector<PageItem>& items, std::int32_t height);
    void startPage();
    void endPage();
    // The lines of a growing text as it prints in this band.
    struct GrownText {
        std::size_t control = 0;
        std::vector<std::string> lines;
        std::int32_t lineHeight = 0;
        std::int32_t height() const { return static_cast<std::int32_t>(lines.size()) * lineHeight; }
    };
    // With a measure (a text printer's columns) a text wraps at the line's end (`lineEnd`), not
    // at its box.
    std::vector<GrownText> growingTexts(const BandState& band, const TextMeasure& measure = {},
                                        std::int32_t lineEnd = 0) const;
    // The band's height with its growing texts.
    std::int32_t grownHeight(const BandState& band, const std::vector<GrownText>& texts) const;
    void printAcrossPages(const BandState& band, const GrownText& text);
    void drawBand(const BandState& band, std::int32_t x, std::int32_t y,
                  const std::vector<GrownText>& texts = {});
    void drawControl(const BandState& band, const ControlState& c, std::int32_t x, std::int32_t y,
                     const std::vector<std::string>* grownLines = nullptr);
    std::string fieldText(const ControlState& c) const;
    std::string formatField(const ControlState& c, const FieldValue& value) const;
    std::string pageNumberText(const ControlState& c) const;
    FieldValue fieldValue(const ControlState& c) const;
    const Font& fontOf(const Control& c) const;

    Unit units_;
    Paper paper_;
    bool landscape_;
    Rect body_;  // thousandths of an inch
    Font font_;
    std::string title_;
    PrinterProperties printer_;
    TextMeasure measure_;

    std::vector<BandState> bands_;
    std::vector<BreakState> breaks_;
    std::vector<ControlState> controls_;
    NameMap<std::size_t> bandByName_;
    NameMap<std::size_t> controlByName_;
    std::unordered_map<int, std::size_t> controlById_;
    NameMap<std::size_t> valueSlots_;  // the named values' places in values_
    std::vector<FieldValue> values_;
    int created_ = 0;

    PageQueue pages_;
    Page page_;
    std::vector<PageItem>* target_ = &page_.items;  // where controls are drawn
    bool pageOpen_ = false;
    bool pageHasDetail_ = false;
    std::int32_t cursor_ = 0;  // top of the next detail band, thousandths of an inch
    int pageNumber_ = 0;
    std::vector<std::size_t> headings_;  // the heading bands in force, in print order
    bool headingLast_ = false;           // the last band printed was a heading
};

// The text lines a text block of this width shows in this font: its own line breaks, and
// words wrapped where a line would run past the width (measured with `measure`, or
// estimated when it is empty).
std::vector<std::string> wrapText(std::string_view text, std::int32_t width, const Font& font,
                                  const TextMeasure& measure = {});
// A text's width estimated from its length: 0.6 em a character for monospaced faces (exact
// for Courier New), about 0.53 em for the others.
std::int32_t estimatedTextWidth(std::string_view text, const Font& font);
// Height in thousandths of an inch of one line of text in a font.
std::int32_t lineHeight(const Font& font);

}  // namespace qv::report
