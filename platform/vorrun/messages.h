#pragma once
// The library's message boxes and its text window, shown through the screen of the window
// layer (the scripted user in tests and in the host). "|" in a text breaks a line.

#include <string_view>

namespace qv::vorrun {

inline constexpr std::string_view kTitlePytanie = "TOVARIX: Pytanie";
inline constexpr std::string_view kTitleOstrzezenie = "TOVARIX: Ostrzeżenie";
inline constexpr std::string_view kTitleInformacja = "TOVARIX: Informacja";

// Warning box with an OK button.
void MSG_OSTRZEZENIE(std::string_view text);
// Information box with an OK button.
void MSG_INFORMACJA(std::string_view text);
// Question with Yes and No, Yes the default: 2 (yes) or 4 (no). A title given replaces
// "TOVARIX: Pytanie".
int MSG_PYTANIE(std::string_view question, std::string_view title = {});
// A window that shows a long text (an SQL statement, a list of errors) under a caption,
// read-only, until the user closes it.
void ERRORWIN(std::string_view text, std::string_view caption);

}  // namespace qv::vorrun
