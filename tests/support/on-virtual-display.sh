#!/usr/bin/env bash
# on-virtual-display.sh [--window-manager] COMMAND...
# Runs a test binary on a virtual X display of its own, bare or with a window
# manager as on a user's desktop (it frames and maximises the windows after
# they are shown), so that the test can read the pixels the X server holds.
# Without xvfb-run there is no display, and the binary skips its tests.
set -uo pipefail

if [[ -z "${AMBREL_ON_VIRTUAL_DISPLAY:-}" ]]; then
    if ! command -v xvfb-run >/dev/null; then
        echo "on-virtual-display: xvfb-run not found, no display to test on" >&2
        unset DISPLAY
        [[ ${1:-} == --window-manager ]] && shift
        exec "$@"
    fi
    export AMBREL_ON_VIRTUAL_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

if [[ ${1:-} != --window-manager ]]; then
    exec "$@"
fi
shift
if ! command -v openbox >/dev/null; then
    echo "on-virtual-display: openbox not found (scripts/install-deps.sh installs it)" >&2
    exit 1
fi
# The window manager tells when it manages the screen: windows mapped before
# that would neither be framed nor maximised.
ready=$(mktemp -u)
openbox --startup "touch $ready" >/dev/null 2>&1 &
wm=$!
for _ in $(seq 100); do
    [[ -e $ready ]] && break
    sleep 0.1
done
if [[ ! -e $ready ]]; then
    echo "on-virtual-display: openbox did not start" >&2
    kill "$wm"
    exit 1
fi
rm -f "$ready"
"$@"
status=$?
kill "$wm"
wait "$wm" 2>/dev/null
exit "$status"
