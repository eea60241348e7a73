#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz (clang, into build-fuzz) and runs each for a
# while on its seed corpus, after replaying the inputs in tests/fuzz/regressions/<name>/.
#
#   bash scripts/fuzz.sh [seconds] [name...]     # default: 15 seconds, every harness
#
# Names are those of tests/fuzz/corpus/<name>/ (tsql_rewrite, tsql_run, picture_format,
# picture_roundtrip, decimal, ini_file, script, contractor_filter_xml). QV_FUZZ_PARALLEL=N runs
# N harnesses at once.
# New inputs go to build-fuzz/fuzz-work/<name>/corpus, a failing input to
# build-fuzz/fuzz-work/<name>/artifacts; the committed seeds are only read. Exits non-zero when
# any harness finds a fault. Without clang there is nothing to do: the script says so and exits 0.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-15}
if [ $# -gt 0 ]; then shift; fi
case "$seconds" in
  '' | *[!0-9]*) echo "fuzz: the first argument is the seconds per harness, not '$seconds'" >&2; exit 2 ;;
esac

if ! command -v clang++ >/dev/null 2>&1 || ! command -v clang >/dev/null 2>&1; then
  echo "fuzz: clang is not installed; the fuzz harnesses are skipped"
  exit 0
fi

build=build-fuzz
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for dir in tests/fuzz/corpus/*/; do names+=("$(basename "$dir")"); done
fi
targets=()
for name in "${names[@]}"; do
  if [ ! -d "tests/fuzz/corpus/$name" ]; then
    echo "fuzz: no harness named '$name' (see tests/fuzz/corpus/)" >&2
    exit 2
  fi
  targets+=("fuzz_$name")
done

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQV_FUZZ=ON >/dev/null
cmake --build "$build" -j "${QV_JOBS:-$(nproc)}" --target "${targets[@]}"

# Runs one harness; prints its executions, or its report and the failing input.
run_one() {
  local name=$1
  local binary="$build/tests/fuzz/fuzz_$name"
  local work="$build/fuzz-work/$name"
  local log="$work/log.txt"
  mkdir -p "$work/corpus" "$work/artifacts"
  local options=(-timeout=10 -rss_limit_mb=2048 -artifact_prefix="$work/artifacts/")
  case "$name" in tsql_*) options+=(-dict=tests/fuzz/tsql.dict) ;; esac

  local regressions=(tests/fuzz/regressions/"$name"/*)
  if [ -e "${regressions[0]}" ]; then
    if ! "$binary" "${options[@]}" "${regressions[@]}" >"$log" 2>&1; then
      echo "fuzz: $name fails on a regression input:"
      tail -n 40 "$log"
      return 1
    fi
  fi
  if "$binary" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 \
      "$work/corpus" "tests/fuzz/corpus/$name" >"$log" 2>&1; then
    echo "fuzz: $name: $(grep -E '^Done [0-9]+ runs in' "$log" | tail -n 1)"
    return 0
  fi
  echo "fuzz: $name FOUND A FAULT (log $log):"
  grep -E 'ERROR|fuzz check failed|runtime error|Test unit written' "$log" | head -n 20 || true
  tail -n 60 "$log"
  return 1
}

parallel=${QV_FUZZ_PARALLEL:-1}
mkdir -p "$build/fuzz-work"
status=0
running=0
for name in "${names[@]}"; do
  if [ "$parallel" -le 1 ]; then
    run_one "$name" || status=1
    continue
  fi
  run_one "$name" >"$build/fuzz-work/$name.out" 2>&1 &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
if [ "$parallel" -gt 1 ]; then
  for name in "${names[@]}"; do cat "$build/fuzz-work/$name.out"; done
fi
exit $status
