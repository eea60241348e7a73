#!/usr/bin/env bash
# Installs what the build needs, then configures and builds everything into build/, in the
# Release configuration a user or packager builds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)"
