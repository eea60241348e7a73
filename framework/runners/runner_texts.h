#pragma once
// Texts the runners share: clipped and blank-padded fields, plain numbers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/values/text.h"

namespace qv::framework::runners {

// The text cut to `width` characters and blank-padded to them (characters, not bytes).
std::string padded(std::string_view text, std::size_t width);

// A REAL as plain decimal text (the runners' program arguments): 12, 0, 2.5; never an exponent.
std::string plainNumber(double value);
// The report's file of GLO:PATH or GLO:LOCALPATH: the directory without trailing blanks, then
// the name (no second slash when the directory ends in one).
std::string inDirectory(std::string_view directory, std::string_view name);

}  // namespace qv::framework::runners
