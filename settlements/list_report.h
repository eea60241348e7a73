#pragma once
// What the settlement lists and balances share on top of the settlement printouts: the
// wrapping of names through PODZIELLINIE (their footer text is the layout kit's).

#include <cstdint>
#include <string>

#include "settlements/settlement_report.h"

namespace qv::settlements {

// The text with every CR turned into a blank and every LF removed.
std::string withoutLineBreaks(std::string text);

// Word wrap through PODZIELLINIE: line 1 first, then further lines while more follow.
class Wrap {
  public:
    Wrap(std::string text, std::int32_t width) : text_(std::move(text)), width_(width) {}
    std::string next();
    bool more() const { return line_ > 0; }

  private:
    std::string text_;
    std::int32_t width_;
    std::int32_t line_ = 1;
};

}  // namespace qv::settlements
