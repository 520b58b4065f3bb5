#!/usr/bin/env bash
# Runs a command on the display VANTOR_DISPLAY names, or on an Xvfb of its own on a free number.
set -euo pipefail
if [ -n "${VANTOR_DISPLAY:-}" ]; then
    DISPLAY=$VANTOR_DISPLAY exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$@"
