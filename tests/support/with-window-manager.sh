#!/usr/bin/env bash
# Runs a test binary on a virtual X display of its own with a window manager,
# as on a user's desktop: the window manager frames and maximises the windows
# after they are shown, and the test reads the pixels the X server holds.
# Without xvfb-run there is no display, and the binary skips its tests.
set -uo pipefail

if [[ -z "${AMBREL_ON_VIRTUAL_DISPLAY:-}" ]]; then
    if ! command -v xvfb-run >/dev/null; then
        echo "with-window-manager: xvfb-run not found, no display to test on" >&2
        unset DISPLAY
        exec "$@"
    fi
    export AMBREL_ON_VIRTUAL_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

if ! command -v openbox >/dev/null; then
    echo "with-window-manager: openbox not found (scripts/install-deps.sh installs it)" >&2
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
    echo "with-window-manager: openbox did not start" >&2
    kill "$wm"
    exit 1
fi
rm -f "$ready"
"$@"
status=$?
kill "$wm"
wait "$wm" 2>/dev/null
exit "$status"
