#pragma once
// PageFit: the page fitting every order printout and order report carries. It counts how much
// of the current page body the printed bands already fill and breaks the page itself, before
// the report engine would, so that a table running over a page ends with its closing band
// (PODSUMOWANIE_STRONY, laid out with a page break after it) and starts again under its
// column captions on the next page.
//
// Full form (201, 202, 204, 207): Init, AddBandHeight, PrintBand, ComputeLinesPerPage and
// PrintItemLine, counting item lines against LPP. Reduced form (203, 205, 206, 208, 209):
// Init, AddBandHeight, PrintBand, and for some BreakIfFull and PrintClosingBands, checking the
// remaining height instead. One object per run; its fields start at 0.
//
// Heights are the bands' layout heights and WYS the height of the detail area, all in the
// report's current unit. Arithmetic is decimal, whole parts cut toward zero.

#include <cstdint>
#include <functional>
#include <string_view>

#include "framework/report/report_procedure.h"
#include "platform/runtime/report/report.h"
#include "platform/temba/globals.h"

namespace qv::orders {

// Which of the printer's resolutions BreakIfFull reads: the order list (206) the vertical one,
// the article reports (208, 209) the print resolution.
enum class FitResolution { Vertical, Print };

class PageFit {
  public:
    // Prints a band as the report procedure does, handing it to the text twin first
    // (ReportProcedure::printBand).
    using TextTwinPrint =
        std::function<void(std::string_view band, const framework::TextBand& text)>;

    explicit PageFit(report::Report& report) : report_(report) {}

    // Height already filled on the current page body; 0 after a forced break.
    std::int32_t PRINTED = 0;
    // Height of the page body.
    std::int32_t WYS = 0;
    // Full form: further item lines allowed on this page before a forced break.
    std::int32_t LPP = 0;
    // Full form: item lines counted since the last forced break.
    std::int32_t LNUM = 0;

    // Once the report is opened: WYS := the detail area's height; then, only when all 50 bytes
    // of PARAM in the group are blank (the options block was never loaded), the report's
    // default options are written into OpcjeWydrukuQZ.
    void Init(int reportId, temba::PARAMETRYRPORTUG& group = temba::parametryRaportu());

    // The text-mode-aware form (201, 202) in a text-mode run: item lines go to the text twin
    // through `print` (width 100, the page-area width, flags 0 and 1) and no break is forced.
    // Left unset by every other report and run.
    void passLinesToTextTwin(TextTwinPrint print) { textTwin_ = std::move(print); }

    // PRINTED += the band's height.
    void AddBandHeight(std::string_view band);
    // AddBandHeight, then the band prints (never to the text twin: a band that goes there too is
    // counted with AddBandHeight and printed by the procedure's printBand).
    void PrintBand(std::string_view band);

    // Full form: LPP := whole part of ((WYS - PRINTED - page top height) / line height),
    // at least 1, less one.
    void ComputeLinesPerPage(std::string_view pageTopBand, std::string_view lineBand);
    // Full form: one line of a table. Counts it, breaks the page when LNUM passes LPP (the
    // break band prints, PRINTED := 0, the page top band prints; no bands when LPP is 0) and
    // computes LPP again; then prints the line, unless countOnly, when only its height was
    // added before the check and the caller prints it.
    void PrintItemLine(std::string_view lineBand, std::string_view pageBreakBand,
                       std::string_view pageTopBand, bool countOnly = false);

    // Reduced form, after the line just printed was counted: breaks the page while room for
    // k more lines (8 below 150 dpi, else 4) and the break band is left.
    void BreakIfFull(std::string_view lineBand, std::string_view pageBreakBand,
                     std::string_view pageTopBand, FitResolution resolution);
    // Reduced form, ending a table: the closing band when it fits with the final band and
    // two break bands, else a break; then the final band.
    void PrintClosingBands(std::string_view pageBreakBand, std::string_view closingBand,
                           std::string_view finalBand);

  private:
    std::int32_t heightOf(std::string_view band);
    // The break band prints directly (its height not counted), PRINTED := 0, and the page top
    // band prints through PrintBand.
    void forceBreak(std::string_view pageBreakBand, std::string_view pageTopBand);

    report::Report& report_;
    TextTwinPrint textTwin_;
};

}  // namespace qv::orders
