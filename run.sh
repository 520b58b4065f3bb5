#!/usr/bin/env bash
# Builds the game, then plays the system against local servers and says step by step what happened.
# Every step is read from what the programs really printed; a missing one fails with the log's location.
set -euo pipefail
cd "$(dirname "$0")"
root="$(pwd)"

Tools/install-packages.sh Tools/packages-linux.txt
cmake --preset linux >/dev/null
cmake --build build/linux -j"${VANTOR_JOBS:-8}" --target VantorGame >/dev/null

logs="$root/build/run-logs"
rm -rf "$logs"
mkdir -p "$logs"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Waits until a log holds a line matching a pattern, or fails after a deadline.
await() {
    local log="$1" pattern="$2" what="$3" deadline=$((SECONDS + ${4:-20}))
    until grep -qE "$pattern" "$log" 2>/dev/null; do
        if ((SECONDS >= deadline)); then
            echo "FAILED: $what (see $log)" >&2
            exit 1
        fi
        sleep 0.1
    done
    echo "ok: $what: $(grep -m1 -oE "$pattern" "$log")"
}

# The game client, with console commands on its standard input.
game_log="$logs/game-client.log"
mkfifo "$logs/game-client.in"
build/linux/bin/VantorGame VNAccount=player VNPassword=secret <"$logs/game-client.in" >"$game_log" 2>&1 &
pids+=($!)
game=$!
exec 3>"$logs/game-client.in"

await "$game_log" "Command line: .*" "the client started"
if grep -q "secret" "$game_log"; then
    echo "FAILED: the password reached the log (see $game_log)" >&2
    exit 1
fi
await "$game_log" "Registered [0-9]+ classes" "the packages registered"
await "$game_log" "Game engine initialized \(client\)" "the engine initialised"
echo "EXIT" >&3
await "$game_log" "Game engine shut down after [0-9]+ frames" "the engine ticked and shut down"
status=0
wait "$game" || status=$?
exec 3>&-
if [ "$status" -ne 0 ]; then
    echo "FAILED: the client exited with status $status (see $game_log)" >&2
    exit 1
fi
echo "ok: the client exited with status 0"

# The launcher: the real VantorLauncher.exe under Wine patches an empty folder from the local patch
# server and presses Start itself (on the user's display when there is one, else under Xvfb).
run_launcher() {
    Tools/install-packages.sh Tools/packages-windows.txt
    Tools/Windows/build-deps.sh >/dev/null
    cmake --preset windows >/dev/null
    cmake --build build/windows -j"${VANTOR_JOBS:-8}" --target VantorLauncher LauncherText LauncherFakeGame >/dev/null
    /usr/bin/python3 Tests/Launcher/Wine/patch_demo.py build/windows/bin
    Tools/Windows/wine-run.sh --stop
}
run_launcher
