#!/usr/bin/env bash
# Builds the game, then plays the system against local servers and says step by step what happened.
# Every step is read from what the programs really printed; a missing one fails with the log's location.
set -euo pipefail
cd "$(dirname "$0")"
root="$(pwd)"

Tools/install-packages.sh Tools/packages-linux.txt
cmake --preset linux >/dev/null
cmake --build build/linux -j"${VANTOR_JOBS:-8}" --target VantorGame VantorVNServer >/dev/null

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

# Waits until a log holds a line matching a pattern (or that many lines), or fails after a deadline.
await() {
    local log="$1" pattern="$2" what="$3" deadline=$((SECONDS + ${4:-20})) count="${5:-1}"
    until [ "$(grep -cE "$pattern" "$log" 2>/dev/null)" -ge "$count" ]; do
        if ((SECONDS >= deadline)); then
            echo "FAILED: $what (see $log)" >&2
            exit 1
        fi
        sleep 0.1
    done
    echo "ok: $what: $(grep -m1 -oE "$pattern" "$log")"
}

# The local VN server, which answers the client's persistent VN connection and drops it once after the
# opening exchange, so that the client shows its reconnect.
vn_log="$logs/vn-server.log"
start_vn_server() {
    build/linux/bin/VantorVNServer --drop-after-exchange=1 >"$vn_log" 2>&1 &
    pids+=($!)
    await "$vn_log" "listening on 127\.0\.0\.1:[0-9]+" "the VN server started"
    vn_port="$(grep -m1 -oE 'listening on 127\.0\.0\.1:[0-9]+' "$vn_log" | grep -oE '[0-9]+$')"
}

# The client's side: the opening exchange, the server's drop, the reconnect after ReconnectionDelay and the
# exchange once more on the new connection.
check_vn_connection() {
    await "$game_log" "VNTcp: connecting: 127\.0\.0\.1:$vn_port" "the client opened its VN connection"
    await "$vn_log" "received NetInfo\(1, 1\)" "the VN server received the client's NetInfo"
    await "$game_log" "VNNet: :7 8 1" "the client read the server's NetInfo and answered with ClientVer"
    await "$vn_log" "received ClientVer\(1\)" "the VN server received ClientVer"
    await "$game_log" "VNNet: :1 105" "the client read UserIDAck and answered with ServerIP"
    await "$vn_log" "received ServerIP\(0\)" "the VN server received ServerIP"
    await "$game_log" "VNNet: :127\.0\.0\.1 Lobby 113" "the client read ServerIPAck: the opening exchange is complete"
    await "$vn_log" "dropping connection 1" "the VN server dropped the connection"
    await "$game_log" "VNTcp:TickFlush\(\): Disconnected" "the client noticed the drop"
    await "$game_log" "Log: VN connection to .* lost .*; reconnecting" "the client started its reconnect"
    await "$game_log" "VNTcp: reconnecting: 127\.0\.0\.1:$vn_port" "the client reconnected after the delay" 20
    await "$vn_log" "connection 2 accepted" "the VN server accepted the new connection"
    await "$game_log" "VNNet: :127\.0\.0\.1 Lobby 113" "the exchange ran again on the new connection" 20 2
    echo "SOCKETS" >&3
    await "$game_log" "Server url=127\.0\.0\.1 .* state: Open" "the console's SOCKETS shows the open connection"
}

start_vn_server

# The game client, with console commands on its standard input.
game_log="$logs/game-client.log"
mkfifo "$logs/game-client.in"
build/linux/bin/VantorGame VNAccount=player VNPassword=secret VNHost=127.0.0.1 VNPort="$vn_port" \
    <"$logs/game-client.in" >"$game_log" 2>&1 &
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
check_vn_connection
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
