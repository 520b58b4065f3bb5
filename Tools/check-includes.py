#!/usr/bin/env python3
"""Fails on an include that points against the layers.

    Tools/check-includes.py [FILE ...]     (from the project's root; no file: every tracked source)

The game's layers, each of which may include only itself and what lies below it:

    Platform <- Engine <- IpDrv <- VantorGame <- Script <- Launch

with the protocol messages and the XMPP stream beside the engine, under the game module. The launcher stands
apart: it includes nothing of the game and the game nothing of it, and its portable core includes nothing
of its Win32 folders. Tests include anything; nothing outside Tests includes Tests.

An include is found beside the including file first, then from the project's root, as the compiler finds
it. One that names neither (a header the build generates) is placed by its own path, and a protobuf header
(NAME.pb.h) belongs to Common/Protocol.
"""
import os
import re
import subprocess
import sys

# Each layer and the layers its files may include, itself among them. The longest folder that holds a file
# is its layer.
GAME = ["Platform", "Development/Src/Engine", "Development/Src/IpDrv", "Development/Src/VantorGame",
        "Development/Src/Script", "Development/Src/Launch"]
ALLOWED = {layer: set(GAME[:index + 1]) for index, layer in enumerate(GAME)}
ALLOWED["Common/Protocol"] = {"Common/Protocol"}
ALLOWED["Common/Xmpp"] = {"Common/Xmpp", "Platform"}
for layer in GAME[GAME.index("Development/Src/VantorGame"):]:
    ALLOWED[layer] |= {"Common/Protocol", "Common/Xmpp"}
ALLOWED.update({
    "Launcher/Core": {"Launcher/Core"},
    "Launcher/Window": {"Launcher/Window"},
    "Launcher/Resources": {"Launcher/Resources"},
    "Launcher/Text": {"Launcher/Text", "Launcher/Resources"},
    "Launcher/WebView": {"Launcher/WebView", "Launcher/Window", "Launcher/Core"},
    "Launcher/Patch": {"Launcher/Patch", "Launcher/Core", "Launcher/Window", "Launcher/WebView",
                       "Launcher/Resources"},
})
LAYERS = sorted(ALLOWED, key=len, reverse=True)
SOURCE_SUFFIXES = (".h", ".cpp", ".inl", ".in", ".rc")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(path):
    """The layer a project path belongs to: a key of ALLOWED, "Tests", or None (outside every layer)."""
    if path.startswith("Tests/"):
        return "Tests"
    for layer in LAYERS:
        if path == layer or path.startswith(layer + "/"):
            return layer
    return None


def resolve(including, name):
    """The project path an include names, as the compiler would find it."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), name))
    if os.path.isfile(beside):
        return beside
    rooted = os.path.normpath(name)
    if os.path.isfile(rooted) or os.path.isfile(rooted + ".in"):
        return rooted
    if name.endswith(".pb.h"):
        return "Common/Protocol/" + os.path.basename(name)
    return rooted


def check(path):
    """The lines of one file that include against the layers, as messages."""
    own = layer_of(path)
    if own == "Tests":
        return []
    faults = []
    with open(path, encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = resolve(path, match.group(1))
            theirs = layer_of(target)
            if theirs == "Tests":
                faults.append("%s:%d: includes the tests' %s" % (path, number, match.group(1)))
            elif own is None or theirs is None:
                continue
            elif theirs not in ALLOWED[own]:
                faults.append("%s:%d: %s includes %s (%s), which it may not" %
                              (path, number, own, match.group(1), theirs))
    return faults


def tracked_sources():
    listed = subprocess.run(["git", "ls-files", "-co", "--exclude-standard"], check=True,
                            capture_output=True, text=True).stdout.split("\n")
    return [path for path in listed if path.endswith(SOURCE_SUFFIXES) and not path.startswith("build/")]


def main(arguments):
    paths = arguments or tracked_sources()
    faults = [fault for path in paths if os.path.isfile(path) for fault in check(path)]
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print("check-includes: %d include(s) against the layers" % len(faults), file=sys.stderr)
        return 1
    print("check-includes: %d files, every include points down its layers" % len(paths))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
