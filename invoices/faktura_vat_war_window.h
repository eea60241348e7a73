#pragma once
// What the option windows of the invoice printouts share: the controls' building blocks, the
// sheet with its three tabs, the lists' lines, and the window itself, which edits the keys it
// is given in their order over the controls it is given. A key without a control is read and
// written back unchanged.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "framework/variant_window.h"

namespace qv::invoices::option_window {

using framework::OptionControl;
using win::Kind;

// The sheet and its tabs.
inline constexpr std::string_view Sheet = "?Arkusz";
inline constexpr std::string_view Tab1 = "?Tab1";
inline constexpr std::string_view Tab2 = "?Tab2";
inline constexpr std::string_view Tab3 = "?Tab3";
inline constexpr std::string_view Zaliczkowe = "?GrupaZaliczkowe";
inline constexpr std::string_view Pozycje = "?GrupaPozycje";
inline constexpr std::string_view PolaGroup = "?GrupaPola";

// The controls whose values are not a plain number of one control.
inline constexpr std::string_view Margin = "?PAR:MarginesGorny";
inline constexpr std::string_view BoldList = "?KolumnaBold";
inline constexpr std::string_view Checklist = "?PolaDodatkowe";

inline constexpr std::string_view ThreeDigitPicture = "n3";

constexpr OptionControl check(std::string_view use, const framework::VariantKey& key,
                              std::string_view text, std::string_view parent = Tab1) {
    return framework::parameter({.kind = Kind::Check, .use = use, .text = text, .parent = parent},
                                key);
}
constexpr OptionControl option(std::string_view use, const framework::VariantKey& key,
                               std::string_view text, std::string_view parent) {
    return framework::parameter({.kind = Kind::Option, .use = use, .text = text, .parent = parent},
                                key);
}
constexpr OptionControl radio(std::string_view use, std::string_view text,
                              std::string_view parent) {
    return {.kind = Kind::Radio, .use = use, .text = text, .parent = parent};
}
constexpr OptionControl layout(Kind kind, std::string_view use, std::string_view text,
                               std::string_view parent) {
    return {.kind = kind, .use = use, .text = text, .parent = parent};
}

// How one window differs: its name, controls in tab order, keys in saving order, and the
// report id whose boxes are disabled (those forced to 0 and those keeping their value).
struct WindowDescription {
    std::string_view nazwa;
    std::span<const OptionControl> kontrolki;
    framework::KeyOrder klucze;
    double raportZWylaczonymi = 0;
    std::span<const std::string_view> wylaczoneZerowane = {};
    std::span<const std::string_view> wylaczoneZachowane = {};
};

// Runs the window over a variant of the report (variantId 0 = a new one); the name in the
// name field when it ends. GLOBALRESPONSE is 1 when the variant was saved.
std::string editVariant(const WindowDescription& opis, double reportId, double& variantId,
                        std::string_view previousName);

}  // namespace qv::invoices::option_window
