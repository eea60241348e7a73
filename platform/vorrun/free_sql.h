#pragma once
// Free SQL on the pass-through result channels (VAX, VAX1, VAX2) of the calling thread, and the
// error state that a failed statement leaves behind.
//
// A statement that fails does not throw: the call returns false (or an empty text) and the
// thread's error state holds error code 90 and the database driver's own text, as callers read
// them with ERRORCODE() and FILEERRORMSG(). A call that succeeds clears the error state.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/result_channel.h"

namespace qv::vorrun {

// Error codes of the error state.
inline constexpr int kNoError = 0;
inline constexpr int kRecordNotAvailable = 33;  // the rows of a statement came to their end
inline constexpr int kFileSystemError = 90;     // the database driver refused the statement

// The error state of the calling thread's last free-SQL operation.
int ERRORCODE();
// The driver's text of the last failure; empty when the last operation succeeded.
std::string FILEERRORMSG();
// The driver's own error number of the last failure, as text; empty when there was none.
std::string FILEERRORCODE();

// Runs a statement into VAX. Rows are read with nextRow(qv::db::VAX()). A statement without a
// result (insert, update, delete) is carried out before the call returns.
bool EXECSQL(std::string_view sql);
// Runs a statement into VAX. The flag is taken for the callers' form only: failures are never
// shown by these calls, the caller reads the error state and tells the user.
bool ESQL(std::string_view sql, std::uint8_t flag = 0);
// Runs a statement into VAX2 (50 columns), leaving VAX as it is.
bool ESQL2(std::string_view sql, std::uint8_t flag = 0);
// The first column of the first row as text; empty when there is no row or the statement
// fails. Runs on a cursor of its own, so rows being read from VAX, VAX1 or VAX2 stay open.
std::string FUNCSQL(std::string_view sql, std::uint8_t flag = 0);
// Ends the statement of VAX, or of VAX2.
void CLOSESQL();
void CLOSESQL2();

// Ends the statement of VAX (CLOSESQL) when it goes out of scope, however the block that reads
// the rows ends: at its end, on a return or on an exception.
class CloseSqlAtEnd {
  public:
    CloseSqlAtEnd() = default;
    CloseSqlAtEnd(const CloseSqlAtEnd&) = delete;
    CloseSqlAtEnd& operator=(const CloseSqlAtEnd&) = delete;
    ~CloseSqlAtEnd() { CLOSESQL(); }
};

// Runs a statement into any channel with the same error convention (VAX1 is read this way).
bool runOn(qv::db::ResultChannel& channel, std::string_view sql);
// The next row of a channel into its values. False at the end (error code 33) or when the row
// cannot be computed (error code 90 and the driver's text).
bool nextRow(qv::db::ResultChannel& channel);

// A text as an SQL string literal: in apostrophes, every apostrophe inside doubled (the one
// quoting of the library, kept with the database's values).
using qv::db::sqlText;

}  // namespace qv::vorrun
