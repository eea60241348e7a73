// The layouts of the CRM task list (portrait) and the contractor list (landscape, its columns
// closed up when the report opens).

#include "settlements/letter_layout.h"
#include "settlements/listy.h"

namespace qv::settlements {
namespace {

using namespace qv::report;

// The three bytes are equal, so the shade is the same whichever order the colours are read in.
constexpr std::int32_t kGrey = 0xE3E3E3;

// All parts are placed back from the right edge, so one footer fits both page widths. At 7900 the
// caption takes 6200 to 6700, the page number 6750 to 7150, the slash starts at 7180 and the last
// text fills 7300 to 7900.
Band pageNumbers(std::int32_t x, std::int32_t y, std::int32_t width) {
    return pageFooter(
        "FOOTER", {x, y, width, 200},
        {
            Caption{"STRING_STRONA", {width - 1700, 0, 500, 180}, "Strona:", Align::Right},
            String{"REPORTPAGENUMBER",
                   {width - 1150, 0, 400, 180},
                   "@n3",
                   Align::Right,
                   {},
                   pageNumber()},
            Caption{"STRING_SLASH", {width - 720, 0, 100, 180}, "/"},
            String{"CPCSPGOFPGSTR", {width - 600, 0, 600, 180}, "@s10"},
        });
}

// CRM: the rules of the caption row and the task line.
constexpr std::int32_t kCrmRules[] = {156, 563, 1604, 3156, 3844, 4958, 6042, 7719};

Layout makeCrm() {
    std::vector<Control> header = {
        Caption{"STRING_TYTUL", {156, 0, 5000, 300}, "Lista zadań", Align::Left, arial(14, true)},
        Box{"BOX1", {156, 400, 7563, 220}, kBlack, kGrey},
    };
    // The captions, fields and pictures are matched by index, so a new column needs an entry in
    // each, one more rule in kCrmRules and higher loop limits.
    const char* captions[] = {"Lp.",       "Typ zadania", "Temat", "Data",
                              "Termin od", "Termin do",   "Status"};
    std::vector<Control> line;
    const char* fields[] = {"LP", "TYP", "TEMAT", "DATA_C", "DATA_OD", "DATA_DO", "STATUS_F"};
    const char* pictures[] = {"@n_8", "@s49", "@s49", "@d17", "@d17", "@d17", "@s29"};
    for (std::size_t i = 0; i < 7; ++i) {
        // A column lies between two neighbouring rules with 30 free on each side. For "Typ
        // zadania" that is x = 563 + 30 = 593 and width 1604 - 563 - 60 = 981.
        const std::int32_t x = kCrmRules[i] + 30;
        const std::int32_t w = kCrmRules[i + 1] - kCrmRules[i] - 60;
        header.push_back(Caption{"H_" + std::to_string(i + 1),
                                 {x, 420, w, 180},
                                 captions[i],
                                 Align::Left,
                                 arial(8, true)});
        // The two term columns share their width between date and time. For "Termin od" the width
        // is 1024, so the date starts at 4988 and the time at 5500, 512 each.
        if (i == 4 || i == 5) {
            line.push_back(String{fields[i], {x, 0, w / 2, 150}, pictures[i]});
            line.push_back(
                String{i == 4 ? "GODZINA_OD" : "GODZINA_DO", {x + w / 2, 0, w / 2, 150}, "@t7"});
        } else {
            line.push_back(String{
                fields[i], {x, 0, w, 150}, pictures[i], i == 0 ? Align::Right : Align::Left});
        }
    }
    // Eight rules for seven columns: the last one closes the table at 7719, the box's right edge
    // (156 + 7563). In the rows they are as tall as the band, so they join from one line to the
    // next.
    for (std::size_t i = 0; i < 8; ++i) {
        header.push_back(Line{"LINE_H" + std::to_string(i), {kCrmRules[i], 400, 0, 220}});
        line.push_back(Line{"LINE_D" + std::to_string(i), {kCrmRules[i], 0, 0, 156}});
    }
    line.push_back(Line{"LINE_POD", {156, 156, 7563, 0}});
    Layout layout;
    layout.title = "Lista zadań";
    layout.body = {300, 1000, 7900, 9900};
    layout.font = arial(8);
    // The control lists are moved into the bands, so nothing may be added to them after this
    // point.
    layout.bands = {pageHeader("HEADER", {300, 300, 7900, 650}, std::move(header)),
                    Band{"DETAIL", 156, std::move(line)}, pageNumbers(300, 11000, 7900)};
    return layout;
}

// The contractor list's columns: use, caption, field, picture, font, left rule in the caption
// row and in the row band, width.
struct Column {
    const char* caption;
    const char* field;
    const char* picture;
    // Chooses the font of the row's field only; the captions are in Arial whatever it says.
    bool courierFont;
    std::int32_t captionX;
    std::int32_t rowX;
    std::int32_t width;
};
// After "Lp.", which has no switch in the variant, the order is that of the fields of
// KolumnyKontrahentow.
constexpr Column kColumns[] = {
    {"Lp.", "LP", "@n_8", false, 156, 146, 407},
    {"Nazwa", "NAZWA", "@s15", true, 563, 552, 1063},
    {"Nazwa pełna", "NAZWA_PELNA", "@s22", true, 1625, 1615, 1552},
    {"Adres", "ADRES", "@s30", true, 3177, 3167, 2060},
    {"Nip", "NIP", "@s20", false, 5271, 5260, 886},
    {"Konto FK", "KONTO_FK", "@s20", false, 6156, 6146, 856},
    {"Telefon", "TELEFON", "@s30", false, 7010, 7000, 1125},
    {"Adres WWW", "WWW", "@s100", false, 8365, 8354, 2031},
};

Layout makeKontrahenci() {
    std::vector<Control> header = {
        Caption{
            "STRING_TYTUL", {0, 0, 5000, 300}, "Lista kontrahentów", Align::Left, arial(14, true)},
        Box{"BOX1", {156, 420, 10236, 220}, kBlack, kGrey},
    };
    // Each row draws its own top edge, and the right edge stands at 146 + 10229 = 10375. The
    // bottom edge of the last row comes from the ZAMKNIECIE band.
    std::vector<Control> row = {Line{"LINE_GORA", {146, 0, 10229, 0}},
                                Line{"LINE_KONIEC", {10375, 0, 0, 156}}};
    for (std::size_t i = 0; i < 8; ++i) {
        const Column& c = kColumns[i];
        // The width stays 0 here and is set in the loops below, which find the control by its
        // name: "H_" and the field for a caption, the bare field name for a row. A control named
        // otherwise would keep width 0.
        header.push_back(Caption{std::string("H_") + c.field,
                                 {c.captionX + 30, 440, 0, 180},
                                 c.caption,
                                 Align::Left,
                                 arial(8, true)});
        header.push_back(Line{std::string("LINE_H_") + c.field, {c.captionX, 420, 0, 220}});
        row.push_back(String{c.field,
                             {c.rowX + 30, 0, 0, 150},
                             c.picture,
                             i == 0 ? Align::Right : Align::Left,
                             c.courierFont ? courier(8) : arial(8)});
        row.push_back(Line{std::string("LINE_R_") + c.field, {c.rowX, 0, 0, 156}});
    }
    // The fields and captions fill their column.
    for (Control& control : header) {
        // The rules are named "LINE_H_...", which does not begin with "H_", so they are passed
        // over and stay upright lines of width 0.
        if (control.kind == ControlKind::String || control.use.rfind("H_", 0) == 0) {
            for (const Column& c : kColumns) {
                if (control.use == std::string("H_") + c.field) {
                    control.at.width = c.width - 60;
                }
            }
        }
    }
    for (Control& control : row) {
        for (const Column& c : kColumns) {
            if (control.use == c.field) {
                // The 60 leaves 30 free on each side, as the text starts 30 after the rule: NAZWA
                // gets 1063 - 60 = 1003.
                control.at.width = c.width - 60;
            }
        }
    }
    Layout layout;
    layout.title = "Lista kontrahentów";
    layout.landscape = true;
    // The body begins under the header at 635 + 656 = 1291 and is 6157 high, so it ends at 7448,
    // where the footer starts. The header's height has to change in all three places together.
    layout.body = {406, 635 + 656, 10604, 6813 - 656};
    layout.font = arial(8);
    layout.bands = {
        pageHeader("HEADER", {406, 635, 10604, 656}, std::move(header)),
        Band{"DETAIL", 156, std::move(row)},
        Band{"ZAMKNIECIE", 83, {Line{"LINE_ZAMKNIECIE", {146, 0, 10229, 0}}}},
        pageNumbers(406, 7448, 10604),
    };
    return layout;
}

}  // namespace

// Built at the first call and shared by all callers as a constant; a report that needs to change
// it has to work on a copy.
const report::Layout& crmLayout() {
    static const report::Layout layout = makeCrm();
    return layout;
}

const report::Layout& listaKontrahentowLayout() {
    static const report::Layout layout = makeKontrahenci();
    return layout;
}

}  // namespace qv::settlements
