#!/usr/bin/env bash
# Reports 104 (the contractor balance of 2025-2026) and 106 (the balance-sheet list) run whole on
# a demo database of scale 310, against the sqlite3 shell running their statements in the form
# the T-SQL bridge gives them (with the "TSQL" collation from bench/najlepsi_odbiorcy's
# extension). Medians of 3 runs each; each report is to stay within 1.3 times the shell.
#
# Usage: bench/settlements/compare.sh [BUILD_DIR] [DATABASE]
# (defaults: build, and BUILD_DIR/settlements-310.db, generated at scale 310 when missing).
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
db="${2:-$build/settlements-310.db}"
bench="$build/bench/settlements/qv_saldo_bench"
extension="$(realpath "$build/bench/najlepsi_odbiorcy/tsqlcollation.so")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if [ ! -f "$db" ]; then
    "$build/host/quorvane" demo-db --db "$db" --scale 310
fi
QV_BENCH_DB="$db" "$bench" --sqlite-form "$work"

python3 - "$db" "$extension" "$work" "$bench" <<'PY'
import json, os, statistics, subprocess, sys, time
db, extension, work, bench = sys.argv[1:5]
env = dict(os.environ, QV_BENCH_DB=db)

def ours(name):
    out = work + "/bench.json"
    subprocess.run([bench, "--benchmark_filter=" + name, "--benchmark_out=" + out,
                    "--benchmark_out_format=json"], check=True, env=env,
                   stdout=subprocess.DEVNULL)
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    runs = [b["real_time"] * scale[b["time_unit"]] for b in json.load(open(out))["benchmarks"]
            if b.get("run_type") == "iteration"]
    return statistics.median(runs)  # milliseconds

def shell(file):
    times = []
    for _ in range(3):
        start = time.perf_counter()
        subprocess.run(["sqlite3", "-bail", db, ".load " + extension, ".output /dev/null",
                        ".read " + file], check=True)
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)

failed = False
for report, name in (("104", "BM_Saldo104"), ("106", "BM_Bilansowka106")):
    ms, base = ours(name), shell(f"{work}/{report}.sql")
    ratio = ms / base
    print(f"report {report}: {ms:.0f} ms, sqlite3 shell {base:.0f} ms, {ratio:.2f}x")
    failed |= ratio > 1.3
sys.exit(1 if failed else 0)
PY
