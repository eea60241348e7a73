#pragma once
// ZestawienieKasBank_Rap: the statement of cash reports or bank statements (report 118) that a
// list of one cash desk or company account selected: every document of those reports in one
// table, in sections by the documents' currency, each closed by its count, the opening balance
// of its first report, its receipts and payments and the closing balance of its last report.

#include <cstdint>
#include <string>

#include "platform/runtime/report/layout.h"

namespace qv::finance {

void ZestawienieKasBank_Rap(std::uint8_t preview);

// The statement of the list's reports; empty when the list handed no filter at all.
std::string zestawienieKasBankSql();

const report::Layout& zestawienieKasBankLayout();

}  // namespace qv::finance
