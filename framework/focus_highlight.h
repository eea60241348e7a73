#pragma once
// FocusHighlightClass: paints the background of the control that has the focus and gives the
// control left behind its own colour back. A window owns one object beside its window manager:
// Init after the window has opened, then TakeEvent with every event of the window (it never
// uses an event up).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/windows/window.h"

namespace qv::framework {

// The look Init is given, in the order of the class's fields.
struct FocusHighlightLook {
    std::uint8_t changeColor = 1;
    std::int32_t backgroundColor = 0xCCFFFF;  // pale yellow
    std::uint8_t useBoldText = 0;
    std::int32_t backgroundColorRequired = 0xCCFFFF;
    std::uint8_t displayBox = 0;
    std::int32_t boxFillColor = 0x80FFFF;
    std::int32_t boxBorderColor = 0;
    std::int16_t boxSize = 2;
    std::int32_t boxFillColorRequired = 0x80FFFF;
    std::int32_t boxBorderColorRequired = 0;
    std::uint8_t displayIndicator = 0;
    std::int32_t indicatorColor = 0x808080;
    std::string indicatorCharacter = "»";
    std::int16_t indicatorOffset = 8;
};

class FocusHighlightClass {
  public:
    // The run time's events after which the newly selected control is painted, and those after
    // which the window is redrawn and the painted control painted again.
    static constexpr int SelectingEvent = 21;
    static constexpr int RedrawEvent = 1023;

    FocusHighlightClass() = default;
    virtual ~FocusHighlightClass() = default;
    FocusHighlightClass(const FocusHighlightClass&) = delete;
    FocusHighlightClass& operator=(const FocusHighlightClass&) = delete;

    // Every window of the library passes the standard look (the defaults above).
    virtual void Init(win::Window& window, const FocusHighlightLook& look = {});
    virtual void TakeEvent();
    // Gives the painted control its own background (and style) back and removes the box and
    // the indicator.
    virtual void ResetControl();
    virtual void HighlightControl(int control);
    // 0 for no control, a disabled or hidden one, and one of an excluded kind.
    virtual std::uint8_t CanHighlight(int control);

    void AddExcludeType(int kind);

    std::uint8_t CHANGECOLOR = 0;
    std::int32_t BACKGROUNDCOLOR = 0;
    std::uint8_t USEBOLDTEXT = 0;
    std::uint8_t EXCLUDEDROPLIST = 0;
    std::int32_t BACKGROUNDCOLORREQUIRED = 0;
    std::uint8_t DISPLAYBOX = 0;
    std::int32_t BOXFILLCOLOR = 0;
    std::int32_t BOXBORDERCOLOR = 0;
    std::int16_t BOXSIZE = 0;
    std::int32_t BOXFILLCOLORREQUIRED = 0;
    std::int32_t BOXBORDERCOLORREQUIRED = 0;
    std::uint8_t DISPLAYINDICATOR = 0;
    std::int32_t INDICATORCOLOR = 0;
    std::string INDICATORCHARACTER;  // at most 2 characters
    std::int16_t INDICATOROFFSET = 0;
    std::int32_t SCFIELD = 0;
    std::int32_t SCCOLOR = 0;
    std::int32_t SCSTYLE = 0;
    std::int32_t SCPCOLOR = 0;
    std::int16_t SCX = 0, SCY = 0, SCW = 0, SCH = 0;
    std::vector<std::int16_t> EXCLUDEDCONTROLTYPE;

  private:
    bool exists(int control) const;
    bool colouredKind(win::Kind kind) const;
    void drawMarks(const win::Control& control);
    void removeMarks();

    win::Window* window_ = nullptr;
    // The box and the indicator are drawn as controls of their own, made at run time.
    int box_ = 0;
    int indicator_ = 0;
};

}  // namespace qv::framework
