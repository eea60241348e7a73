#pragma once
// The value a report field shows: nothing, a text, a whole number or a real number.

#include <cstdint>
#include <string>
#include <variant>

namespace qv::report {

using FieldValue = std::variant<std::monostate, std::string, std::int64_t, double>;

}  // namespace qv::report
