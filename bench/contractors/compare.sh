#!/usr/bin/env bash
# The contractor list opened by name on a demo database of over 50,000 contractors, against the
# sqlite3 shell running the same statements. Four comparisons, each a median of 5 runs timed in
# turns, each limited to 1.3 times the shell:
#  - the window's opening (from the call to the list waiting for the user with its first page:
#    rights, settings, column layout, tree, filter and the page) against the shell run whole
#    on the statement, from the outside;
#  - the list's first page alone (the statement through the T-SQL bridge and every row put into
#    the list control) against the statement's own time in a running shell (1001 runs of it in
#    one shell less one run, divided by 1000);
#  - "Zaznacz wszystko" over the list by name (the user's contractor marks removed, every row of
#    the list's statement marked, the marks counted: the marks layer's statements through the
#    bridge) against the same three statements in a running shell, each timed by the shell
#    (".timer on"; the median of five runs after a first one);
#  - "Zaznacz wszystko" from the window's pop-up menu (the list read again around it and shown
#    with the marks; the opening has already removed the marks) against the shell's marking and
#    counting statements, timed the same way.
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

QV_BENCH_DB="$db" "$bench" --sqlite-form "$work/page.sql" "$work/marks.sql"
for _ in $(seq 1001); do cat "$work/page.sql"; done > "$work/page1001.sql"
for _ in $(seq 6); do cat "$work/marks.sql"; done > "$work/marks6.sql"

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

def timed_marks():
    """The shell's own times of the statements, per run: (remove, mark, count) in microseconds."""
    out = subprocess.run(["sqlite3", "-bail", db, ".load " + extension, ".output /dev/null",
                          ".timer on", ".read " + work + "/marks6.sql"],
                         check=True, capture_output=True, text=True).stdout
    times = [float(line.split()[3]) * 1e6 for line in out.splitlines()
             if line.startswith("Run Time:")]
    return [times[i:i + 3] for i in range(0, len(times), 3)][1:]

def marking_whole():
    return statistics.median(sum(run) for run in timed_marks())

def marking_only():
    return statistics.median(run[1] + run[2] for run in timed_marks())

ok = int(contractors) >= 50000
for name, bare, what in (("BM_OpenListByName", lambda: shell(work + "/page.sql"),
                          "the shell run whole"),
                         ("BM_FirstPageByName", statement, "the statement in a running shell"),
                         ("BM_MarkAllByName", marking_whole, "the statements in the shell"),
                         ("BM_MarkAllInWindow", marking_only, "marking and counting in the shell")):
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
