#!/usr/bin/env bash
# The report wizard at size, timed as whole processes or as the benchmark reports them:
#
#  1. The spreadsheet writer: 16,000 rows of 20 labels and a caption row
#     (qv_wizard_bench --spreadsheet) against Spreadsheet::WriteExcel writing the same cells
#     (writeexcel.pl, Debian libspreadsheet-writeexcel-perl); medians of 5 runs; the writer must
#     be at least 10 x faster.
#  2. The result list of the demo's sales analysis (ZALADUJLISTE of a statement like the
#     "Analiza sprzedaży" template) on a demo database of about 1,000,000 positions, the
#     benchmark's median of 5, against the sqlite3 shell running the statement in its SQLite
#     form (with the TSQL collation loaded), median of 5; at most 1.3 x the shell.
#
# Usage: bench/wizard/bench-wizard.sh [BUILD_DIR] [DATA_DIR]
#   BUILD_DIR: a Release build (default build); DATA_DIR holds the demo database (default
#   BUILD_DIR/bench-data; made when missing). SCALE=N sets its scale (default 300).
set -euo pipefail
cd "$(dirname "$0")/../.."
build="$(realpath "${1:-build}")"
data="${2:-$build/bench-data}"
scale="${SCALE:-300}"
bench="$build/bench/wizard/qv_wizard_bench"
collation="$build/bench/najlepsi_odbiorcy/tsqlcollation.so"
host="$build/host/quorvane"
for program in "$bench" "$collation" "$host"; do
    if [ ! -e "$program" ]; then
        echo "missing $program: build the Release tree first (cmake --build $build)" >&2
        exit 2
    fi
done
if ! /usr/bin/perl -MSpreadsheet::WriteExcel -e 1 2>/dev/null; then
    echo "Spreadsheet::WriteExcel is missing (apt-get install libspreadsheet-writeexcel-perl)" >&2
    exit 2
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
seconds() { local start end; start=$(date +%s.%N); "$@" >/dev/null; end=$(date +%s.%N); echo "$end - $start" | bc -l; }

for _ in 1 2 3 4 5; do seconds "$bench" --spreadsheet "$work/ours.xls"; done | median > "$work/ours"
for _ in 1 2 3 4 5; do seconds /usr/bin/perl bench/wizard/writeexcel.pl "$work/perl.xls"; done | median > "$work/perl"
ours=$(cat "$work/ours"); perl=$(cat "$work/perl")
ratio=$(echo "$perl / $ours" | bc -l)
printf 'spreadsheet 16000 x 20: writer %.3f s, Spreadsheet::WriteExcel %.3f s, %.1f x faster\n' "$ours" "$perl" "$ratio"
status=0
if (( $(echo "$ratio < 10" | bc -l) )); then status=1; fi

mkdir -p "$data"
db="$data/demo-wizard-$scale.db"
if [ ! -e "$db" ]; then
    "$host" demo-db --db "$db" --scale "$scale"
fi
QV_BENCH_DB="$db" "$bench" --sqlite-form "$work/list.sql"
list=$(QV_BENCH_DB="$db" "$bench" --benchmark_filter=BM_SalesAnalysisList \
    --benchmark_format=csv 2>/dev/null | grep '_median' | cut -d, -f3)
list=$(echo "$list / 1000" | bc -l)
{ echo ".load $collation"; cat "$work/list.sql"; } > "$work/shell.sql"
for _ in 1 2 3 4 5; do seconds sqlite3 "$db" ".read $work/shell.sql"; done | median > "$work/shell"
shell=$(cat "$work/shell")
ratio=$(echo "$list / $shell" | bc -l)
printf 'sales analysis list: ZALADUJLISTE %.3f s, sqlite3 shell %.3f s, %.2f x\n' "$list" "$shell" "$ratio"
if (( $(echo "$ratio > 1.3" | bc -l) )); then status=1; fi
exit $status
