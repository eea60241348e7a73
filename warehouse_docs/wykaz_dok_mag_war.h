#pragma once
// WykazDokMag_War, the option window of the register of warehouse documents (report 12): which
// warehouse the register covers, the current one, all, or one chosen from the company's
// warehouses.

#include <string>
#include <string_view>

namespace qv::warehouse_docs {

// Edits the variant `variantId` (0 = a new one) of report 12. The id is taken by value: a new
// variant's id is not handed back. Returns the name in the name field when the window ends;
// GLOBALRESPONSE is 1 when the variant was saved.
std::string WykazDokMag_War(double reportId, double variantId, std::string_view previousName);

}  // namespace qv::warehouse_docs
