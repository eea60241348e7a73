#pragma once
// Variant editing: EDYCJAWARIANTU, the one entry for editing a report's variant, and the four
// routers that open the option window of a report id, one per report family.

#include <cstddef>
#include <string>
#include <string_view>

namespace qv::framework {

// Longest variant name a router hands back (STRING(50)).
inline constexpr std::size_t VariantNameLength = 50;

// Edits a variant of a report (variant 0 = a new one): reads the variant's name, opens the
// report's option window through the router of the report's family and returns the name the
// window ends with when the user confirmed it (GLOBALRESPONSE 1), else an empty text. A saved
// new variant's id comes back in variantId unless the window takes the id by value. An id
// outside 1-400 opens nothing and leaves GLOBALRESPONSE as it was.
std::string EDYCJAWARIANTU(double reportId, double& variantId);

// The routers: the option window of the id opens with (report id, variant id, present name) and
// its name is returned, cut to 50 characters; an id without a window (or whose window is not
// registered yet) returns an empty text and opens nothing. QZ_WARIANTY opens the general order
// option window for every id but 203, 205 and 210.
std::string QD_WARIANTY(double reportId, double& variantId, std::string_view name);
std::string QF_WARIANTY(double reportId, double& variantId, std::string_view name);
std::string QZ_WARIANTY(double reportId, double& variantId, std::string_view name);
std::string VR_WARIANTY(double reportId, double& variantId, std::string_view name);

}  // namespace qv::framework
