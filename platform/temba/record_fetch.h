#pragma once
// How a record buffer is filled by its key: one statement on a cursor of its own on the
// current connection, the first row handed to the buffer's reader. A failed statement leaves
// the driver's text for lastFetchError(). Used by the buffers' own fetch functions only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/db/connection.h"
#include "platform/runtime/values/decimal.h"

namespace qv::temba::detail {

// Runs the statement and gives its first row to `fill`. True when there was a row; false
// when there was none or the statement failed (then lastFetchError() holds the driver's text).
bool fetchFirstRow(const std::string& sql, const std::function<void(const qv::db::Cursor&)>& fill);

// Column values in the buffers' types, read by qv::db::amountValue and qv::db::wholeValue
// (NULL and blank read as 0; a text that is no number fails the fetch with the server's
// conversion error). Decimals are read with qv::db::amountValue itself.
double realValue(const std::string& text);
std::int32_t longValue(const std::string& text);
std::uint8_t byteValue(const std::string& text);

}  // namespace qv::temba::detail
