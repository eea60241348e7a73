#pragma once
// Marking from the command line, as a calling list would mark its rows: the commands that take
// a marking statement (--mark "select ...") use these.

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/arguments.h"

namespace qv::host {

// The user's marks of the usage become the ids in the statement's first column; the user's
// earlier marks of the usage are removed first. Returns how many were marked. Throws
// std::runtime_error with the driver's text when the statement fails.
std::size_t markStatementRows(std::int32_t usage, const std::string& statement);

// The command line without --mark, which for these commands is the marking statement, not the
// launch context's USAGE=ID list.
Arguments withoutMarkOption(Arguments arguments);

}  // namespace qv::host
