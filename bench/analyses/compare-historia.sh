#!/usr/bin/env bash
# The summary receipt history at purchase prices (report 6) and the summary issue history at the
# purchase value and at the documents' own prices (report 7), one line per article, from the
# stock catalogue of warehouse 1 over 2025-2026 on a demo database of scale 310: each a whole
# process (qv_historia_bench running the one report once: the database opened, the variant, the
# statement through the T-SQL bridge, the lines and totals, the pages handed to the preview)
# against the sqlite3 shell process running the same statements in the form the bridge gives
# them to SQLite (with bench/najlepsi_odbiorcy's extension), the rows written to a file. The runs
# are interleaved (report, shell, report, ...), medians of RUNS (default 5); each report is to
# stay within 1.3 times the shell. The exit code is 1 when one is over.
#
# Usage: bench/analyses/compare-historia.sh [BUILD_DIR] [DATA_DIR]
# (defaults: build, and BUILD_DIR/bench-data, where demo-310.db is made when missing).
set -euo pipefail
cd "$(dirname "$0")/../.."
build="$(realpath "${1:-build}")"
data="${2:-$build/bench-data}"
bench="$build/bench/analyses/qv_historia_bench"
extension="$build/bench/najlepsi_odbiorcy/tsqlcollation.so"
for program in "$bench" "$extension" "$build/host/quorvane"; do
    if [ ! -e "$program" ]; then
        echo "missing $program: build the Release tree first (cmake --build $build)" >&2
        exit 2
    fi
done
mkdir -p "$data"
db="$data/demo-310.db"
if [ ! -f "$db" ]; then
    "$build/host/quorvane" demo-db --db "$db" --scale 310
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
QV_BENCH_DB="$db" "$bench" --sqlite-form "$work"

python3 - "$db" "$extension" "$work" "$bench" <<'PY'
import os, statistics, subprocess, sys, time

db, extension, work, bench = sys.argv[1:5]
runs = max(3, int(os.environ.get("RUNS", "5")))
env = dict(os.environ, QV_BENCH_DB=db)


def timed(command, **kwargs):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   **kwargs)
    return (time.perf_counter() - start) * 1000


def ours(name):
    return timed([bench, f"--benchmark_filter=^{name}/"], env=env)


def shell(file):
    return timed(["sqlite3", "-bail", db, ".load " + extension,
                  f".output {work}/rows.txt", ".read " + file])


failed = False
for what, name, file in (
        ("report 6, receipts at purchase prices", "BM_PrzychodyZakup", "przychody.sql"),
        ("report 7, issues at purchase value", "BM_RozchodyZakup", "rozchody-0.sql"),
        ("report 7, issues at the documents' prices", "BM_RozchodyRzeczywiste",
         "rozchody-2.sql")):
    mine, base = [], []
    for _ in range(runs):
        mine.append(ours(name))
        base.append(shell(f"{work}/{file}"))
    ms, shell_ms = statistics.median(mine), statistics.median(base)
    ratio = ms / shell_ms
    print(f"{what}: {ms:.0f} ms, sqlite3 shell {shell_ms:.0f} ms, {ratio:.2f}x")
    failed |= ratio > 1.3
sys.exit(1 if failed else 0)
PY
