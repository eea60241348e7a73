#!/usr/bin/env bash
# Reports 45 (the VAT-RR invoice) and 48 (the WNT invoice) printed whole, each on the demo's
# invoice of 2,000 positions ("FR 1/10/2026", "FZUE 1/10/2026", made at scale 310), and reports
# 46 (the VAT-RR correction) and 49 (the WNT correction) on the last correction of each one's
# chain, each as a
# `quorvane report ID --document N --mode preview` process writing its PDF preview, against the
# sqlite3 shell running the report's statements in the form the T-SQL bridge gives them (with
# the "TSQL" collation and the bridge's functions from bench/najlepsi_odbiorcy's extension).
# Medians of RUNS (default 5) interleaved runs; each report is to stay within 1.3 times the
# shell. A report that writes no preview fails: the figure would time nothing.
#
# Usage: bench/farmer_eu_invoices/compare.sh [BUILD_DIR] [DATABASE]
# (defaults: build, and BUILD_DIR/farmer-eu-310.db, generated at scale 310 when missing; a
# database made before the demo had these invoices is refused by the bench program).
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
db="${2:-$build/farmer-eu-310.db}"
host="$build/host/quorvane"
bench="$build/bench/farmer_eu_invoices/qv_farmer_eu_bench"
extension="$(realpath "$build/bench/najlepsi_odbiorcy/tsqlcollation.so")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if [ ! -f "$db" ]; then
    "$host" demo-db --db "$db" --scale 310
fi
QV_BENCH_DB="$db" "$bench" --sqlite-form "$work"

python3 - "$host" "$db" "$extension" "$work" <<'PY'
import glob, os, statistics, subprocess, sys, time
host, db, extension, work = sys.argv[1:5]
runs = max(3, int(os.environ.get("RUNS", "5")))
documents = dict(line.split() for line in open(os.path.join(work, "documents.txt")))

def timed(args):
    start = time.perf_counter()
    done = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if done.returncode != 0:
        sys.exit(f"{' '.join(args)} failed ({done.returncode}): {done.stderr.decode()}")
    return time.perf_counter() - start

failed = False
for report in ("45", "48", "46", "49"):
    out = os.path.join(work, "out-" + report)
    ours = [host, "report", report, "--db", db, "--document", documents[report],
            "--mode", "preview", "--out", out]
    shell = ["sqlite3", "-bail", db, ".load " + extension, ".output /dev/null",
             ".read " + os.path.join(work, report + ".sql")]
    mine, theirs = [], []
    for _ in range(runs):
        os.makedirs(out, exist_ok=True)
        for old in glob.glob(os.path.join(out, "podglad-*.pdf")):
            os.remove(old)
        mine.append(timed(ours))
        if not glob.glob(os.path.join(out, "podglad-*.pdf")):
            print(f"report {report}: no preview written (the printout is not in this build)")
            failed = True
            break
        theirs.append(timed(shell))
    else:
        r, s = statistics.median(mine), statistics.median(theirs)
        print(f"report {report} on document {documents[report]}: {r * 1000:.0f} ms, "
              f"sqlite3 shell {s * 1000:.0f} ms, {r / s:.2f}x (limit 1.3)")
        failed |= r / s > 1.3
sys.exit(1 if failed else 0)
PY
