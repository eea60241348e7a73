/*
 * Tracks how much of the page body is filled and forces page breaks around tables. Init takes the
 * body height and fills in missing options; after that, each band printed or counted adds its
 * height to PRINTED. Item tables then either count lines against LPP or compare the remaining
 * height before going on. Both ways end in forceBreak, which restarts PRINTED with the page top
 * band. ComputeLinesPerPage belongs after the bands above the table, because it works from what
 * PRINTED holds at that moment.
 */
#include "orders/page_fit.h"

#include <algorithm>
#include <span>

#include "framework/routers/order_options.h"
#include "platform/runtime/values/decimal.h"

namespace qv::orders {

namespace {

// A decimal result stored into a LONG field: its whole part, cut toward zero.
std::int32_t toLong(const Decimal& value) {
    return static_cast<std::int32_t>(value.toInt64());
}

Decimal dec(std::int32_t value) {
    return Decimal(static_cast<std::int64_t>(value));
}

// The quotient as the run time divides: a division by zero gives 0.
Decimal quotient(const Decimal& a, const Decimal& b) {
    return b.isZero() ? Decimal() : a / b;
}

bool isBlank(const std::array<char, temba::PARAMETRYRPORTUG::ParamSize>& param) {
    // Blank means spaces only; a single zero byte already makes the block count as loaded.
    return std::all_of(param.begin(), param.end(), [](char c) { return c == ' '; });
}

// An option and the value a report writes into a block that was never loaded.
struct Default {
    std::uint8_t framework::OpcjeWydrukuQZ::*option;
    std::uint8_t value;
};
using O = framework::OpcjeWydrukuQZ;
// BRUTTO must stay last: report 202 takes the first five entries to leave it out.
constexpr Default kOrderDefaults[] = {{&O::CENY, 1},        {&O::INDEKS, 0},     {&O::SUMA, 1},
                                      {&O::BOLD_INDEKS, 0}, {&O::BOLD_NAZWA, 0}, {&O::BRUTTO, 1}};
constexpr Default kProFormaDefaults[] = {
    {&O::INDEKS, 0}, {&O::BOLD_INDEKS, 0}, {&O::BOLD_NAZWA, 0}, {&O::FAKTURA, 1}};
constexpr Default kOrderListDefaults[] = {{&O::SUMA, 1}, {&O::BOLD_NAZWA, 0}};

std::span<const Default> defaultsOf(int reportId) {
    switch (reportId) {
        case 201:
        case 204:
        case 207:
            return kOrderDefaults;
        case 202:  // all but BRUTTO
            return std::span(kOrderDefaults).first(5);
        case 203:
        case 205:
            return kProFormaDefaults;
        case 206:
            return kOrderListDefaults;
        default:
            return {};
    }
}

}  // namespace

void PageFit::Init(int reportId, temba::PARAMETRYRPORTUG& group) {
    // Set before the early return, because the height is needed whether or not the options were
    // loaded.
    WYS = report_.body().height;
    if (!isBlank(group.PARAM)) {
        return;
    }
    // The block is read first so that options without a default in the table are written back as
    // they were.
    framework::OpcjeWydrukuQZ options = framework::readOpcjeWydrukuQZ(group);
    for (const Default& d : defaultsOf(reportId)) {
        options.*d.option = d.value;
    }
    framework::writeOpcjeWydrukuQZ(options, group);
}

void PageFit::AddBandHeight(std::string_view band) {
    PRINTED = toLong(dec(PRINTED) + dec(heightOf(band)));
}

void PageFit::PrintBand(std::string_view band) {
    AddBandHeight(band);
    report_.print(band);
}

void PageFit::ComputeLinesPerPage(std::string_view pageTopBand, std::string_view lineBand) {
    // With WYS 10000, PRINTED 3000, a page top of 400 and lines of 200, 6600 is free, which gives
    // 33 lines and an LPP of 32. The line taken off leaves some room for the break band.
    const Decimal free = dec(WYS) - dec(PRINTED) - dec(heightOf(pageTopBand));
    LPP = toLong(quotient(free, dec(heightOf(lineBand))));
    if (LPP <= 0) {
        LPP = 1;
    }
    LPP = toLong(dec(LPP) - Decimal(1));
}

void PageFit::PrintItemLine(std::string_view lineBand, std::string_view pageBreakBand,
                            std::string_view pageTopBand, bool countOnly) {
    if (countOnly) {
        AddBandHeight(lineBand);
    }
    LNUM = toLong(dec(LNUM) + Decimal(1));
    // A text-mode printout leaves its pages to the text; no break is forced there.
    if (LNUM > LPP && !textTwin_) {
        // LPP is 0 before the first computation or when hardly a line fits. Breaking then could
        // put out a page break for each line, so only the count and LPP are renewed.
        if (LPP >= 1) {
            forceBreak(pageBreakBand, pageTopBand);
        }
        LNUM = 0;
        ComputeLinesPerPage(pageTopBand, lineBand);
    }
    if (countOnly) {
        return;
    }
    if (textTwin_) {
        AddBandHeight(lineBand);
        textTwin_(
            lineBand,
            framework::TextBand{
                .width = 100, .first = 0, .second = 1, .pageAreaWidth = report_.body().width});
        return;
    }
    PrintBand(lineBand);
}

void PageFit::BreakIfFull(std::string_view lineBand, std::string_view pageBreakBand,
                          std::string_view pageTopBand, FitResolution resolution) {
    const report::PrinterProperties& printer = report_.printer();
    const int dpi =
        resolution == FitResolution::Vertical ? printer.verticalResolution : printer.resolution;
    const Decimal k(dpi < 150 ? 8 : 4);
    // At 600 dpi, with WYS 10000, lines of 200 and a break band of 300, the page breaks once
    // PRINTED exceeds 8900; below 150 dpi, once it exceeds 8100. An exact fit does not break.
    if (dec(PRINTED) + k * dec(heightOf(lineBand)) + dec(heightOf(pageBreakBand)) > dec(WYS)) {
        forceBreak(pageBreakBand, pageTopBand);
    }
}

void PageFit::PrintClosingBands(std::string_view pageBreakBand, std::string_view closingBand,
                                std::string_view finalBand) {
    const Decimal needed = dec(heightOf(closingBand)) + dec(PRINTED) + dec(heightOf(finalBand)) +
                           Decimal(2) * dec(heightOf(pageBreakBand));
    // On a break, the break band takes the place of the closing band, and no page top follows
    // because only the final band is left to print.
    if (needed > dec(WYS)) {
        report_.print(pageBreakBand);
        PRINTED = 0;
    } else {
        PrintBand(closingBand);
    }
    PrintBand(finalBand);
}

std::int32_t PageFit::heightOf(std::string_view band) {
    return report_.band(band).height();
}

void PageFit::forceBreak(std::string_view pageBreakBand, std::string_view pageTopBand) {
    report_.print(pageBreakBand);
    // The reset comes before the page top band prints, so that band's height is the first counted
    // on the new page.
    PRINTED = 0;
    PrintBand(pageTopBand);
}

}  // namespace qv::orders
