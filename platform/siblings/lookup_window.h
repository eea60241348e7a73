#pragma once
// The small list window behind the lookups of the sibling libraries (provinces, countries,
// employees, contractors): the rows of one statement, the highlight placed by a locator text,
// and "Wybierz" / "Zamknij". Opened with the select request (GLOBALREQUEST 4), choosing a row
// ends it with GLOBALRESPONSE 1 and hands the row back; anything else ends it cancelled.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace qv::siblings::detail {

struct LookupList {
    std::string library;    // "DIKTAR", for the call log
    std::string entry;      // "KRAJ_BRW"
    std::string title;      // the window's title
    std::string statement;  // the rows, in the order shown
    // The leading columns of the statement that the list does not show (record keys).
    std::size_t hiddenColumns = 0;
    // The highlight starts on the first row whose column `locateColumn` sorts at or after this
    // text (the first row when it is blank).
    std::string start = {};
    std::size_t locateColumn = 0;
    // What the call log keeps of the call, after the request.
    std::vector<std::string> arguments;
};

using LookupRow = std::vector<std::string>;

// Runs the list on the caller's thread; the chosen row (every column of the statement) when the
// user chose one under the select request, nothing otherwise. GLOBALREQUEST is taken (and
// cleared), GLOBALRESPONSE holds the answer. A statement the database refuses is told with the
// driver's text and answers cancelled without a window.
std::optional<LookupRow> runLookup(const LookupList& list);

// The first row whose column sorts at or after the text, from 1; the last row when every row
// sorts before it, 1 for a blank text, 0 without rows.
int locatedRow(const std::vector<LookupRow>& rows, std::size_t column, const std::string& text);

}  // namespace qv::siblings::detail
