#pragma once
// Helpers the library's own storage code shares: statements on the current connection that
// record a failure in the calling thread's error state.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace qv::vorrun::detail {

// The calling thread's error state.
void clearError();
void recordFailure(const qv::db::Error& error);
void recordEnd();

// The first column of the first row; nothing when there is no row. Throws qv::db::Error.
std::optional<std::string> firstValue(std::string_view sql);
// Every row's first column. Throws qv::db::Error.
std::vector<std::string> firstColumn(std::string_view sql);
// Runs a statement to its end; the rows it changed. Throws qv::db::Error.
long long execute(std::string_view sql);

// A whole number read from a value text ("12", "12.0", " 7 "); nothing for other text.
std::optional<std::int64_t> wholeNumber(std::string_view text);
// A number as T-SQL text: whole numbers without decimals.
std::string number(std::int64_t value);

}  // namespace qv::vorrun::detail
