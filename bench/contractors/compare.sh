#!/usr/bin/env bash
# The contractor list opened by name on a demo database of over 50,000 contractors, against the
# sqlite3 shell running the list's first-page statement. Two comparisons, each a median of 5
# runs timed in turns, each limited to 1.3 times the shell:
#  - the window's opening (from the call to the list waiting for the user with its first page:
#    rights, settings, column layout, tree, filter and the page) against the shell run whole
#    on the statement, from the outside;
#  - the list's first page alone (the statement through the T-SQL bridge and every row put into
#    the list control) against the statement's own time in a running shell (1001 runs of it in
#    one shell less one run, divided by 1000).
# The shell gets the statement in the SQLite form the bridge gives it, and the "TSQL" collation
# of our text columns from the loadable extension built with bench/najlepsi_odbiorcy.
#
# Usage: bench/contractors/compare.sh [BUILD_DIR] [DATABASE]
# (defaults: build, and BUILD_DIR/contractors-50k.db, generated at scale 340 when missing).
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
db="${2:-$build/contractors-50k.db}"
bench="$build/bench/contractors/qv_contractors_bench"
extension="$(realpath "$build/bench/najlepsi_odbiorcy/tsqlcollation.so")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if [ ! -f "$db" ]; then
    "$build/host/quorvane" demo-db --db "$db" --scale 340
fi
contractors=$("$build/host/quorvane" sql --db "$db" "select count(*) from KONTRAHENT where ID_FIRMY=1")
echo "contractors of company 1: $contractors"

QV_BENCH_DB="$db" "$bench" --sqlite-form "$work/page.sql"
for _ in $(seq 1001); do cat "$work/page.sql"; done > "$work/page1001.sql"

python3 - "$db" "$extension" "$work" "$contractors" "$bench" <<'PY'
import json, os, statistics, subprocess, sys, time
db, extension, work, contractors, bench = sys.argv[1:6]
env = dict(os.environ, QV_BENCH_DB=db)

def ours(name):
    out = work + "/bench.json"
    subprocess.run([bench, "--benchmark_filter=" + name, "--benchmark_out=" + out,
                    "--benchmark_out_format=json"], check=True, env=env,
                   stdout=subprocess.DEVNULL)
    return json.load(open(out))["benchmarks"][0]["real_time"]  # microseconds

def shell(file):
    start = time.perf_counter()
    subprocess.run(["sqlite3", "-bail", db, ".load " + extension, ".output /dev/null",
                    ".read " + file], check=True)
    return (time.perf_counter() - start) * 1e6

def statement():
    return (shell(work + "/page1001.sql") - shell(work + "/page.sql")) / 1000

ok = int(contractors) >= 50000
for name, bare, what in (("BM_OpenListByName", lambda: shell(work + "/page.sql"),
                          "the shell run whole"),
                         ("BM_FirstPageByName", statement, "the statement in a running shell")):
    mine, theirs = [], []
    for _ in range(5):
        mine.append(ours(name))
        theirs.append(bare())
    a, b = statistics.median(mine), statistics.median(theirs)
    ratio = a / b
    print(f"{name}: {a:.0f} us, {what} {b:.0f} us, ratio {ratio:.2f} (limit 1.30); "
          f"ours {[round(x) for x in mine]}, shell {[round(x) for x in theirs]}")
    ok = ok and ratio <= 1.3
sys.exit(0 if ok else 1)
PY
