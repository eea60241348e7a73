/*
 * Builds the parts the order reports have in common, in two groups that meet through control
 * names. The layout functions lay out the heading, caption and page bands, and openHeading later
 * fills the controls of those bands by the same names, so a name changed on one side must change
 * on the other. The text helpers supply what goes in: warehouse and company lines read from the
 * database, joined SQL conditions and the failure message. The date range text comes from the
 * shared globals, so it has to be set before openHeading runs.
 */
#include "orders/order_report_parts.h"

#include <utility>

#include "framework/printout/layout_kit.h"
#include "framework/report/report_procedure.h"
#include "orders/order_layout_parts.h"
#include "platform/db/connection.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"

namespace qv::orders::reports {

using namespace qv::report;
using framework::printout::arial;

std::string preparationFailed(std::string_view driverText) {
    std::string text = std::string(kPreparationFailed) + "|";
    // The bar separates the lines of the message. Without driver text the result has two lines and
    // one bar; with it, three lines and two bars.
    if (!driverText.empty()) {
        text += clipped(driverText) + "|";
    }
    return text + kTryAgain;
}

std::string magazynOpis(std::int64_t idMagazynu) {
    try {
        auto cursor = db::currentConnection()->run(
            "select symbol, nazwa from magazyn where id_magazynu=" + std::to_string(idMagazynu));
        // A missing warehouse and a database error both give an empty line, so neither stops the
        // report. The limit 51 counts the terminator, leaving 50 characters.
        if (!cursor->next()) {
            return {};
        }
        return temba::cutCString(cursor->text(0) + "  (" + clipped(cursor->text(1)) + ")", 51);
    } catch (const db::Error&) {
        return {};
    }
}

std::string nazwaFirmy(std::int64_t idFirmy) {
    return temba::cutCString(
        vorrun::FUNCSQL("select nazwa from firma where id_firmy=" + std::to_string(idFirmy)), 51);
}

std::string ordersAccessCondition() {
    return clipped(temba::filtryDostepu().ZAMOWIENIA);
}

std::string bothConditions(const std::string& first, const std::string& second) {
    // A blank side is dropped, since empty parentheses would be invalid SQL. Two blank sides give
    // back the second, still blank. For example, "x=1 or x=2" with "y=3" becomes "(x=1 or x=2) and
    // (y=3)".
    if (clipped(first).empty()) {
        return second;
    }
    if (clipped(second).empty()) {
        return first;
    }
    // Each keeps its own "or": the access condition limits every row of the list's condition.
    return "(" + first + ") and (" + second + ")";
}

void openHeading(report::Report& r, const Heading& heading,
                 std::initializer_list<std::string_view> shadedBoxes) {
    framework::ReportProcedure::shadeBoxes(r, shadedBoxes);
    r.showIfPresent(kFilterNoteControl, heading.filterNote);
    r.set("DZIS", static_cast<std::int64_t>(today()));
    r.set("NFIRMY", heading.nfirmy);
    r.set("MAGAZYNOPIS", heading.magazynOpis);
    r.set("GLO:ZAKRESOPIS", temba::glo().ZAKRESOPIS);
    r.set("UWAGI", heading.uwagi);
    r.set(kFooter, framework::printout::programFooterTextDated());
}

// The title argument is the name of a value, not the text itself; openHeading does not set it, so
// the report must. The date ends at 6550 + 718 = 7268, the same right edge as the wide lines of
// the next band.
Band naglowekRaportu(const char* title, std::vector<Control> more) {
    return Band{"NAGLOWEKRAPORTUP", 600,
                parts::with(
                    {
                        String{.use = title,
                               .at = {0, 0, 5200, 300},
                               .picture = "@s100",
                               .font = arial(12, true)},
                        Caption{"STRING_WYDRUKOWANO",
                                {5300, 0, 1200, 180},
                                "Wydrukowano dnia:",
                                Align::Right,
                                arial(7)},
                        String{"DZIS", {6550, 0, 718, 180}, "@d17", Align::Left, arial(7, true)},
                    },
                    std::move(more))};
}

Band informacjaNaglowkowa() {
    const Font label = arial(8);
    const Font value = arial(8, true);
    return Band{
        "INFORMACJANAGLOWKOWA",
        1000,
        {
            Caption{"STRING_FIRMA", {0, 0, 1000, 180}, "Firma:", Align::Left, label},
            String{"NFIRMY", {1050, 0, 6200, 180}, "@s50", Align::Left, value},
            Caption{"STRING_MAGAZYN", {0, 200, 1000, 180}, "Magazyn:", Align::Left, label},
            String{"MAGAZYNOPIS", {1050, 200, 6200, 180}, "@s50", Align::Left, value},
            Caption{"STRING_ZAKRES", {0, 400, 1000, 180}, "Zakres dat:", Align::Left, label},
            String{"GLO:ZAKRESOPIS", {1050, 400, 6200, 180}, "@s100", Align::Left, value},
            Caption{.use = kFilterNoteControl,
                    .at = {0, 600, 7268, 180},
                    .text = kFilterNote,
                    .font = arial(8, true, true),
                    .hidden = true},
            String{"UWAGI", {0, 800, 7268, 180}, "@s200", Align::Left, arial(7, false, true)},
        }};
}

Band masterHeader(std::vector<Control> captions, const std::vector<std::int32_t>& edges) {
    constexpr std::int32_t height = 400;
    // The band, its box and the column rules share one height, so they have to grow together.
    std::vector<Control> controls = {
        Box{"BOX3", {0, 0, parts::kWidth, height}, kBlack, framework::printout::kShade}};
    return Band{"MASTER_HEADER", height,
                parts::with(parts::with(std::move(controls), std::move(captions)),
                            parts::columnRules("LINE_H", edges, height))};
}

Layout reportLayout(std::vector<Band> bands) {
    Layout layout;
    layout.body = {parts::kLeft, parts::kTop, parts::kWidth, parts::kBodyHeight};
    layout.font = arial(8);
    layout.bands = std::move(bands);
    // The page band is added here, after the caller's bands, and carries the footer control that
    // openHeading fills.
    layout.bands.push_back(parts::pageHeader(kFooter));
    return layout;
}

}  // namespace qv::orders::reports
