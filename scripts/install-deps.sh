#!/usr/bin/env bash
# Installs the Debian packages needed to build, test and run the library and its host.
# Skips the work when everything is already present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev sqlite3
  unixodbc unixodbc-dev odbcinst libsqliteodbc
  libcairo2-dev libfontconfig-dev fonts-liberation2 libpng-dev libjpeg-dev libdeflate-dev
  libgmime-3.0-dev libpugixml-dev libicu-dev
  libharfbuzz-dev
  poppler-utils python3 python3-xlrd python3-dbfread python3-dbf file
  gnumeric libreoffice-calc-nogui
  time
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
