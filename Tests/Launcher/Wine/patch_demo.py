#!/usr/bin/python3
"""Patches an empty folder with the real launcher under Wine from the local patch server, presses Start
itself, and says step by step what happened. The package holds the Windows game with its configuration
pointed at the local servers; the game runs on after the launcher closes, and the demo ends with it. The
user's display is used when there is one, else an Xvfb of its own.

    patch_demo.py BIN_FOLDER --game-log FILE [--account NAME:PASSWORD] [--url KEY=VALUE ...]
                  [--run-option TEXT] [--screenshot PNG]

--url replaces a key of section [URL] of the game's engine configuration; --run-option is added to the
launcher's "Run Option" setting. The game writes its log to FILE. The game's window must show the viewport
that the launcher's options ask for; --screenshot saves the display with it.
"""
import argparse
import os
import signal
import sys

import launcher_world as world

GAME_TIMEOUT = 300.0
GAME_WINDOW_TITLE = "Vantor"
# The viewport the launcher's run options ask for ("-resx=1600 -resy=900"), and a screen it fits on.
GAME_VIEWPORT = (1600, 900)
SCREEN = "1920x1080x24"


def say(text):
    print("launcher: " + text, flush=True)


def engine_configuration(text, url_keys):
    """The engine configuration with the keys of section [URL] replaced (or added at its end)."""
    lines, section, pending = [], None, dict(url_keys)

    def flush_pending():
        lines.extend("%s=%s" % item for item in pending.items())
        pending.clear()

    for line in text.splitlines():
        stripped = line.strip()
        if stripped.startswith("["):
            if section == "URL":
                flush_pending()
            section = stripped.strip("[]")
        elif section == "URL" and "=" in stripped and not stripped.startswith(";"):
            key = stripped.split("=", 1)[0].strip()
            if key in url_keys:
                line = "%s=%s" % (key, pending.pop(key, url_keys[key]))
        lines.append(line)
    if pending:
        if section != "URL":
            lines.append("[URL]")
        flush_pending()
    return ("\r\n".join(lines) + "\r\n").encode()


def game_processes(game):
    """The processes of this machine that have the game program of this game folder (its path is unique)
    mapped: Wine maps a program's file into its process."""
    program = os.path.realpath(game.path(world.GAME_PROGRAM)).encode()
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/maps" % entry, "rb") as data:
                if program in data.read():
                    found.append(int(entry))
        except OSError:
            continue
    return found


def running(pid):
    return os.path.exists("/proc/%d" % pid)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bin_folder")
    parser.add_argument("--game-log", required=True)
    parser.add_argument("--account", default="")
    parser.add_argument("--url", action="append", default=[])
    parser.add_argument("--run-option", default="")
    parser.add_argument("--screenshot")
    options = parser.parse_args()
    # Told to stop (the caller's clean-up), the demo still ends what it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))

    bin_folder = os.path.abspath(options.bin_folder)
    if os.environ.get("DISPLAY") and not os.environ.get("VANTOR_DISPLAY"):
        os.environ["VANTOR_DISPLAY"] = os.environ["DISPLAY"]
    display = game = None
    game_pids = []
    try:
        display = world.Display(SCREEN, white_root=True)
        game = world.GameFolder(bin_folder, display, game="VantorGame.exe")
        # The game's configuration, found by the game in a folder "Config" at or above its own; its [URL]
        # section names the local servers.
        url_keys = dict(item.split("=", 1) for item in options.url)
        config = os.path.join(world.ROOT, "Config")
        for folder, _, files in os.walk(config):
            for name in files:
                path = os.path.join(folder, name)
                with open(path, "rb") as data:
                    content = data.read()
                if name == "VantorEngine.ini":
                    content = engine_configuration(content.decode(), url_keys)
                game.add_source("Config\\" + os.path.relpath(path, config).replace(os.sep, "\\"), content)
        entries = game.publish("1.0.0.1")
        run_option = " ".join(filter(None, [world.RUN_OPTION, options.run_option,
                                            'LOGFILE="%s"' % world.windows_path(options.game_log)]))
        game.settings(run_option=run_option)
        say("the patch server publishes %d files at %s" % (len(entries), game.server.url))
        account = options.account.split(":", 1) if options.account else []
        game.start(arguments=["-u", account[0], "-p", account[1]] if account else [])
        say("started in the empty folder %s" % game.root)
        world.wait_for(game.finished, "the patch to finish", 120)
        if game.failed():
            print("FAILED: the patch failed; its log:\n" + game.log(), file=sys.stderr)
            return 1
        installed = sum(len(files) for _, _, files in os.walk(game.root))
        say("the patch finished: %d files in the folder, installed version %s" % (
            installed, game.read("Update.lst").decode().splitlines()[1]))
        game.press(world.START_BUTTON)
        say("pressed Start")
        # On a machine that was never offered the redistributables the launcher asks first; there is
        # nothing to install here, so the demo answers No, as a player who has them would.
        question = world.wait_for(lambda: game.process.poll() is not None and ["none"] or
                                  [w for w in display.windows(world.TITLE) if display.geometry(w)[2] < 800],
                                  "the game to start or the redistributables question")
        if question != ["none"]:
            display.key("n")
            say("answered No to the redistributables question")
        status = game.wait_exit()
        started = [line for line in game.log().splitlines() if line.startswith(": StartGame: exec: ")]
        if status != 0 or not started:
            print("FAILED: the launcher closed with status %d without starting the game; its log:\n%s" % (
                status, game.log()), file=sys.stderr)
            return 1
        if account and account[1] in game.log():
            print("FAILED: the password reached the launcher's log:\n" + game.log(), file=sys.stderr)
            return 1
        say("the launcher closed with status 0 and started %s" % started[-1][len(": StartGame: exec: "):])
        game_pids = world.wait_for(lambda: game_processes(game), "the game's process", interval=0.2)
        say("the game runs as process %d" % game_pids[0])
        window = world.wait_for(lambda: display.windows(GAME_WINDOW_TITLE), "the game's window", 60)[0]
        # Without a window manager the X window is the client area alone, the viewport.
        world.wait_for(lambda: display.geometry(window)[2:] == GAME_VIEWPORT,
                       "the game's window to show a viewport of %d x %d" % GAME_VIEWPORT)
        say("the game's window shows a viewport of %d x %d" % GAME_VIEWPORT)
        if options.screenshot:
            display.screenshot(options.screenshot)
            say("the display with the game's window is in %s" % options.screenshot)
        world.wait_for(lambda: not any(running(pid) for pid in game_pids), "the game to exit", GAME_TIMEOUT)
        game_pids = []
        say("the game's process ended")
        return 0
    finally:
        for pid in game_pids:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        if game:
            game.close()
        if display:
            display.close()


if __name__ == "__main__":
    sys.exit(main())
