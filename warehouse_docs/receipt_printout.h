#pragma once
// What the goods-receipt note and the collective goods receipt share beyond the core: the bands
// of their text copy (headers 140 columns wide, the sections' flags).

#include "warehouse_docs/document_printout.h"

namespace qv::warehouse_docs {

class ReceiptPrintout : public DocumentPrintout {
  protected:
    using DocumentPrintout::DocumentPrintout;

    static constexpr framework::TextBand kHeaderText{140, 1, 1};
    static constexpr framework::TextBand kHeadingText{100, 1, std::nullopt};
    static constexpr framework::TextBand kBodyText{100, 0, std::nullopt};
    static constexpr framework::TextBand kSignaturesText{100, 3, 1};

    framework::TextBand sectionBand(Section section) const override {
        switch (section) {
            case Section::Heading:
                return kHeadingText;
            case Section::Framed:
            case Section::OrderLines:
            case Section::QuantityGap:
            case Section::SerialGap:
                return {100, 1, 1};
            case Section::VatGap:
            case Section::SerialHeading:
                return {100, 0, 1};
            case Section::Body:
                break;
        }
        return kBodyText;
    }
};

}  // namespace qv::warehouse_docs
