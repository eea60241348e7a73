#!/usr/bin/env bash
# Builds everything and runs the main job on the embedded demo database.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
./build/host/quorvane demo "$@"
