#!/usr/bin/env bash
# Runs clang-tidy over the project's own sources that a build folder compiles; fails on any finding.
set -euo pipefail
build="$1"
jobs="${2:-8}"
root="$(cd "$(dirname "$0")/.." && pwd)"
python3 - "$build/compile_commands.json" "$root" <<'PY' | xargs -0 -P "$jobs" -n 4 clang-tidy-16 -p "$build" --quiet 2>/dev/null
import json, os, sys
root = sys.argv[2]
seen = set()
for entry in json.load(open(sys.argv[1])):
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    if path.startswith(root + "/") and "/build/" not in path[len(root):] and path not in seen:
        seen.add(path)
        sys.stdout.write(path + "\0")
PY
