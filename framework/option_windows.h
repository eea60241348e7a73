#pragma once
// The option windows of the reports that have one so far, by report id: the entry the host
// uses to edit a variant from the command line.

#include <string>

namespace qv::framework {

// Opens the option window of a variant of a report (variant 0 = a new variant) and returns the
// variant's name; the variant's saved name is what the window starts from. variantId takes the
// id of a saved new variant. A report without an option window opens nothing and answers an
// empty name. GLOBALRESPONSE is 1 when the variant was saved, 2 otherwise.
std::string otworzOknoOpcji(double reportId, double& variantId);

}  // namespace qv::framework
