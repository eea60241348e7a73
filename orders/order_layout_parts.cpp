/*
 * Supplies the building blocks that the order layouts share: helpers that place controls in table
 * columns, and ready-made bands for the company header, page break, closing rule, serial codes,
 * long text, signatures and page footer. The functions return new values and keep no state, so a
 * layout may change what it gets without touching another. Column positions go through cell, which
 * insets the text, while columnRules draws on the bare edges.
 */
#include "orders/order_layout_parts.h"

#include <utility>

#include "framework/printout/layout_kit.h"

namespace qv::orders::parts {

using namespace qv::report;
using framework::printout::arial;
using framework::printout::kShade;

namespace {
// Space kept free on both sides of a cell, so that text does not touch the vertical rules.
constexpr std::int32_t kPad = 30;
}

// A column at 0 of width 1200 with y 10 and height 170 gives the rectangle 30, 10, 1140, 170. The
// column must be wider than 60, or no width is left.
Rect cell(Column column, std::int32_t y, std::int32_t height) {
    return Rect{column.x + kPad, y, column.width - 2 * kPad, height};
}

std::vector<Control> columnRules(const std::string& prefix, const std::vector<std::int32_t>& edges,
                                 std::int32_t height) {
    std::vector<Control> rules;
    // The names count from 1, the index from 0: prefix "LINE_D" with edges 0 and 1200 gives
    // LINE_D1 and LINE_D2. A width of 0 makes the line vertical.
    for (std::size_t i = 0; i < edges.size(); ++i) {
        rules.push_back(Line{prefix + std::to_string(i + 1), {edges[i], 0, 0, height}});
    }
    return rules;
}

// Both lists are taken by value, and the controls of the second are moved behind those of the
// first, so the order within each list is kept.
std::vector<Control> with(std::vector<Control> controls, std::vector<Control> more) {
    for (Control& c : more) {
        controls.push_back(std::move(c));
    }
    return controls;
}

Caption heading(const char* use, Column column, std::int32_t y, const char* text) {
    return Caption{use, cell(column, y, 170), text, Align::Center, arial(7, true)};
}

String netGross(const char* use, Column column) {
    // The bound value lets several controls with different names show the same text, one in each
    // price column that has this caption.
    return String{.use = use,
                  .at = cell(column, 210, 170),
                  .picture = "@s20",
                  .align = Align::Center,
                  .font = arial(7),
                  .value = bind("NAPIS_NETTO_BRUTTO")};
}

// The signed money picture unless another is given.
String amount(const char* use, Column column, const char* value, std::int32_t y,
              const char* picture) {
    // The control's name and the field it shows are separate here, so the name is free to carry a
    // prefix such as CENA_ or BRUTTO_.
    return String{.use = use,
                  .at = cell(column, y, 170),
                  .picture = picture != nullptr ? picture : framework::printout::kAmountSigned14,
                  .align = Align::Right,
                  .font = arial(7),
                  .value = bind(value)};
}

Band firma() {
    // The image starts hidden. It and the company text both begin at the top left corner, so
    // showing the image where the text stays in place makes them overlap.
    return Band{"FIRMA",
                800,
                {
                    Image{.use = "IMAGE1", .at = {0, 0, 1500, 700}, .hidden = true},
                    Text{"NAGLOWEKFIRMOWY", {0, 0, 4600, 180}, "", Align::Left, arial(8), true},
                }};
}

Band polaDodatkowe() {
    return Band{"POLADODATKOWE", 200, {}};
}

Band podsumowanieStrony() {
    // pageAfter ends the page after this rule, so printing the band is what forces the page break.
    return Band{.name = "PODSUMOWANIE_STRONY",
                .height = 60,
                .controls = {Line{"LINE40", {0, 0, kWidth, 0}}},
                .pageAfter = true};
}

Band liniaKoncowa() {
    return Band{"LINIA_KONCOWA", 60, {Line{"LINE32", {0, 0, kWidth, 0}}}};
}

Band zamowienia() {
    return Band{
        "ZAMOWIENIA",
        300,
        {String{"STRING54", {0, 60, kWidth, 200}, "@s60", Align::Left, arial(9, true, true)}}};
}

Band kodyEgzemplarzowe() {
    // The running number binds LP under the name LP_KODY, because the positions table has a
    // control named LP of its own.
    return Band{"KODY_EGZEMPLARZOWE",
                220,
                {
                    Box{"BOX_KODY", {0, 0, kWidth, 220}, kBlack, kShade},
                    String{.use = "LP_KODY",
                           .at = {50, 20, 400, 180},
                           .picture = "@n4",
                           .align = Align::Right,
                           .font = arial(8, true),
                           .value = bind("LP")},
                    String{"KOL:INDEKS", {550, 20, 2000, 180}, "@s40", Align::Left, arial(8)},
                    String{"KOL:NAZWART", {2600, 20, 4600, 180}, "@s100", Align::Left, arial(8)},
                }};
}

Band bardzoDuzyTekst() {
    return Band{"BARDZODUZYTEKST",
                200,
                {Text{"DUZYTEKST", {100, 10, kWidth - 100, 180}, "", Align::Left, arial(8), true}}};
}

Band podpisy() {
    return Band{"PODPISY",
                1100,
                {
                    Text{"ZAMV:UWAGI", {0, 100, kWidth, 180}, "@s255", Align::Left, arial(8), true},
                    String{"SPORZADZIL", {0, 400, 4000, 180}, "@s100", Align::Left, arial(8)},
                    Line{"LINE_PODPIS", {4600, 900, 2600, 0}},
                    Caption{"STRING_PODPISY",
                            {4600, 920, 2600, 160},
                            "Pieczęć i podpisy",
                            Align::Center,
                            arial(7)},
                }};
}

Band pageHeader(const std::string& footer, std::vector<Control> more) {
    // The footer argument names the control that holds the footer text, so a caller chooses the
    // text by passing that name. Controls in more come after the standard ones.
    std::vector<Control> controls = {
        Caption{"STRING_STRONA", {0, 0, 450, 160}, "Strona", Align::Left, arial(7)},
        String{"REPORTPAGENO", {450, 0, 300, 160}, "@n3", Align::Left, arial(7), pageNumber()},
        Caption{"STRING_Z", {750, 0, 100, 160}, "/", Align::Left, arial(7)},
        String{"CPCSPGOFPGSTR", {850, 0, 600, 160}, "@s10", Align::Left, arial(7)},
        Line{"LINE_STOPKA", {0, 190, kWidth, 0}},
        String{.use = footer, .at = {0, 210, 5600, 160}, .picture = "@s120", .font = arial(6)},
    };
    // The band is placed on the page 100 below the end of the body, so it moves along when the
    // body's top or height changes.
    return pageFooter("PAGE_HEADER", {kLeft, kTop + kBodyHeight + 100, kWidth, 400},
                      with(std::move(controls), std::move(more)));
}

}  // namespace qv::orders::parts
