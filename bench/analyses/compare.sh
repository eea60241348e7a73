#!/usr/bin/env bash
# The quantity-value statement (8) from the stock catalogue of warehouse 1 over 2025-2026, at the
# full detail and as the turnover summary alone, and the stocktaking printouts 121, 122 and 123
# (priced, and the counting sheet without prices) of the stocktaking of every article of
# warehouse 1, on a demo database of scale 310: each a whole `quorvane report` process to the
# PDF preview as a user runs it, against the sqlite3 shell running the run's data statements in
# the form the T-SQL bridge gives them (qv_zestawienie_bench and qv_remanent_bench
# --sqlite-form), the rows written to a file. Their lines of scripts/bench-reports.sh:
# interleaved runs, medians of RUNS (default 5); each run is to stay within 1.3 times the
# shell. Then the peak resident memory of one run of each (the statement keeps every row of its
# first half in memory for the second). Each runs with a variant of the benchmark's own ("Pełne
# zestawienie", "Tylko podsumowanie", "Spis z natury", "Arkusz spisowy bez cen"), which
# scripts/bench-reports.sh saves in the database.
#
# Usage: bench/analyses/compare.sh [BUILD_DIR] [DATA_DIR]
# (defaults: build, and BUILD_DIR/bench-data, where demo-310.db is made when missing).
set -euo pipefail
cd "$(dirname "$0")/../.."
build="$(realpath "${1:-build}")"
data="${2:-$build/bench-data}"
status=0
ONLY="${ONLY:-8 121 122 123}" CORES="${CORES:-all}" scripts/bench-reports.sh "$build" "$data" ||
    status=$?

db="$data/demo-310.db"
host="$build/host/quorvane"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
document=$(sqlite3 "$db" ".load $build/bench/najlepsi_odbiorcy/tsqlcollation.so" \
    "select ID_DOK_MAGAZYNOWEGO from DOKUMENT_MAGAZYNOWY where NUMER = 'INW 3/12/2026' and \
ID_MAGAZYNU = 1")
printf 'choose ?NAZWA_WARIANTU "Pełne zestawienie"\nkey F9\npress ?CLOSE\n' >"$work/full.txt"
printf 'choose ?NAZWA_WARIANTU "Tylko podsumowanie"\nkey F9\npress ?CLOSE\n' >"$work/summary.txt"
printf 'choose ?NAZWA_WARIANTU "Arkusz spisowy bez cen"\nkey F9\npress ?CLOSE\n' >"$work/sheet.txt"
printf 'choose ?NAZWA_WARIANTU "Spis z natury"\nkey F9\npress ?CLOSE\n' >"$work/priced.txt"
peak() {
    local label=$1
    shift
    /usr/bin/time -f "$label: peak memory %M KB, %e s" "$host" "$@" --db "$db" --mode preview \
        --out "$work/out" >/dev/null
}
range=(--from 2025-01-01 --to 2026-12-31 --context STAN_MAG --glo ID_MAGAZYNU=1)
peak "report 8, full detail" report 8 "${range[@]}" --script "$work/full.txt"
peak "report 8, summary alone" report 8 "${range[@]}" --script "$work/summary.txt"
for id in 121 122; do
    peak "report $id" report $id --glo ID_MAGAZYNU=1 --document "$document"
done
peak "report 123, priced" report 123 --glo ID_MAGAZYNU=1 --document "$document" \
    --script "$work/priced.txt"
peak "report 123, counting sheet" report 123 --glo ID_MAGAZYNU=1 --document "$document" \
    --script "$work/sheet.txt"
exit $status
