#include "orders/page_fit.h"

namespace qv::orders {

void PageFit::Init(int reportId, temba::PARAMETRYRPORTUG& group) {
    (void)reportId;
    (void)group;
}

void PageFit::AddBandHeight(std::string_view band) {
    (void)band;
}

void PageFit::PrintBand(std::string_view band) {
    (void)band;
}

void PageFit::ComputeLinesPerPage(std::string_view pageTopBand, std::string_view lineBand) {
    (void)pageTopBand;
    (void)lineBand;
}

void PageFit::PrintItemLine(std::string_view lineBand, std::string_view pageBreakBand,
                            std::string_view pageTopBand, bool countOnly) {
    (void)lineBand;
    (void)pageBreakBand;
    (void)pageTopBand;
    (void)countOnly;
}

void PageFit::BreakIfFull(std::string_view lineBand, std::string_view pageBreakBand,
                          std::string_view pageTopBand, FitResolution resolution) {
    (void)lineBand;
    (void)pageBreakBand;
    (void)pageTopBand;
    (void)resolution;
}

void PageFit::PrintClosingBands(std::string_view pageBreakBand, std::string_view closingBand,
                                std::string_view finalBand) {
    (void)pageBreakBand;
    (void)closingBand;
    (void)finalBand;
}

std::int32_t PageFit::heightOf(std::string_view band) {
    return report_.band(band).height();
}

void PageFit::forceBreak(std::string_view pageBreakBand) {
    (void)pageBreakBand;
}

}  // namespace qv::orders
