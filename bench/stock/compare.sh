#!/usr/bin/env bash
# The stock level report (21) over every article of the first warehouse of a demo database of
# scale 310, (a) on a stock day with both purchase values, grouped by category (the variant "Stan
# na dzień z wartościami zakupu") and (b) the current stock with the delivery lines ("Stan
# aktualny z dostawami"), and the price-change protocol (190) of "PRZ 3/12/2026", both price
# kinds of every article of the first company: each a whole `quorvane report` process to the PDF
# preview as a user runs it, against the sqlite3 shell running the run's data statements in the
# form the T-SQL bridge gives them (qv_stock_bench --sqlite-form; for (b) the article statement
# and every article's delivery statement, the statement the delivery function runs), the rows
# written to a file; and the delivery liquidity analysis (50) of the larger stored analysis with
# its delivery rows. Their lines of scripts/bench-reports.sh: interleaved runs, medians of RUNS
# (default 5); each run is to stay within 1.3 times the shell. ONLY="190" limits them.
#
# Usage: bench/stock/compare.sh [BUILD_DIR] [DATA_DIR]
# (defaults: build, and BUILD_DIR/bench-data, where demo-310.db is made when missing).
set -euo pipefail
cd "$(dirname "$0")/../.."
ONLY="${ONLY:-21 190 50}" CORES="${CORES:-all}" exec scripts/bench-reports.sh "$@"
