#pragma once

namespace qv::db::demo {

struct Run;

// The packaging settlement cases, after everything else (new ids, a random stream of its own):
// goods issues of two contractors with packaging issued and taken back (one taken back stored
// negative), settlements (RO) linked to them, one with and one without a warehouse settlement
// row, one whose received packaging outweighs the issued, a transfer (MW) settlement, and a
// sales invoice with two settlements of its own. Before them, positions that correct none lose
// their correction mark of 0 (NULL, as the collective goods-issue list expects).
void generatePackagingCases(Run& run);

}  // namespace qv::db::demo
