#pragma once
// Layout pieces the A4 landscape analyses share.

#include "platform/runtime/report/layout.h"

namespace qv::analyses {

// The page footer: a rule, the footer text (the field `text`, with `picture`), "Strona" with
// the page number, "/" when `slash`, and the page of pages CPCSPGOFPGSTR.
struct PageFooter {
    const char* band;
    const char* line;
    const char* text;
    const char* picture;
    bool slash;
};
report::Band pageFooterBand(const PageFooter& footer);

}  // namespace qv::analyses
