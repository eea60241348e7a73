#pragma once
// What the settlement lists and balances share on top of the settlement printouts: the
// wrapping of names through PODZIELLINIE (their footer text is the layout kit's).

#include <cstdint>
#include <string>

#include "framework/printout_texts.h"
#include "settlements/settlement_report.h"

namespace qv::settlements {

// The text with every CR turned into a blank and every LF removed.
std::string withoutLineBreaks(std::string text);

// Word wrap through PODZIELLINIE, shared by every printout.
using framework::Wrap;

}  // namespace qv::settlements
