#pragma once
// What the option windows of the invoice printouts (sales, farmer and intra-EU) share: their
// own control groups and the bold list's lines (the builders and the sheet are the document
// windows' own, framework/option_window_parts.h), and the window itself,
// which edits the keys it is given (framework/invoice_keys.h) in their order over the controls
// it is given. A key without a control is read and written back unchanged (0 in a new variant).
// Three keys are kept by the window rather than by one control: KolumnaBold (the bold list's line
// minus 1), PolaDodatkowe (the classifier checklist of the trade documents) and MarginesGorny (the
// text read goes back unless the user typed a margin, so a variant that never had one keeps the
// layout's top).

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "framework/invoice_keys.h"
#include "framework/option_window_parts.h"

namespace qv::framework::option_window {

inline constexpr std::string_view Zaliczkowe = "?GrupaZaliczkowe";

// The controls whose values are not a plain number of one control.
inline constexpr std::string_view Margin = "?PAR:MarginesGorny";

inline constexpr std::string_view ThreeDigitPicture = "n3";

// The lines of the bold list; KolumnaBold is the chosen line's number minus 1.
inline constexpr std::string_view BoldLines[] = {
    "Nie wyróżniaj", "LP liczba porządkowa", "Nazwa towaru lub usługi", "Indeks", "Kod kreskowy"};

// The classifier columns offered are those of the trade documents.
inline constexpr std::string_view RodzajKlasyfikatorow = "Dokument_handlowy";
// Shown on saving a variant that swaps seller and buyer and sets a seller-buyer gap (a window
// with both controls).
inline constexpr std::string_view OstrzezenieOdstepu =
    "W przypadku zamiany Sprzedawcy z Nabywcą|parametr odstępu w mm nie będzie miał|wpływu na "
    "postać wydruku!";

// "Dla towaru": the index line under each position (DrukujIKat 0 to 3).
constexpr std::array<OptionControl, 5> indexOption(std::string_view parent) {
    return {option("?PAR:DrukujIKat", invoice_key::DrukujIKat, "Dla towaru", parent),
            radio("?DrukujIKat:Radio0", "Nie drukuj indeksu lub kodu", "?PAR:DrukujIKat"),
            radio("?DrukujIKat:Radio1", "Drukuj indeks katalogowy", "?PAR:DrukujIKat"),
            radio("?DrukujIKat:Radio2", "Drukuj indeks handlowy", "?PAR:DrukujIKat"),
            radio("?DrukujIKat:Radio3", "Drukuj kod kreskowy (numerycznie)", "?PAR:DrukujIKat")};
}

// The order numbers settled by the document (DrukujSpecZamKli 0 to 3), under each window's
// caption.
constexpr std::array<OptionControl, 5> orderNumbersOption(std::string_view caption,
                                                          std::string_view parent) {
    return {
        option("?PAR:DrukujSpecZamKli", invoice_key::DrukujSpecZamKli, caption, parent),
        radio("?DrukujSpecZamKli:Radio0", "Nie drukuj", "?PAR:DrukujSpecZamKli"),
        radio("?DrukujSpecZamKli:Radio1", "Drukuj numery zamówień klienta",
              "?PAR:DrukujSpecZamKli"),
        radio("?DrukujSpecZamKli:Radio2", "Drukuj numery własne zamówień", "?PAR:DrukujSpecZamKli"),
        radio("?DrukujSpecZamKli:Radio3", "Drukuj numery własne i klienta",
              "?PAR:DrukujSpecZamKli")};
}

// The top margin's entry (or spin box) with its prompt.
constexpr std::array<OptionControl, 2> marginEntry(Kind kind, std::string_view parent) {
    return {layout(Kind::Prompt, "?PAR:MarginesGorny:Prompt",
                   "&Margines górny w milimetrach (stały odstęp na każdej stronie)", parent),
            // The margin is a number in the window, kept as text by the printout.
            OptionControl{.kind = kind,
                          .use = Margin,
                          .key = invoice_key::MarginesGorny.name,
                          .picture = ThreeDigitPicture,
                          .range = invoice_key::MarginesGorny.range,
                          .parent = parent}};
}

// The bold list in its group "Wyróżniaj czcionką pogrubioną".
inline constexpr std::string_view WyroznianieGroup = "?GrupaWyroznianie";
constexpr std::array<OptionControl, 2> boldListGroup(std::string_view parent) {
    return {layout(Kind::Group, WyroznianieGroup, "Wyróżniaj czcionką pogrubioną", parent),
            layout(Kind::List, BoldList, "", WyroznianieGroup)};
}

// Which positions a correction prints before it (PozPrzedKorekta 0 to 2) and after it
// (PozPoKorekcie 0 or 1).
constexpr std::array<OptionControl, 4> beforeCorrectionOption(std::string_view parent) {
    return {option("?PAR:PozPrzedKorekta", invoice_key::PozPrzedKorekta, "Pozycje przed korektą",
                   parent),
            radio("?PozPrzedKorekta:Radio0", "drukuj wszystkie", "?PAR:PozPrzedKorekta"),
            radio("?PozPrzedKorekta:Radio1", "drukuj tylko skorygowane", "?PAR:PozPrzedKorekta"),
            radio("?PozPrzedKorekta:Radio2", "nie drukuj", "?PAR:PozPrzedKorekta")};
}
constexpr std::array<OptionControl, 3> afterCorrectionOption(std::string_view parent) {
    return {option("?PAR:PozPoKorekcie", invoice_key::PozPoKorekcie, "Pozycje po korekcie", parent),
            radio("?PozPoKorekcie:Radio0", "drukuj wszystkie", "?PAR:PozPoKorekcie"),
            radio("?PozPoKorekcie:Radio1", "drukuj tylko skorygowane", "?PAR:PozPoKorekcie")};
}

// How one window differs: its name, controls in tab order (and those after the buttons), keys
// in saving order, the lines of its order list (a window without "?PAR:Sortowanie" has none),
// the tab that holds the bold list, and the report id whose boxes are disabled (those forced to
// 0 and those keeping their value).
struct WindowDescription {
    std::string_view nazwa;
    std::span<const OptionControl> kontrolki;
    KeyOrder klucze;
    std::span<const OptionControl> poPrzyciskach = {};
    std::span<const std::string_view> sortowanie = SortLines;
    // "1": the bold list shows the stored line and has the focus when the window opens;
    // otherwise it shows it when its tab is chosen.
    std::string_view zakladkaBold = "2";
    // The window's focus highlight (the VAT-RR windows have none).
    bool podswietlenie = true;
    // The name as the entry holds it is returned after a cancel too (otherwise the previous
    // name); the caller tells a save from a cancel by the response.
    bool nazwaPoAnulowaniu = false;
    double raportZWylaczonymi = 0;
    std::span<const std::string_view> wylaczoneZerowane = {};
    std::span<const std::string_view> wylaczoneZachowane = {};
};

// Runs the window over a variant of the report (variantId 0 = a new one); the name in the
// name field when it ends. GLOBALRESPONSE is 1 when the variant was saved.
std::string editVariant(const WindowDescription& opis, double reportId, double& variantId,
                        std::string_view previousName);

}  // namespace qv::framework::option_window
