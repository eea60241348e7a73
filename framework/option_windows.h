#pragma once
// The option windows of the reports that have one so far, by report id: the entry the host
// uses to edit a variant from the command line.

#include <string>
#include <string_view>

namespace qv::framework {

// What a user who may not change a report's variants is told.
inline constexpr std::string_view kNoRightToEditVariant =
    "Nie masz odpowiednich uprawnień aby edytować wariant raportu!";

// Whether the logged-in user may change and save the variants of a report: not without access
// to it, nor with access to run it only.
bool mayChangeVariants(double reportId);
// The check of every door to a variant's option window: true when the user may change the
// report's variants; otherwise the user is told (kNoRightToEditVariant) and it is false.
bool checkVariantRight(double reportId);

// Opens the option window of a variant of a report (variant 0 = a new variant) and returns the
// variant's name; the variant's saved name is what the window starts from. variantId takes the
// id of a saved new variant. A report without an option window opens nothing and answers an
// empty name. GLOBALRESPONSE is 1 when the variant was saved, 2 otherwise.
std::string openReportOptionWindow(double reportId, double& variantId);

}  // namespace qv::framework
