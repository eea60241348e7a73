// The printed layout of the goods ranking: A4 landscape, the title with the run date, the
// range and company line, the parameter line printed once per option, the column headings in
// a shaded box, one line per ranking row, and a page footer with the footer text, the page of
// pages and the title again.

#include "analyses/ranking_towarow.h"
#include "framework/printout/layout_kit.h"

namespace qv::analyses {
namespace {

using namespace qv::report;
using namespace qv::framework::printout;

// Body and footer take this width, and the last column and the right-hand heading fields get what
// it leaves beside them, so they follow when it changes.
constexpr std::int32_t kWidth = kLandscapeWidth;
constexpr const char* kAmount = kAmountSigned14;
// Used for the delivered, remaining and sold quantities. With the blank-zero option the report
// replaces the picture of the last two at run time, while R_ILOSC keeps this one.
constexpr const char* kQuantity = "@n-14_`4";
constexpr const char* kPercent = "@n-7`2";

// The columns, left to right: where each starts and how wide it is.
struct Column {
    std::int32_t x;
    std::int32_t width;
};
// The columns touch without gaps: each x is the x plus the width of the one before, 0 + 1950 =
// 1950, then 1950 + 1150 = 3100. Widening one means moving those to its right; kZysk takes the
// rest up to kWidth.
constexpr Column kNazwa{0, 1950};
constexpr Column kIndeks{1950, 1150};
constexpr Column kData{3100, 850};
constexpr Column kIlosc{3950, 900};
constexpr Column kJed{4850, 450};
constexpr Column kPozIlosc{5300, 900};
constexpr Column kPozWartosc{6200, 950};
constexpr Column kPozProc{7150, 650};
constexpr Column kObrot{7800, 1000};
constexpr Column kSprzedaz{8800, 1050};
constexpr Column kZysk{9850, kWidth - 9850};

// Insets a column by 30 on both sides, so neighbouring texts stay 60 apart: kNazwa (0, 1950) gives
// x 30 and width 1890. Headings and row fields both come through here, which keeps them aligned.
Rect cell(Column c, std::int32_t y, std::int32_t height = 150) {
    return {c.x + 30, y, c.width - 60, height};
}

Band naglowekRaportu() {
    return Band{
        "NAGLOWEKRAPORTUP",
        420,
        {
            String{"STRING1", {0, 0, 8000, 320}, "@s80", Align::Left, arial(14, true), {}, false},
            Caption{"STRING2", {8300, 0, 1400, 180}, "Wydrukowano dnia:", Align::Right},
            String{"DATAWYDRUKU", {9750, 0, kWidth - 9750, 180}, "@d17", Align::Right},
        }};
}

Band zakres() {
    return Band{
        "ZAKRES",
        300,
        {
            Line{"LINE_ZAKRES", {0, 20, kWidth, 0}},
            Caption{"STRING3", {0, 80, 1700, 180}, "Dostawy z zakresu dat:"},
            String{"CZAKRESOPIS", {1750, 80, 2500, 180}, "@s40", Align::Left, arial(8, true)},
            Caption{"STRING4", {4500, 80, 600, 180}, "Firma:"},
            String{"NFIRMY", {5150, 80, kWidth - 5150, 180}, "@s50", Align::Left, arial(8, true)},
        }};
}

// One band serves all the parameter lines: before each printing the report replaces the caption
// and the value, and may move the value to make room for a longer caption. The x of 900 is the
// default it returns to.
Band parametr() {
    return Band{"PARAMETR",
                190,
                {
                    Caption{"STRINGPARAMETR", {0, 10, 2300, 180}, "Parametr:"},
                    String{"STRINGPARAMETRVALUE",
                           {900, 10, kWidth - 2300, 180},
                           "@s199",
                           Align::Left,
                           arial(8, true)},
                }};
}

// A heading of two lines over a column.
void heading(std::vector<Control>& controls, std::string_view use, Column c, std::string_view first,
             std::string_view second, Align align = Align::Right) {
    const Font bold = arial(8, true);
    // The suffixes _1 and _2 make the two lines addressable: for the grouped kinds the report
    // rewrites H_DATA_1 and H_ILOSC_2. The second line ends at 240 + 150 = 390, inside the box
    // that ends at 450.
    controls.push_back(
        Caption{std::string(use) + "_1", cell(c, 60), std::string(first), align, bold});
    controls.push_back(
        Caption{std::string(use) + "_2", cell(c, 240), std::string(second), align, bold});
}

Band naglowek() {
    std::vector<Control> controls{Box{"BOX1", {0, 30, kWidth, 420}, kBlack, kShade}};
    heading(controls, "H_NAZWA", kNazwa, "Nazwa artykułu", "", Align::Left);
    heading(controls, "H_INDEKS", kIndeks, "Numer katalogowy", "", Align::Left);
    heading(controls, "H_DATA", kData, "Data", "dostawy", Align::Left);
    heading(controls, "H_ILOSC", kIlosc, "Ilość", "z dostawy");
    heading(controls, "H_JED", kJed, "Jedn.", "miary", Align::Left);
    heading(controls, "H_POZ_ILOSC", kPozIlosc, "Pozostało", "(ilość)");
    heading(controls, "H_POZOSTALO", kPozWartosc, "Pozostało", "(wartość)");
    heading(controls, "H_POZ_PROC", kPozProc, "Pozostało", "[%]");
    heading(controls, "H_OBROT", kObrot, "Sprzedaż", "(ilość)");
    heading(controls, "H_SPRZEDAZ", kSprzedaz, "Sprzedaż", "(wartość)");
    heading(controls, "H_ZYSK", kZysk, "Zysk", "(wartość)");
    return Band{"NAGLOWEK", 480, std::move(controls)};
}

// The text pictures of 30, 19 and 10 characters equal the lengths to which printRow cuts the
// values, so both have to change together.
Band pozycja() {
    return Band{"POZYCJA",
                160,
                {
                    String{"R_NAZWA_ARTYKULU", cell(kNazwa, 10), "@s30"},
                    String{"R_INDEKS_ARTYKULU", cell(kIndeks, 10), "@s19"},
                    String{"R_DATA", cell(kData, 10), "@d17"},
                    String{"R_ILOSC", cell(kIlosc, 10), kQuantity, Align::Right},
                    String{"R_JED", cell(kJed, 10), "@s10"},
                    String{"R_ILOSC_R", cell(kPozIlosc, 10), kQuantity, Align::Right},
                    String{"R_POZOSTALO", cell(kPozWartosc, 10), kAmount, Align::Right},
                    String{"R_POZ_PROC", cell(kPozProc, 10), kPercent, Align::Right},
                    String{"R_OBROT", cell(kObrot, 10), kQuantity, Align::Right},
                    String{"R_SPRZEDAZ", cell(kSprzedaz, 10), kAmount, Align::Right},
                    String{"R_ZYSK", cell(kZysk, 10), kAmount, Align::Right},
                    Line{"LINE_POZYCJA", {0, 159, kWidth, 0}},
                }};
}

// Placed at 7820, just below the body, which ends at 400 + 7400 = 7800.
Band stopka() {
    return pageFooter(
        "STOPKA_STRONY", {500, 7820, kWidth, 420},
        {
            Line{"LINE_STOPKA", {0, 0, kWidth, 0}},
            String{"STOPKA", {0, 40, 7000, 180}, "@s100", Align::Left, arial(7)},
            Caption{"STRING90", {7200, 40, 550, 180}, "Strona"},
            String{"REPORTPAGENUMBER", {7760, 40, 400, 180}, "@n3", Align::Left, {}, pageNumber()},
            Caption{"STRING92", {8160, 40, 100, 180}, "/"},
            String{"CPCSPGOFPGSTR", {8270, 40, 600, 180}, "@s10"},
            String{"STRING91", {0, 240, kWidth, 180}, "@s80", Align::Left, arial(7, false, true)},
        });
}

Layout makeLayout() {
    Layout layout;
    layout.landscape = true;
    // The height has to hold what the report's line counter allows. The fullest first page takes
    // 420 + 300 + 7 parameter lines of 190 + 480 + 29 rows of 160 = 7170, a later one 480 + 36 x
    // 160 = 6240. Taller bands may need the counter changed too.
    layout.body = {500, 400, kWidth, 7400};
    layout.font = arial(7);
    layout.bands = {naglowekRaportu(), zakres(), parametr(), naglowek(), pozycja(), stopka()};
    return layout;
}

}  // namespace

// Built on the first call and kept for the life of the program, so the reference stays valid.
const report::Layout& rankingTowarowLayout() {
    static const report::Layout layout = makeLayout();
    return layout;
}

}  // namespace qv::analyses
