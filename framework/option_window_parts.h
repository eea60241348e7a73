#pragma once
// What the document printouts' option windows (the invoices' and the orders') build their
// controls from: the sheet and its tabs, the builders of check boxes, options with their radios
// and layout controls, the order list's lines, the classifier fields' tab, and the two helpers
// every such window runs over its controls (radios numbered, list lines).

#include <algorithm>
#include <array>
#include <string_view>

#include "framework/classifier_checklist.h"
#include "framework/variant_window.h"

namespace qv::framework::option_window {

using win::Kind;

// The sheet and its tabs.
inline constexpr std::string_view Sheet = "?Arkusz";
inline constexpr std::string_view Tab1 = "?Tab1";
inline constexpr std::string_view Tab2 = "?Tab2";
inline constexpr std::string_view Tab3 = "?Tab3";
inline constexpr std::string_view Pozycje = "?GrupaPozycje";
inline constexpr std::string_view PolaGroup = "?GrupaPola";

// The bold list and the classifier checklist: their values are kept by the window, not by
// one control's value.
inline constexpr std::string_view BoldList = "?KolumnaBold";
inline constexpr std::string_view Checklist = "?PolaDodatkowe";

// The lines of the order list, the order of adding first.
inline constexpr std::string_view SortLines[] = {"wg porządku dodawania", "wg nazwy",
                                                 "wg indeksu katalogowego", "wg indeksu handlowego",
                                                 "wg lokalizacji"};

constexpr OptionControl check(std::string_view use, const VariantKey& key, std::string_view text,
                              std::string_view parent = Tab1) {
    return parameter({.kind = Kind::Check, .use = use, .text = text, .parent = parent}, key);
}
constexpr OptionControl option(std::string_view use, const VariantKey& key, std::string_view text,
                               std::string_view parent) {
    return parameter({.kind = Kind::Option, .use = use, .text = text, .parent = parent}, key);
}
constexpr OptionControl radio(std::string_view use, std::string_view text,
                              std::string_view parent) {
    return {.kind = Kind::Radio, .use = use, .text = text, .parent = parent};
}
constexpr OptionControl layout(Kind kind, std::string_view use, std::string_view text,
                               std::string_view parent) {
    return {.kind = kind, .use = use, .text = text, .parent = parent};
}

// A window's controls in tab order, put together from its own runs and shared groups.
template <std::size_t... N>
constexpr std::array<OptionControl, (N + ...)> joinControls(
    const std::array<OptionControl, N>&... parts) {
    std::array<OptionControl, (N + ...)> all{};
    std::size_t next = 0;
    ((std::copy(parts.begin(), parts.end(), all.begin() + next), next += N), ...);
    return all;
}

// The classifier fields on their tab: the checklist in "Zaznacz pole do wydruku" and "Drukuj
// pola" before or after the positions (PrzedPoPozycjach).
constexpr std::array<OptionControl, 5> classifierFields(std::string_view tab) {
    return {layout(Kind::Group, PolaGroup, "Zaznacz pole do wydruku", tab),
            layout(Kind::List, Checklist, "", PolaGroup),
            option("?PAR:PrzedPoPozycjach", {.name = kPrzedPoPozycjachKey}, "Drukuj pola", tab),
            radio("?PrzedPoPozycjach:Radio0", "przed pozycjami", "?PAR:PrzedPoPozycjach"),
            radio("?PrzedPoPozycjach:Radio1", "po pozycjach", "?PAR:PrzedPoPozycjach")};
}

// Gives the radios of each option group 0, 1, 2, ... in their order.
void numberRadios(win::Window& window);

// A list line of one cell.
win::Row lineRow(std::string_view text);

}  // namespace qv::framework::option_window
