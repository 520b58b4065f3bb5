#!/usr/bin/env bash
# Builds the game, then plays the system against local servers and says step by step what happened.
# Every step is read from what the programs really printed; a missing one fails with the log's location.
set -euo pipefail
cd "$(dirname "$0")"
root="$(pwd)"

Tools/install-packages.sh Tools/packages-linux.txt Tools/packages-windows.txt
cmake --preset linux >/dev/null
cmake --build build/linux -j"${VANTOR_JOBS:-8}" --target VantorGame VantorVNServer VantorLobbyServer >/dev/null
# The Windows programs: the launcher with its texts and the game, cross-built and run under Wine.
Tools/Windows/build-deps.sh >/dev/null
cmake --preset windows >/dev/null
cmake --build build/windows -j"${VANTOR_JOBS:-8}" --target VantorLauncher LauncherText VantorGame >/dev/null

logs="$root/build/run-logs"
rm -rf "$logs"
mkdir -p "$logs"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    # The game that the launcher started runs under this prefix's Wine server, not as our child.
    Tools/Windows/wine-run.sh --stop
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

# The chat's real XMPP server (Debian's ejabberd on loopback, with a certificate authority of its own) takes
# a while to start, so it starts first and is awaited when the chat's turn comes.
chat_log="$logs/chat-server.log"
start_chat_server() {
    mkfifo "$logs/chat-server.in"
    /usr/bin/python3 Tests/Servers/chat_server.py --host localhost --account player1:secret1 \
        --account player2:secret2 --account player:secret <"$logs/chat-server.in" >"$chat_log" 2>&1 &
    pids+=($!)
    exec 4>"$logs/chat-server.in"
}
start_chat_server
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

# The chat: two players log in to the XMPP server, become friends and talk in a group room. The server stays
# up for the Windows game.
chat_port=""
chat_ca=""
run_chat() {
    local one_log="$logs/chat-player1.log" two_log="$logs/chat-player2.log"
    mkfifo "$logs/chat-player1.in" "$logs/chat-player2.in"
    await "$chat_log" "READY port=[0-9]+" "the chat server started" 60
    chat_port="$(grep -m1 -oE 'port=[0-9]+' "$chat_log" | cut -d= -f2)"
    chat_ca="$(grep -m1 -oE 'ca=[^ ]+' "$chat_log" | cut -d= -f2)"
    local chat=(VNChattingHost=localhost VNChattingPort="$chat_port" ChatCAFile="$chat_ca" ChatRoom=lounge)

    build/linux/bin/VantorGame VNAccount=player1 VNPassword=secret1 "${chat[@]}" ChatFriend=player2@localhost \
        <"$logs/chat-player1.in" >"$one_log" 2>&1 &
    pids+=($!)
    local one=$!
    exec 5>"$logs/chat-player1.in"
    await "$one_log" "Chat: logged in as player1" "player 1 logged in to the chat"
    await "$one_log" "Chat: joined room lounge@game\.localhost with 1 present" "player 1 opened the room lounge"

    build/linux/bin/VantorGame VNAccount=player2 VNPassword=secret2 "${chat[@]}" \
        <"$logs/chat-player2.in" >"$two_log" 2>&1 &
    pids+=($!)
    local two=$!
    exec 6>"$logs/chat-player2.in"
    await "$two_log" "Chat: logged in as player2" "player 2 logged in to the chat"
    await "$two_log" "Chat: player1@localhost asks to be a friend; accepting" "player 2 accepted player 1's friend request"
    await "$one_log" "Chat: player2@localhost is now a friend" "player 1 learnt that player 2 is its friend"
    await "$one_log" "Chat: player2@localhost/Vantor is online" "player 1 sees its friend online"
    await "$two_log" "Chat: joined room lounge@game\.localhost with 2 present" "player 2 joined the room"
    await "$two_log" "Chat: player1 said in lounge: hello from player1" "player 2 read player 1 in the room"
    await "$one_log" "Chat: player2 said in lounge: hello from player2" "player 1 read player 2 in the room"
    if grep -q "secret[12]" "$one_log" "$two_log"; then
        echo "FAILED: a chat password reached a log (see $logs)" >&2
        exit 1
    fi
    echo "EXIT" >&5
    echo "EXIT" >&6
    local status=0
    wait "$one" || status=$?
    wait "$two" || status=$?
    exec 5>&- 6>&-
    if [ "$status" -ne 0 ]; then
        echo "FAILED: a chat player exited with status $status (see $logs)" >&2
        exit 1
    fi
    echo "ok: both chat players exited with status 0"
}
run_chat

# One match end to end: the local lobby with its server agent beside it, a dedicated server that registers
# with the agent, and the Windows game that the real launcher installs into an empty folder and starts. The game
# logs in to the lobby and the chat, creates a room and starts its game. The agent hands the room over to the
# dedicated server, which plays the bot match and reports; the lobby passes the result on to the client, which
# with -onematch exits by itself.
lobby_log="$logs/lobby-server.log"
start_lobby() {
    build/linux/bin/VantorLobbyServer --account=player:secret --keep-alive-seconds=1 --agent-port=0 --players=3 \
        >"$lobby_log" 2>&1 &
    pids+=($!)
    await "$lobby_log" "Lobby server: listening on 127\.0\.0\.1:[0-9]+" "the lobby server started"
    await "$lobby_log" "agent server: listening on 127\.0\.0\.1:[0-9]+" "the server agent started beside it"
    lobby_port="$(grep -m1 -oE 'Lobby server: listening on 127\.0\.0\.1:[0-9]+' "$lobby_log" | grep -oE '[0-9]+$')"
    agent_port="$(grep -m1 -oE 'agent server: listening on 127\.0\.0\.1:[0-9]+' "$lobby_log" | grep -oE '[0-9]+$')"
}

server_log="$logs/game-server.log"
start_dedicated_server() {
    build/linux/bin/VantorGame server DevHost=127.0.0.1 DevPort="$agent_port" MapID=4 </dev/null >"$server_log" 2>&1 &
    pids+=($!)
    server=$!
    await "$server_log" "Game engine initialized \(dedicated server\)" "the dedicated server started"
    await "$server_log" "Packet ID:IPCMSG_DS_INFO, ProcessID:0x[0-9A-F]+, Binded Port:[0-9]+, MapID:4" \
        "the dedicated server registered with its agent"
    await "$lobby_log" "received DS_INFO\(process 0x[0-9A-F]+, port [0-9]+, map 4\)" "the agent received the registration"
    await "$lobby_log" "received KEEP_ALIVE" "the dedicated server answered the agent's keep-alive"
    await "$server_log" "completed items data: 3" "the dedicated server stored the agent's item table"
}

# The client's lobby session, read from the client's log ($1) and the lobby's.
check_lobby_session() {
    local client_log="$1"
    await "$client_log" "Client flow: the lobby link is open; logging in as player" "the client opened its lobby link"
    await "$lobby_log" "login of player: RET_SUCCESS usn=[0-9]+" "the lobby accepted the login"
    await "$client_log" "Client flow: logged in as player \(usn [0-9]+\)" "the client logged in"
    await "$client_log" "Packet ID:ID_ROOM_CREATE_REQ, User ID:player, Room title:Vantor room" "the client asked for a room"
    await "$lobby_log" "room [0-9]+ created by player: Vantor room" "the lobby created the room"
    await "$client_log" "Client flow: in room [0-9]+ \"Vantor room\"; starting its game" "the client is in its room"
    await "$lobby_log" "sent ROOM_INFO\(room 7, serial [0-9]+, player 1 of 3: player\)" \
        "the agent handed the room over to the dedicated server with the client in it"
    await "$lobby_log" "game of room [0-9]+ started on 127\.0\.0\.1:[0-9]+" "the lobby started the room's game"
    await "$client_log" "Client flow: the game starts on 127\.0\.0\.1:[0-9]+" "the client learnt its game server"
    await "$lobby_log" "received ID_KEEP_ALIVE_NTF" "the client answered the lobby's keep-alive"
}

# The dedicated server's match, read from its log and the agent's.
check_match() {
    await "$server_log" "Server flow: room 7 is complete with 3 players" "the dedicated server took its room"
    await "$lobby_log" "received ROOM_INFO_ANS\(REASON_Success\)" "the agent received the room's answer"
    await "$server_log" "Server flow: the match begins on map 1 with 3 players" "the match began"
    await "$server_log" "Bot match: two squads of [0-9]+ bots in a walled arena" "an AI factory spawned two squads of bots"
    await "$server_log" "Bot match: [0-9]+ shots, [0-9]+ hits; team 0 lost [0-9]+ of [0-9]+ bots, team 1 lost [0-9]+ of [0-9]+" \
        "the bots saw, took formation, moved and fired until a squad was gone"
    await "$lobby_log" "received DS_STATUS\(DSSTATUS_MatchInProgress" "the agent saw the match in progress"
    await "$server_log" "Server flow: the match is over after [0-9]+ s; winner team [0-9]+" "the match ended"
    await "$lobby_log" "received GAME_RESULT\(winner team [0-9]+, 3 players, elapsed [0-9]+ s\)" \
        "the agent received the match result"
    await "$lobby_log" "result of player \(usn [0-9]+\): team 0, score [0-9]+" "the result names the client's player"
    await "$lobby_log" "received ACHIEVEMENT_RESULT\(3 players\)" "the agent received the achievements"
    await "$lobby_log" "match of room [0-9]+ ended: winner team [0-9]+, 3 players" "the lobby passed the result on"
    await "$lobby_log" "sent DS_QUIT\(REASON_MatchOver\)" "the agent ordered the quit"
    await "$server_log" "Server flow: the agent orders the quit \(REASON_MatchOver\)" "the dedicated server got the quit"
    local status=0
    wait "$server" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "FAILED: the dedicated server exited with status $status (see $server_log)" >&2
        exit 1
    fi
    echo "ok: the dedicated server exited with status 0"
}

# The launcher under Wine (on the user's display when there is one, else under Xvfb) patches an empty folder
# from the local patch server with the Windows game, its configuration naming the local servers, and presses
# Start itself; the account comes from the launcher's command line. The game, started without a console,
# writes its log to a file.
run_windows_game() {
    start_lobby
    start_dedicated_server
    local launcher_log="$logs/launcher.log" client_log="$logs/windows-client.log"
    /usr/bin/python3 Tests/Launcher/Wine/patch_demo.py build/windows/bin --game-log "$client_log" \
        --screenshot "$logs/windows-game.png" \
        --account player:secret --url VNHost=127.0.0.1 --url VNPort="$vn_port" --url DevHost=127.0.0.1 \
        --url DevPort="$lobby_port" --url VNChattingHost=localhost --url VNChattingPort="$chat_port" \
        --url ChatCAFile="Z:${chat_ca//\//\\}" --run-option "-onematch ChatRoom=lounge" >"$launcher_log" 2>&1 &
    pids+=($!)
    local demo=$!
    await "$launcher_log" "launcher: the patch server publishes [0-9]+ files at [^ ]+" \
        "the patch server published the game" 30
    await "$launcher_log" "launcher: started in the empty folder .*" "the launcher started in an empty folder" 30
    await "$launcher_log" "launcher: the patch finished: [0-9]+ files in the folder, installed version [0-9.]+" \
        "the launcher installed the game" 150
    await "$launcher_log" "launcher: pressed Start" "Start was pressed" 30
    await "$launcher_log" "launcher: the launcher closed with status 0 and started .*-VNAccount=\"player\".*" \
        "the launcher started the game and closed" 60
    await "$launcher_log" "launcher: the game runs as process [0-9]+" "the game runs on without the launcher" 30
    await "$client_log" "Command line: .* -VNAccount=player -VNPassword=\*{8}" \
        "the game started with the launcher's options and account" 60
    await "$client_log" "Main window: 1600 x 900, windowed" "the game opened the window the launcher asked for"
    await "$client_log" "Game engine initialized \(client\)" "the game found its configuration and initialised"
    await "$launcher_log" "launcher: the game's window shows a viewport of 1600 x 900" \
        "the game's window is on the display at that size (see $logs/windows-game.png)" 60
    await "$client_log" "VNTcp: connecting: 127\.0\.0\.1:$vn_port" "the game opened its VN connection"
    await "$client_log" "VNNet: :127\.0\.0\.1 Lobby 113" "the game completed the VN exchange"
    check_lobby_session "$client_log"
    await "$client_log" "Chat: logged in as player" "the game logged in to the chat" 60
    await "$client_log" "Chat: joined room lounge@game\.localhost with 1 present" "the game opened the room lounge"
    check_match
    await "$client_log" "Client flow: match result: winner team [0-9]+, 3 players" "the game got the match result"
    await "$client_log" "Client flow: one match played; exiting" "the game exits after its one match"
    await "$client_log" "Game engine shut down after [0-9]+ frames" "the game shut down"
    await "$launcher_log" "launcher: the game's process ended" "the game's process ended" 60
    local status=0
    wait "$demo" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "FAILED: the launcher's run ended with status $status (see $launcher_log)" >&2
        exit 1
    fi
    if grep -q "secret" "$client_log" "$lobby_log" "$launcher_log"; then
        echo "FAILED: the password reached a log (see $logs)" >&2
        exit 1
    fi
    exec 4>&-
    echo "ok: the launcher's run ended; no password in any log"
}
run_windows_game
