#!/usr/bin/env bash
# Installs every build and test dependency from Debian packages.
# Idempotent: when everything is present it returns without touching apt.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config git python3
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libfmt-dev libcli11-dev nlohmann-json3-dev libpcre2-dev
  clang-format-14 clang-14 libclang-rt-14-dev
  libsqlite3-dev sqlite3 libpq-dev postgresql-15 postgresql-common postgresql-client-15
  xvfb xauth openbox
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
