#pragma once
// The request and response that pass between windows, one pair per thread: the caller sets
// GLOBALREQUEST before it opens a window, the window leaves its answer in GLOBALRESPONSE.

namespace qv::temba {

// Requests.
inline constexpr int InsertRecord = 1;
inline constexpr int ChangeRecord = 2;
inline constexpr int DeleteRecord = 3;
inline constexpr int SelectRecord = 4;

// Responses (0 = none yet).
inline constexpr int RequestCompleted = 1;
inline constexpr int RequestCancelled = 2;

inline thread_local int GLOBALREQUEST = 0;
inline thread_local int GLOBALRESPONSE = 0;

}  // namespace qv::temba
