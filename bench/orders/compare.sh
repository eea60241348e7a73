#!/usr/bin/env bash
# The order printouts 201 (customer order), 202 (supplier order), 203 (pro-forma invoice), 204
# (named offer) and 207 (fulfilment specification) of the longest order of a demo database of
# scale 310 (2,000 positions), and the order reports 206 (the register of every order of
# warehouse 1 in 2025-2026), 208 (the order state of every article of warehouse 1) and 209 (the
# order history of its busiest article): each a whole `quorvane report` process to the PDF
# preview as a user runs it, against the sqlite3 shell running the run's data statements in the
# form the T-SQL bridge gives them (qv_zamowienia_bench --sqlite-form), the rows written to a
# file. Their lines of scripts/bench-reports.sh: interleaved runs, medians of RUNS (default 5);
# each run is to stay within 1.3 times the shell. ONLY="203 209" limits them.
#
# Usage: bench/orders/compare.sh [BUILD_DIR] [DATA_DIR]
# (defaults: build, and BUILD_DIR/bench-data, where demo-310.db is made when missing).
set -euo pipefail
cd "$(dirname "$0")/../.."
ONLY="${ONLY:-201 202 203 204 206 207 208 209}" CORES="${CORES:-all}" exec scripts/bench-reports.sh "$@"
