#!/usr/bin/env bash
# Timed check: the host generates the demo database with over 1,000,000 document positions
# in under 30 seconds. Usage: bench/demo/million_positions.sh [BUILD_DIR] (default: build).
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
host="$build/host/quorvane"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

start=$(date +%s.%N)
"$host" demo-db --db "$work/million.db" --scale 310 --seed 20250101
end=$(date +%s.%N)

positions=$("$host" sql --db "$work/million.db" "select count(*) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO")
seconds=$(python3 -c "print(round($end - $start, 2))")
echo "positions: $positions, time: ${seconds} s (limit 30 s)"
python3 -c "import sys; sys.exit(0 if $positions >= 1000000 and $seconds < 30 else 1)"
