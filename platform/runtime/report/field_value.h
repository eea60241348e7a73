#pragma once
// The value a report field shows: nothing, a text, a whole number, a real number or an
// exact decimal. Fields show it through their picture.

#include <cstdint>
#include <string>
#include <variant>

#include "platform/runtime/values/decimal.h"

namespace qv::report {

using FieldValue = std::variant<std::monostate, std::string, std::int64_t, double, Decimal>;

}  // namespace qv::report
