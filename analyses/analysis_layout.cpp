// Layout pieces the A4 landscape analyses share.

#include "analyses/analysis_layout.h"

#include "framework/printout/layout_kit.h"

namespace qv::analyses {

using namespace qv::report;
using framework::printout::arial;

// Builds the landscape page footer from the names and picture the caller gives for band, rule and
// text; the page-number controls keep fixed names.
Band pageFooterBand(const PageFooter& footer) {
    constexpr std::int32_t kWidth = framework::printout::kLandscapeWidth;
    std::vector<Control> controls{
        Line{footer.line, {0, 0, kWidth, 0}},
        String{footer.text, {0, 40, 8000, 160}, footer.picture, Align::Left, arial(6)},
        Caption{"STRING_STRONA", {9500, 40, 450, 160}, "Strona", Align::Left, arial(7)},
        String{
            "REPORTPAGENUMBER", {9950, 40, 300, 160}, "@n3", Align::Right, arial(7), pageNumber()},
    };
    // Without the slash the space from 10250 to 10350 stays blank; the page of pages does not
    // move.
    if (footer.slash) {
        controls.push_back(
            Caption{"STRING_SLASH", {10260, 40, 80, 160}, "/", Align::Center, arial(7)});
    }
    controls.push_back(
        String{"CPCSPGOFPGSTR", {10350, 40, 588, 160}, "@s10", Align::Left, arial(7)});
    return pageFooter(footer.band, {400, 7550, kWidth, 300}, std::move(controls));
}

}  // namespace qv::analyses
