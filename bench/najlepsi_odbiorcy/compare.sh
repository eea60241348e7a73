#!/usr/bin/env bash
# The best-customers ranking against the sqlite3 shell on a demo database of over 1,000,000
# trade documents: the report's whole run (median of 5) must take at most 1.3 times what the
# shell takes for the same two statements (median of 5); the two are timed in turns. The shell
# gets the statements in the SQLite form the T-SQL bridge gives them, and the "TSQL" collation
# of our text columns from the loadable extension built here (tsqlcollation.so), so both run on
# the same database with the same indexes.
#
# Usage: bench/najlepsi_odbiorcy/compare.sh [BUILD_DIR] [DATABASE]
# (defaults: build, and BUILD_DIR/najlepsi-1m.db, generated at scale 1650 when missing).
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
db="${2:-$build/najlepsi-1m.db}"
bench="$build/bench/najlepsi_odbiorcy/qv_najlepsi_odbiorcy_bench"
extension="$(realpath "$build/bench/najlepsi_odbiorcy/tsqlcollation.so")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if [ ! -f "$db" ]; then
    "$build/host/quorvane" demo-db --db "$db" --scale 1650
fi
documents=$("$build/host/quorvane" sql --db "$db" "select count(*) from DOKUMENT_HANDLOWY")
echo "trade documents: $documents"

QV_BENCH_DB="$db" "$bench" --sqlite-form "$work/form.sql"
head -n 2 "$work/form.sql" > "$work/whole.sql"
tail -n 2 "$work/form.sql" > "$work/top.sql"

python3 - "$db" "$extension" "$work" "$documents" "$bench" <<'PY'
import json, os, statistics, subprocess, sys, time
db, extension, work, documents, bench = sys.argv[1:6]
documents = int(documents)
env = dict(os.environ, QV_BENCH_DB=db)

def report(name):
    out = work + "/bench.json"
    subprocess.run([bench, "--benchmark_filter=" + name, "--benchmark_repetitions=1",
                    "--benchmark_out=" + out, "--benchmark_out_format=json"], check=True, env=env,
                   stdout=subprocess.DEVNULL)
    run = json.load(open(out))["benchmarks"][0]
    return run["real_time"], run.get("pages", 0)

def shell(file):
    start = time.perf_counter()
    subprocess.run(["sqlite3", "-bail", db, ".load " + extension, ".output /dev/null",
                    ".read " + file], check=True)
    return (time.perf_counter() - start) * 1000

# The two are timed in turns, so that a change in the machine's load falls on both.
ok = documents >= 1000000
for name, file in (("BM_RankingWholeRange", "whole.sql"), ("BM_RankingTopTen", "top.sql")):
    reports, shells, pages = [], [], 0
    for _ in range(5):
        ms, pages = report(name)
        reports.append(ms)
        shells.append(shell(work + "/" + file))
    ms, bare = statistics.median(reports), statistics.median(shells)
    ratio = ms / bare
    print(f"{name}: report {ms:.0f} ms ({pages:.0f} pages), sqlite3 shell {bare:.0f} ms, "
          f"ratio {ratio:.2f} (limit 1.30); report runs {[round(r) for r in reports]}, "
          f"shell runs {[round(b) for b in shells]}")
    ok = ok and ratio <= 1.3
sys.exit(0 if ok else 1)
PY
