#!/usr/bin/env bash
# Sets everything up and runs the main job: the demo host on the bundled
# samples when a display is there, else the command-line tool on a sample model.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)"

if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && -x build/apps/host/ambrel-host ]]; then
    exec build/apps/host/ambrel-host --folder "$PWD/samples"
fi
exec build/apps/cli/ambrel-model show samples/sales-report.amm
