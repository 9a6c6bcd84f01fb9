#!/usr/bin/env bash
# Sets everything up and runs the main job: the demo host on the bundled
# samples when a display is there, else an import of the bundled sample report
# into its SQLite destination, showing the summary and the table's first rows.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"

if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && -x build/apps/host/ambrel-host ]]; then
    exec build/apps/host/ambrel-host --folder "$PWD/samples"
fi
# The import runs on a copy, so the model's database file lands beside it in build/.
work=build/sample-import
mkdir -p "$work"
cp samples/sales-report.amm samples/sales-report.txt "$work"/
build/apps/cli/ambrel-model import "$work/sales-report.amm"
echo
echo "First rows of \"SalesByCustomer\" in $work/sales.sqlite:"
sqlite3 -header -column "$work/sales.sqlite" \
    'SELECT "Customer No", "Customer Name", "Invoice Date", "Invoice", "Item", "Qty", "Amount"
     FROM "SalesByCustomer" LIMIT 8'
