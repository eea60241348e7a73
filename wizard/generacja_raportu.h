#pragma once
// GeneracjaRaportu: the wizard's statement printed with its columns laid out at run time, one
// heading and one detail cell per field at the widths the user gave (one width unit is 18
// thousandths of an inch), counters, group headers and summaries for warehouse, category and
// article, the user's header and closing texts, the classic or the table style, and landscape
// paper when the columns do not fit the portrait page.

#include <cstdint>

#include "framework/report/report_procedure.h"
#include "platform/runtime/report/layout.h"
#include "platform/runtime/report/report.h"

namespace qv::wizard {

// Prints the statement of Q1 and QU1 (preview 1: the preview was asked for); leaves the
// response in GLOBALRESPONSE. In text mode the bands go to the text-printing library given.
void GeneracjaRaportu(std::uint8_t preview, framework::TextModePrinter* text = nullptr);

// The fixed layout the run-time cells are added to.
const report::Layout& generacjaRaportuLayout();

// Adds the cells of the fields, counters and group headers of Q1 and QU1 to an opened report
// and sets its page and style; what the run does once the company row has been read.
void layOutStatement(report::Report& report);

// One width unit of the wizard in thousandths of an inch.
inline constexpr std::int32_t W(std::int32_t units) {
    return units * 18;
}

}  // namespace qv::wizard
