#!/usr/bin/python3
"""Patches an empty folder with the real launcher under Wine from the local patch server, presses Start
itself, and says step by step what happened. The user's display is used when there is one, else an Xvfb
of its own.

    patch_demo.py BIN_FOLDER
"""
import os
import sys

import launcher_world as world


def say(text):
    print("ok: launcher: " + text, flush=True)


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    if os.environ.get("DISPLAY") and not os.environ.get("VANTOR_DISPLAY"):
        os.environ["VANTOR_DISPLAY"] = os.environ["DISPLAY"]
    display = world.Display()
    game = world.GameFolder(bin_folder, display)
    try:
        # The game's data: the configuration files of this repository.
        config = os.path.join(world.ROOT, "Config")
        for folder, _, files in os.walk(config):
            for name in files:
                path = os.path.join(folder, name)
                with open(path, "rb") as data:
                    game.add_source("VantorGame\\Config\\" + os.path.relpath(path, config).replace(os.sep, "\\"),
                                    data.read())
        entries = game.publish("1.0.0.1")
        say("the patch server publishes %d files at %s" % (len(entries), game.server.url))
        game.start()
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
        world.wait_for(lambda: os.path.exists(game.path("game_command_line.txt")), "the game to start")
        say("the launcher closed with status %d and the game started with: %s" % (
            status, game.read("game_command_line.txt").decode()))
        return 0 if status == 0 else 1
    finally:
        game.close()
        display.close()


if __name__ == "__main__":
    sys.exit(main())
