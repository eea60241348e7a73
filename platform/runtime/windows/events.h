#pragma once
// Numbers of the window run time: events, key codes, control kinds, colours, message-box
// buttons and icons. The library's window code compares with these numbers, so they keep the
// values the application's run time gave them.

#include <cstdint>

namespace qv::win {

// Events. Field events carry the control they belong to; window events carry control 0.
namespace event {
inline constexpr int Accepted = 0x01;
inline constexpr int NewSelection = 0x02;
inline constexpr int ScrollUp = 0x03;
inline constexpr int ScrollDown = 0x04;
inline constexpr int MouseDown = 0x0A;
inline constexpr int MouseUp = 0x0B;
inline constexpr int AlertKey = 0x10;
inline constexpr int PreAlertKey = 0x11;
inline constexpr int Dragging = 0x12;
inline constexpr int Drag = 0x13;
inline constexpr int Drop = 0x14;
inline constexpr int TabChanging = 0x16;
inline constexpr int Rejected = 0x1B;
inline constexpr int Selected = 0x101;
inline constexpr int CloseWindow = 0x201;
inline constexpr int CloseDown = 0x202;
inline constexpr int OpenWindow = 0x203;
inline constexpr int LoseFocus = 0x205;
inline constexpr int GainFocus = 0x206;
inline constexpr int Notify = 0x20A;
inline constexpr int Timer = 0x20B;
inline constexpr int Completed = 0x225;
inline constexpr int Maximized = 0x233;
// The first event number free for the program's own events (User, User + 1, ...).
inline constexpr int User = 0x400;
inline constexpr int Last = 0xFFF;
}  // namespace event

// Key codes: the key's own code plus Shift 0x100, Ctrl 0x200, Alt 0x400.
namespace key {
inline constexpr int Shift = 0x100;
inline constexpr int Ctrl = 0x200;
inline constexpr int Alt = 0x400;

inline constexpr int MouseLeft = 0x01;
inline constexpr int MouseRight = 0x02;
inline constexpr int MouseCenter = 0x03;
inline constexpr int MouseLeft2 = 0x05;  // double click of the left button
inline constexpr int MouseRight2 = 0x06;
inline constexpr int Backspace = 0x08;
inline constexpr int Tab = 0x09;
inline constexpr int Enter = 0x0D;
inline constexpr int Esc = 0x1B;
inline constexpr int Space = 0x20;
inline constexpr int PgUp = 0x21;
inline constexpr int PgDn = 0x22;
inline constexpr int End = 0x23;
inline constexpr int Home = 0x24;
inline constexpr int Left = 0x25;
inline constexpr int Up = 0x26;
inline constexpr int Right = 0x27;
inline constexpr int Down = 0x28;
inline constexpr int Insert = 0x2D;
inline constexpr int Delete = 0x2E;
inline constexpr int F1 = 0x70;  // F2 ... F12 follow
inline constexpr int F9 = 0x78;
inline constexpr int F10 = 0x79;
inline constexpr int F12 = 0x7B;
inline constexpr int ShiftTab = Shift + Tab;
inline constexpr int ShiftEnter = Shift + Enter;
// A letter or digit key is its upper-case character code, e.g. Ctrl + 'E'.
constexpr int letter(char c) {
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}
}  // namespace key

// Control kinds (a control's type number).
enum class Kind : int {
    SString = 1,
    String = 2,
    Image = 3,
    Region = 4,
    Line = 5,
    Box = 6,
    Ellipse = 7,
    Entry = 8,
    Button = 9,
    Prompt = 10,
    Option = 11,  // the group of radio buttons that holds their common value
    Check = 12,
    Group = 13,
    List = 14,
    Combo = 15,
    Spin = 16,
    Text = 17,  // multi-line text
    Radio = 21,
    DropList = 33,
    DropCombo = 34,
    Progress = 35,
    Sheet = 37,
    Tab = 38,
    Panel = 39,
    Rtf = 40,
};

// Colours are 0xBBGGRR; None means "the default colour".
namespace color {
inline constexpr std::int32_t None = -1;
inline constexpr std::int32_t Black = 0x000000;
inline constexpr std::int32_t White = 0xFFFFFF;
}  // namespace color

// Standard message-box buttons; a box may show several (added together). The box returns
// the one pressed.
namespace button {
inline constexpr int Ok = 1;
inline constexpr int Yes = 2;
inline constexpr int No = 4;
inline constexpr int Abort = 8;
inline constexpr int Retry = 16;
inline constexpr int Ignore = 32;
inline constexpr int Cancel = 64;
inline constexpr int Help = 128;
}  // namespace button

enum class Icon { None, Asterisk, Exclamation, Hand, Question, Information, Warning };

}  // namespace qv::win
