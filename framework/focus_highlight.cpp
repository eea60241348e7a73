#include "framework/focus_highlight.h"

#include <algorithm>

#include "platform/runtime/values/text.h"
#include "platform/runtime/windows/events.h"

namespace qv::framework {

namespace {

using win::Kind;

// Kinds never painted: static and container controls, and buttons.
constexpr std::int16_t ExcludedKinds[] = {1,  2,   3,   4,  5,  6,  7,  10, 13, 18, 25, 32,
                                          35, 270, 128, 19, 20, 22, 24, 37, 38, 39, 9};

constexpr int Bold = 700;

}  // namespace

void FocusHighlightClass::Init(win::Window& window, const FocusHighlightLook& look) {
    window_ = &window;
    CHANGECOLOR = look.changeColor;
    BACKGROUNDCOLOR = look.backgroundColor;
    USEBOLDTEXT = look.useBoldText;
    EXCLUDEDROPLIST = 0;
    BACKGROUNDCOLORREQUIRED = look.backgroundColorRequired;
    DISPLAYBOX = look.displayBox;
    BOXFILLCOLOR = look.boxFillColor;
    BOXBORDERCOLOR = look.boxBorderColor;
    BOXSIZE = look.boxSize;
    BOXFILLCOLORREQUIRED = look.boxFillColorRequired;
    BOXBORDERCOLORREQUIRED = look.boxBorderColorRequired;
    DISPLAYINDICATOR = look.displayIndicator;
    INDICATORCOLOR = look.indicatorColor;
    INDICATORCHARACTER = clipped(look.indicatorCharacter);
    INDICATOROFFSET = look.indicatorOffset;
    for (std::int16_t kind : ExcludedKinds) {
        AddExcludeType(kind);
    }
}

void FocusHighlightClass::AddExcludeType(int kind) {
    EXCLUDEDCONTROLTYPE.push_back(static_cast<std::int16_t>(kind));
}

void FocusHighlightClass::TakeEvent() {
    if (window_ == nullptr) {
        return;
    }
    const win::Event& e = window_->event();
    if (e.code == SelectingEvent || e.code == win::event::Selected) {
        ResetControl();
        HighlightControl(e.field != 0 ? e.field : window_->focus());
    } else if (e.code == win::event::Maximized || e.code == RedrawEvent) {
        ResetControl();
        HighlightControl(SCFIELD);
    }
}

std::uint8_t FocusHighlightClass::CanHighlight(int control) {
    if (control == 0 || window_ == nullptr || !exists(control) || !window_->enabled(control) ||
        !window_->visible(control)) {
        return 0;
    }
    auto kind = static_cast<std::int16_t>(window_->control(control).kind);
    return std::find(EXCLUDEDCONTROLTYPE.begin(), EXCLUDEDCONTROLTYPE.end(), kind) ==
                   EXCLUDEDCONTROLTYPE.end()
               ? 1
               : 0;
}

void FocusHighlightClass::HighlightControl(int control) {
    if (CanHighlight(control) == 0) {
        SCFIELD = 0;
        return;
    }
    SCFIELD = control;
    win::Control& c = window_->control(control);
    SCSTYLE = c.font.weight;
    SCCOLOR = c.background;
    // A combo's drop-down part has no colours of its own here, so it keeps its look anyway.
    if (colouredKind(c.kind) && CHANGECOLOR == 1) {
        if (USEBOLDTEXT == 1) {
            c.font.weight = Bold;
        }
        c.background = c.required ? BACKGROUNDCOLORREQUIRED : BACKGROUNDCOLOR;
    }
    if (DISPLAYBOX == 1 || DISPLAYINDICATOR == 1) {
        drawMarks(c);
    }
}

void FocusHighlightClass::ResetControl() {
    if (window_ == nullptr) {
        return;
    }
    if (SCFIELD != 0 && exists(SCFIELD)) {
        win::Control& c = window_->control(SCFIELD);
        if (colouredKind(c.kind) && CHANGECOLOR == 1) {
            c.background = SCCOLOR;
            if (USEBOLDTEXT == 1) {
                c.font.weight = SCSTYLE;
            }
        }
    }
    removeMarks();
}

bool FocusHighlightClass::exists(int control) const {
    std::vector<int> all = window_->fields();
    return std::find(all.begin(), all.end(), control) != all.end();
}

// Lists and rich texts paint their own selection; only their box and indicator are shown.
bool FocusHighlightClass::colouredKind(win::Kind kind) const {
    return kind != Kind::Rtf && kind != Kind::List && kind != Kind::DropList;
}

void FocusHighlightClass::drawMarks(const win::Control& c) {
    SCX = static_cast<std::int16_t>(c.x);
    SCY = static_cast<std::int16_t>(c.y);
    SCW = static_cast<std::int16_t>(c.width);
    SCH = static_cast<std::int16_t>(c.height);
    bool required = c.required;
    if (DISPLAYBOX == 1) {
        box_ = window_->add(Kind::Box, {}, {}, c.parent);
        win::Control& box = window_->control(box_);
        box.x = SCX - BOXSIZE;
        box.y = SCY - BOXSIZE;
        box.width = SCW + 2 * BOXSIZE;
        box.height = SCH + 2 * BOXSIZE;
        box.background = required ? BOXFILLCOLORREQUIRED : BOXFILLCOLOR;
        box.font.color = required ? BOXBORDERCOLORREQUIRED : BOXBORDERCOLOR;
    }
    if (DISPLAYINDICATOR == 1) {
        indicator_ = window_->add(Kind::String, {}, INDICATORCHARACTER, c.parent);
        win::Control& mark = window_->control(indicator_);
        mark.x = SCX - INDICATOROFFSET;
        mark.y = SCY;
        mark.font.color = INDICATORCOLOR;
    }
}

void FocusHighlightClass::removeMarks() {
    for (int* mark : {&box_, &indicator_}) {
        if (*mark != 0 && exists(*mark)) {
            window_->destroy(*mark);
        }
        *mark = 0;
    }
}

}  // namespace qv::framework
