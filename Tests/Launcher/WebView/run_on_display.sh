#!/usr/bin/env bash
# Runs a command on the display VANTOR_DISPLAY names, or on an Xvfb of its own on a number the server
# picks itself (so that runs side by side never race for one), and exits with the command's status.
# The Wine prefix VANTOR_WINEPREFIX names is private to the run: its server and desktop end with the
# display, so that no Wine program is left bound to a display that is gone.
set -euo pipefail
if [ -n "${VANTOR_DISPLAY:-}" ]; then
    DISPLAY=$VANTOR_DISPLAY exec "$@"
fi

number_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number_file" 2>/dev/null &
server=$!
finish() {
    if [ -n "${VANTOR_WINEPREFIX:-}" ]; then
        WINEPREFIX=$VANTOR_WINEPREFIX wineserver -k 2>/dev/null || true
    fi
    kill "$server" 2>/dev/null || true
    rm -f "$number_file"
}
trap finish EXIT

# The server writes its number once it accepts clients.
for _ in $(seq 200); do
    [ -s "$number_file" ] && break
    kill -0 "$server" 2>/dev/null || { echo "run_on_display.sh: Xvfb did not start" >&2; exit 1; }
    sleep 0.05
done
[ -s "$number_file" ] || { echo "run_on_display.sh: Xvfb gave no display number" >&2; exit 1; }

status=0
DISPLAY=":$(head -n1 "$number_file")" "$@" || status=$?
exit "$status"
