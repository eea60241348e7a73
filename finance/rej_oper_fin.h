#pragma once
// RejOperFin_Rap: the register of financial documents (report 114). From the report catalogue
// ("REJ_DOK") it lists the company's documents of the date range; from a list of financial
// documents the list's documents in its order, only the marked ones when there are marks. The
// totals of receipts and payments end it, with the balance under the larger side.

#include <cstdint>
#include <string>

#include "platform/runtime/report/layout.h"

namespace qv::finance {

void RejOperFin_Rap(std::uint8_t preview);

// The statement of the register; empty when a list launch leaves it incomplete (a blank
// filter without marks, or a blank order).
struct RejOperFinSql {
    std::string select;
    std::string refusal;  // why there is no statement
};
RejOperFinSql rejOperFinSql();

const report::Layout& rejOperFinLayout();

}  // namespace qv::finance
