#!/usr/bin/env bash
# Runs one Windows program under Wine and exits with its status; every Windows program of the project
# runs through here.
#
#   Tools/Windows/wine-run.sh PROGRAM.exe [ARGUMENTS...]
#   Tools/Windows/wine-run.sh --prepare     makes the prefix if it is missing, and returns
#   Tools/Windows/wine-run.sh --stop        ends this prefix's Wine server at once
#
# The prefix lives in build/wine (VANTOR_WINEPREFIX overrides it) and is made on first use. Its server
# stays up for VANTOR_WINE_LINGER seconds (default 60) after the last program ends, so a run of many
# programs pays the server's start once.
#
# A status is the low 8 bits of the Windows exit code: a crash (access violation, 0xC0000005) gives 5.
set -euo pipefail

if ! command -v wine >/dev/null || ! command -v wineserver >/dev/null; then
    echo "wine-run.sh: wine is not installed; run Tools/install-packages.sh Tools/packages-windows.txt" >&2
    exit 127
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

export WINEPREFIX=${VANTOR_WINEPREFIX:-$root/build/wine}
export WINEARCH=win64
export WINEDEBUG=-all
# No Mono or Gecko installer dialogs, no menu entries on the host, and no debugger: with the debugger a
# crashed program exits 0.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe,winedbg.exe=d"

if [ "${1:-}" = --stop ]; then
    wineserver -k 2>/dev/null || true
    exit 0
fi
if [ $# -eq 0 ]; then
    echo "usage: $0 PROGRAM.exe [ARGUMENTS...] | --prepare | --stop" >&2
    exit 2
fi

# Raise this when the prefix's set-up changes: older prefixes are then made anew.
readonly PREFIX_SETUP=2
readonly LINGER=${VANTOR_WINE_LINGER:-60}

# Faces that Windows has and this machine lacks, drawn with the Korean-capable face instead. Without
# this, GDI+ draws nothing in "Arial", and Korean text shows as boxes.
readonly REPLACED_FACES=("Arial" "Tahoma" "Gulim" "GulimChe" "Dotum" "Batang" "Malgun Gothic"
    "굴림" "굴림체" "돋움" "바탕")
readonly REPLACEMENT_FACE=NanumGothic

# Everything Wine starts for itself (server, services) must not hold our caller's output open, or a
# caller that reads to the end of our output (CTest, $(...)) waits for the server to end.
quietly() {
    "$@" </dev/null >/dev/null 2>&1 9>&-
}

make_prefix() {
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    # One server for every step, ended at once below: the one Wine starts by itself waits five seconds
    # before it ends and saves the registry.
    quietly wineserver -p"$LINGER"
    if ! quietly wine wineboot --init; then
        echo "wine-run.sh: could not make the Wine prefix $WINEPREFIX" >&2
        exit 1
    fi
    # The Korean face names need the Unicode form of the registry file (UTF-16 with its mark).
    local face settings=$WINEPREFIX/vantor-settings.reg
    {
        printf '\xff\xfe'
        {
            printf 'Windows Registry Editor Version 5.00\r\n\r\n'
            printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
            for face in "${REPLACED_FACES[@]}"; do
                printf '"%s"="%s"\r\n' "$face" "$REPLACEMENT_FACE"
            done
        } | iconv -f UTF-8 -t UTF-16LE
    } >"$settings"
    quietly wine regedit /S "$settings"
    # The registry reaches its files when the server ends.
    quietly wineserver -k
    echo "$PREFIX_SETUP" >"$WINEPREFIX/.vantor-setup"
}

# Several programs may start at once (ctest -j): one makes the prefix and starts the server.
mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
if [ "$(cat "$WINEPREFIX/.vantor-setup" 2>/dev/null)" != "$PREFIX_SETUP" ]; then
    make_prefix
fi
if [ "$1" = --prepare ]; then exit 0; fi
# A lingering server keeps the desktop of the display it started on, and a program for another display
# (after a test on an Xvfb of its own, which may be gone by now) would open its windows there. Such tests run
# alone, so the old server can be ended before the program of the new display starts.
display_mark=$WINEPREFIX/.vantor-display
if [ "$(cat "$display_mark" 2>/dev/null || true)" != "${DISPLAY:-}" ]; then
    quietly wineserver -k || true
    printf '%s\n' "${DISPLAY:-}" >"$display_mark"
fi
# Status 0: a new server. Booting the prefix now starts its services detached from our output; left
# to the program, they would inherit its standard output and error.
if quietly wineserver -p"$LINGER"; then
    quietly wine wineboot
fi
exec 9>&-

exec wine "$@"
