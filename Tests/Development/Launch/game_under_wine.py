#!/usr/bin/python3
"""The Windows game program under Wine against the local VN and lobby servers (programs of this machine), on
the display DISPLAY names: it starts from a foreign working directory, finds its configuration, holds the
mutex "Vantor" while it runs, shows its main window at the size it was asked for, logs in to the lobby,
takes EXIT from its standard input and exits with status 0, releasing the mutex. A client whose window the
player closes exits with status 0 too; a dedicated server opens no window.

    game_under_wine.py WINE_RUN GAME_EXE EXIT_PROBE_EXE HOST_SERVERS_BIN
"""
import os
import re
import socket
import subprocess
import sys
import tempfile
import time

WINE_RUN, GAME, PROBE, SERVERS = sys.argv[1:5]
WINDOW_TITLE = "Vantor"
# Smaller than the test display, so that the whole window is on it.
VIEWPORT = (800, 600)
VIEWPORT_OPTIONS = ["-windowed", "-resx=%d" % VIEWPORT[0], "-resy=%d" % VIEWPORT[1]]


def wait_for(condition, what, timeout=30.0):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() >= deadline:
            if not value:
                raise AssertionError("timed out waiting for " + what)
            print("ok: " + what, flush=True)
            return value
        time.sleep(0.05)


def game_windows():
    """The X windows of the game's title (the display's, so one game at a time)."""
    found = subprocess.run(["xdotool", "search", "--name", "^%s$" % WINDOW_TITLE], capture_output=True, text=True)
    return found.stdout.split()


def window_size(window):
    """The window's width and height, None once it has gone. Without a window manager the X window is the
    client area, the viewport."""
    info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True)
    if info.returncode != 0:
        return None
    shape = dict(line.strip().split(":", 1) for line in info.stdout.splitlines() if line.strip().startswith(
        ("Width:", "Height:", "Map State:")))
    if shape.get("Map State", "").strip() != "IsViewable":
        return None
    return int(shape["Width"]), int(shape["Height"])


def closed_port():
    """A loopback port on which nothing listens (for a dedicated server whose agent is away)."""
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Program:
    """A child process whose output goes to a log file that the test reads as it grows."""

    def __init__(self, name, command, folder, stdin=subprocess.DEVNULL):
        self.name = name
        self.log_path = os.path.join(folder, name + ".log")
        self.log_file = open(self.log_path, "wb")
        self.process = subprocess.Popen(command, stdin=stdin, stdout=self.log_file, stderr=subprocess.STDOUT,
                                        cwd=folder)

    def log(self):
        with open(self.log_path, "rb") as log:
            return log.read().decode("utf-8", "replace")

    def wait_line(self, pattern, what, timeout=60.0):
        """The first match of pattern in the log; fails with the log once the deadline passes or the program
        ended without it."""
        deadline = time.monotonic() + timeout
        while True:
            found = re.search(pattern, self.log())
            if found:
                print("ok: " + what + ": " + found.group(0), flush=True)
                return found
            if self.process.poll() is not None or time.monotonic() >= deadline:
                # The last look, after the program's final writes.
                found = re.search(pattern, self.log())
                if found:
                    continue
                state = "ended with %s" % self.process.returncode if self.process.poll() is not None else "timed out"
                raise AssertionError("%s: %s %s waiting for %s; its log:\n%s" % (self.name, self.name, state, what,
                                                                                self.log()))
            time.sleep(0.05)

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.log_file.close()


def listening_port(server):
    return int(server.wait_line(r"listening on 127\.0\.0\.1:([0-9]+)", server.name + " listens").group(1))


def mutex_exists(name):
    status = subprocess.run([WINE_RUN, PROBE, "mutex", name], stdin=subprocess.DEVNULL).returncode
    if status not in (0, 1):
        raise AssertionError("the mutex probe failed with status %d" % status)
    return status == 0


def has_icon(program, resource):
    # The probe is a Windows program: it takes the file by its name on Wine's drive of the root folder.
    windows_path = "Z:" + os.path.abspath(program).replace("/", "\\")
    status = subprocess.run([WINE_RUN, PROBE, "icon", windows_path, str(resource)],
                            stdin=subprocess.DEVNULL).returncode
    if status not in (0, 1):
        raise AssertionError("the icon probe failed with status %d" % status)
    return status == 0


def main():
    # The tray balloon loads the program's own icon resource 125.
    if not has_icon(GAME, 125):
        raise AssertionError("the game program carries no icon resource 125")
    print("ok: the game program carries its icon resource 125", flush=True)
    programs = []
    # Not the game's folder: the program must find its configuration from anywhere.
    with tempfile.TemporaryDirectory(prefix="vantor-wine-game-") as folder:
        try:
            vn = Program("vn-server", [os.path.join(SERVERS, "VantorVNServer")], folder)
            programs.append(vn)
            lobby = Program("lobby-server", [os.path.join(SERVERS, "VantorLobbyServer"), "--account=player:secret"],
                            folder)
            programs.append(lobby)
            vn_port, lobby_port = listening_port(vn), listening_port(lobby)
            if mutex_exists("Vantor"):
                raise AssertionError("the mutex Vantor exists before the game runs")

            servers = ["VNHost=127.0.0.1", "VNPort=%d" % vn_port, "DevHost=127.0.0.1", "DevPort=%d" % lobby_port]
            game = Program("game-client", [WINE_RUN, GAME, "VNAccount=player", "VNPassword=secret", *servers,
                                           *VIEWPORT_OPTIONS], folder, stdin=subprocess.PIPE)
            programs.append(game)
            game.wait_line(r"Command line: .*", "the game started")
            game.wait_line(r"Registered [0-9]+ classes", "the packages registered")
            game.wait_line(r"Main window: %d x %d, windowed" % VIEWPORT, "the engine opened the main window")
            game.wait_line(r"Game engine initialized \(client\)", "the engine initialised")
            window = wait_for(game_windows, "the game's window is on the display")[0]
            wait_for(lambda: window_size(window) == VIEWPORT, "the window shows a viewport of %d x %d" % VIEWPORT)
            # The chat's host is no argument: it comes from the configuration beside the program.
            game.wait_line(r"Chat: 127\.0\.0\.1 is at 127\.0\.0\.1; logging in as player", "the configuration was read")
            game.wait_line(r"VNTcp: connecting: 127\.0\.0\.1:%d" % vn_port, "the VN connection opened")
            lobby.wait_line(r"login of player: RET_SUCCESS usn=[0-9]+", "the lobby accepted the login")
            game.wait_line(r"Client flow: logged in as player \(usn [0-9]+\)", "the client logged in")
            if "secret" in game.log():
                raise AssertionError("the password reached the game's log:\n" + game.log())
            if not mutex_exists("Vantor"):
                raise AssertionError("the running game holds no mutex Vantor")
            print("ok: the running game holds the mutex Vantor", flush=True)

            game.process.stdin.write(b"EXIT\r\n")
            game.process.stdin.flush()
            game.wait_line(r"Game engine shut down after [0-9]+ frames", "EXIT shut the engine down")
            status = game.process.wait(timeout=60)
            if status != 0:
                raise AssertionError("the game exited with status %d; its log:\n%s" % (status, game.log()))
            print("ok: the game exited with status 0", flush=True)
            if mutex_exists("Vantor"):
                raise AssertionError("the mutex Vantor outlives the game")
            print("ok: the mutex Vantor went with the game", flush=True)
            wait_for(lambda: not game_windows(), "the window went with the game")

            # The player closes the window (Alt+F4 on it): the orderly exit, as with EXIT.
            closing = Program("game-closed", [WINE_RUN, GAME, *servers, *VIEWPORT_OPTIONS], folder)
            programs.append(closing)
            closing.wait_line(r"Game engine initialized \(client\)", "a second client initialised")
            window = wait_for(game_windows, "the second client's window is on the display")[0]
            subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "alt+F4"], check=True)
            closing.wait_line(r"Exit requested: the main window was closed", "closing the window asked for the exit")
            closing.wait_line(r"Game engine shut down after [0-9]+ frames", "the engine shut down")
            status = closing.process.wait(timeout=60)
            if status != 0:
                raise AssertionError("the closed game exited with status %d; its log:\n%s" % (status, closing.log()))
            print("ok: the game whose window was closed exited with status 0", flush=True)

            # A dedicated server has no window, whatever its command line asks.
            server = Program("game-server", [WINE_RUN, GAME, "server", "DevHost=127.0.0.1",
                                             "DevPort=%d" % closed_port(), *VIEWPORT_OPTIONS], folder,
                             stdin=subprocess.PIPE)
            programs.append(server)
            server.wait_line(r"Game engine initialized \(dedicated server\)", "the dedicated server initialised")
            if "Main window" in server.log() or game_windows():
                raise AssertionError("the dedicated server opened a window; its log:\n" + server.log())
            print("ok: the dedicated server has no window", flush=True)
            server.process.stdin.write(b"EXIT\r\n")
            server.process.stdin.flush()
            status = server.process.wait(timeout=60)
            if status != 0:
                raise AssertionError("the server exited with status %d; its log:\n%s" % (status, server.log()))
            print("ok: the dedicated server exited with status 0", flush=True)

            # A port that names no peer fails both connections at once, as on Linux, rather than leaving them
            # pending for ever.
            unreachable = Program("game-unreachable", [WINE_RUN, GAME, "VNAccount=player", "VNPassword=secret",
                                                       "VNHost=127.0.0.1", "VNPort=70000", "DevHost=127.0.0.1",
                                                       "DevPort=70000"], folder, stdin=subprocess.PIPE)
            programs.append(unreachable)
            unreachable.wait_line(r"VNTcpip: CheckConnectionAttempt: Error while checking socket status\.",
                                  "the VN connection failed")
            unreachable.wait_line(r"Client flow: the lobby link failed \(2\)", "the lobby link failed")
            if "Connection attempt has not yet completed." in unreachable.log():
                raise AssertionError("a connect to port 70000 was left pending:\n" + unreachable.log())
            unreachable.process.stdin.write(b"EXIT\r\n")
            unreachable.process.stdin.flush()
            if unreachable.process.wait(timeout=60) != 0:
                raise AssertionError("the game exited with an error; its log:\n" + unreachable.log())
            print("ok: port 70000 fails the VN connection and the lobby link at once", flush=True)
        finally:
            for program in reversed(programs):
                program.stop()


if __name__ == "__main__":
    main()
