#!/usr/bin/env bash
# Report 47 (the collective goods-issue list) over 5,000 marked issue notes of a demo
# database of scale 310 (over 1,000,000 positions), against the sqlite3 shell running its
# statements in the form the T-SQL bridge gives them (with the "TSQL" collation from
# bench/najlepsi_odbiorcy's extension). Medians of 3 runs each; the report is to stay within
# 1.3 times the shell.
#
# Usage: bench/warehouse_docs/compare.sh [BUILD_DIR] [DATABASE]
# (defaults: build, and BUILD_DIR/warehouse-310.db, generated at scale 310 when missing).
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
db="${2:-$build/warehouse-310.db}"
bench="$build/bench/warehouse_docs/qv_wz_zbiorcze_bench"
extension="$(realpath "$build/bench/najlepsi_odbiorcy/tsqlcollation.so")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if [ ! -f "$db" ]; then
    "$build/host/quorvane" demo-db --db "$db" --scale 310
fi

python3 - "$db" "$extension" "$work" "$bench" <<'PY'
import json, os, statistics, subprocess, sys, time
db, extension, work, bench = sys.argv[1:5]
env = dict(os.environ, QV_BENCH_DB=db)

# The benchmark marks the documents; the shell then reads the same marks.
out = work + "/bench.json"
subprocess.run([bench, "--benchmark_filter=BM_Report47", "--benchmark_out=" + out, "--benchmark_out_format=json"], check=True,
               env=env, stdout=subprocess.DEVNULL)
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
runs = [b["real_time"] * scale[b["time_unit"]] for b in json.load(open(out))["benchmarks"]
        if b.get("run_type") == "iteration"]
ours = statistics.median(runs)
subprocess.run([bench, "--sqlite-form", work + "/47.sql"], check=True, env=env)

times = []
for _ in range(3):
    start = time.perf_counter()
    subprocess.run(["sqlite3", "-bail", db, ".load " + extension, ".output /dev/null",
                    ".read " + work + "/47.sql"], check=True)
    times.append((time.perf_counter() - start) * 1000)
base = statistics.median(times)
ratio = ours / base
print(f"report 47: {ours:.0f} ms, sqlite3 shell {base:.0f} ms, {ratio:.2f}x")
sys.exit(1 if ratio > 1.3 else 0)
PY
