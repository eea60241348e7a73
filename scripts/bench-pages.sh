#!/usr/bin/env bash
# Pages at the speed of the data, timed as a user times them (whole processes, PDF written):
#
#  1. `quorvane report 11 --mode preview` with the saved variants "Wszyscy" (every contractor
#     of the whole range) and "Pierwsza dziesiątka" (the top 10) against the sqlite3 shell
#     running the same two statements in their SQLite form, one after the other, and against
#     two shells running one statement each at the same time; on demo databases of about
#     100,000 and 1,000,000 trade documents. Runs interleaved, medians compared.
#  2. A 10,000-row x 6-column table with a repeated heading and a "Strona N / M" footer
#     through the report engine and its PDF writer (bench/report) against ReportLab's platypus
#     Table (Debian python3-reportlab), whole processes, pages per second.
#  3. Peak memory of the same table at 5,000 pages against 50.
#
# Limits: the whole range of the 1M database at most 2 x the shell, the top 10 at most 1 x,
# the table at least 6 x ReportLab's pages per second, memory at most 1.2 x. The exit code
# is 1 when one is not met. For a run on two cores: taskset -c 0,1 scripts/bench-pages.sh ...
#
# Usage: scripts/bench-pages.sh [BUILD_DIR] [DATA_DIR]
#   BUILD_DIR: a Release build (default build, as the README's commands make it); DATA_DIR holds the demo databases
#   (default BUILD_DIR/bench-data; made when missing). RUNS=N sets the runs per figure
#   (default 7, at least 5); SIZES="100k 1m" picks the databases.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build}")"
data="${2:-$build/bench-data}"
runs="${RUNS:-7}"
sizes="${SIZES:-100k 1m}"
host="$build/host/quorvane"
ranking="$build/bench/najlepsi_odbiorcy/qv_najlepsi_odbiorcy_bench"
collation="$build/bench/najlepsi_odbiorcy/tsqlcollation.so"
table="$build/bench/report/qv_report_bench"
for program in "$host" "$ranking" "$collation" "$table"; do
    if [ ! -e "$program" ]; then
        echo "missing $program: build the Release tree first (cmake --build $build)" >&2
        exit 2
    fi
done
if ! command -v sqlite3 >/dev/null; then
    echo "the sqlite3 shell is missing (apt-get install sqlite3)" >&2
    exit 2
fi
# ReportLab from Debian, for the Python that Debian's packages are built for.
python=/usr/bin/python3
if ! "$python" -c "import reportlab" 2>/dev/null; then
    echo "installing python3-reportlab for the table comparison"
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    if ! $SUDO apt-get install -y -qq python3-reportlab >/dev/null; then
        echo "python3-reportlab is missing and could not be installed" >&2
        exit 2
    fi
fi
mkdir -p "$data"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

declare -A scale=([100k]=165 [1m]=1650)
databases=()
for size in $sizes; do
    db="$data/demo-$size.db"
    if [ ! -f "$db" ]; then
        echo "generating $db (scale ${scale[$size]})"
        "$host" demo-db --db "$db" --scale "${scale[$size]}" >/dev/null
    fi
    if [ -z "$("$host" sql --db "$db" "select 1 from WARIANT where ID_RAPORTU = 11 and NAZWA = 'Wszyscy'")" ]; then
        echo "$db has no variant \"Wszyscy\": remove it to have it made again" >&2
        exit 2
    fi
    databases+=("$db")
done
# The statements as the T-SQL bridge hands them to SQLite: the total and the rows of the whole
# range, then of the top 10 (the same for every database).
QV_BENCH_DB="${databases[0]}" "$ranking" --sqlite-form "$work/form.sql"

"$python" - "$host" "$collation" "$table" "$work" "$runs" "${databases[@]}" <<'PY'
import os, statistics, subprocess, sys, time

host, collation, table, work, runs = sys.argv[1:6]
databases = sys.argv[6:]
runs = max(5, int(runs))
python = "/usr/bin/python3"
reportlab = os.path.join(os.getcwd(), "bench/report/reportlab_table.py")

statements = [line for line in open(os.path.join(work, "form.sql")) if line.strip()]
forms = {"Wszyscy": statements[0:2], "Pierwsza dziesiątka": statements[2:4]}


def spawn(args, cwd=None):
    return subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, cwd=cwd)


def finish(process, what):
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"{what} failed ({process.returncode}): {process.stderr.read().decode()}")
    return usage.ru_maxrss


def timed(args, what, cwd=None):
    """Wall time in seconds and peak memory in kB of one process."""
    start = time.perf_counter()
    peak = finish(spawn(args, cwd), what)
    return time.perf_counter() - start, peak


def shell_args(db, sql_lines):
    script = os.path.join(work, f"shell-{abs(hash(tuple(sql_lines)))}.sql")
    with open(script, "w") as out:
        out.writelines(sql_lines)
    return ["sqlite3", "-bail", db, ".load " + collation, ".output /dev/null", ".read " + script]


def two_shells(db, sql_lines):
    start = time.perf_counter()
    processes = [spawn(shell_args(db, [line])) for line in sql_lines]
    for p in processes:
        finish(p, "sqlite3")
    return time.perf_counter() - start


def report_run(db, variant, out):
    script = os.path.join(work, "choose.txt")
    with open(script, "w") as f:
        f.write(f'choose ?NAZWA_WARIANTU "{variant}"\nkey F9\npress ?CLOSE\n')
    for name in os.listdir(out) if os.path.isdir(out) else []:
        if name.startswith("podglad-"):
            os.remove(os.path.join(out, name))
    return timed([host, "report", "11", "--db", db, "--mode", "preview", "--script", script,
                  "--out", out], "quorvane report 11")


def pages_of(pdf):
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    return int(next(l.split()[1] for l in info.splitlines() if l.startswith("Pages:")))


def median(values):
    return statistics.median(values)


print(f"cores: {len(os.sched_getaffinity(0))} of {os.cpu_count()}; medians of {runs} "
      "interleaved runs")
failed = []
for db in databases:
    documents = subprocess.run([host, "sql", "--db", db,
                                "select count(*) from DOKUMENT_HANDLOWY"],
                               capture_output=True, text=True, check=True).stdout.strip()
    large = int(documents) >= 1000000
    for variant, sql_lines in forms.items():
        out = os.path.join(work, "out")
        reports, peaks, sequential, parallel = [], [], [], []
        for _ in range(runs):
            seconds, peak = report_run(db, variant, out)
            reports.append(seconds)
            peaks.append(peak)
            sequential.append(timed(shell_args(db, sql_lines), "sqlite3")[0])
            parallel.append(two_shells(db, sql_lines))
        pages = pages_of(os.path.join(out, "podglad-0001.pdf"))
        r, s, p = median(reports), median(sequential), median(parallel)
        limit = 2.0 if variant == "Wszyscy" else 1.0
        ratio = r / s
        print(f"{os.path.basename(db)} ({documents} documents) report 11 \"{variant}\": "
              f"{r:.3f} s, {pages} pages, peak {max(peaks) // 1024} MB; sqlite3 shell {s:.3f} s "
              f"(two at once {p:.3f} s); ratio {ratio:.2f} (limit {limit:.1f}), "
              f"against two shells {r / p:.2f}")
        if large and ratio > limit:
            failed.append(f"report 11 \"{variant}\" on {os.path.basename(db)}")

engine, lab = [], []
pages_engine = pages_lab = 0
for _ in range(runs):
    seconds, _ = timed([table, "--table", os.path.join(work, "engine.pdf")], "table bench")
    engine.append(seconds)
    seconds, _ = timed([python, reportlab, os.path.join(work, "reportlab.pdf")], "ReportLab")
    lab.append(seconds)
pages_engine = pages_of(os.path.join(work, "engine.pdf"))
pages_lab = pages_of(os.path.join(work, "reportlab.pdf"))
ours, theirs = pages_engine / median(engine), pages_lab / median(lab)
print(f"10,000 x 6 table: engine {pages_engine} pages in {median(engine):.3f} s = {ours:.0f} "
      f"pages/s; ReportLab {pages_lab} pages in {median(lab):.3f} s = {theirs:.0f} pages/s; "
      f"ratio {ours / theirs:.1f} (limit 6.0)")
if ours / theirs < 6.0:
    failed.append("table against ReportLab")
memory = subprocess.run([table, "--memory-only"], capture_output=True, text=True)
print(memory.stdout, end="")
if memory.returncode != 0:
    failed.append("peak memory 5000 / 50 pages")
if failed:
    print("over the limit: " + ", ".join(failed))
sys.exit(1 if failed else 0)
PY
