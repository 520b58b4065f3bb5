#!/usr/bin/env bash
# Runs clang-tidy over the project's own sources that a build folder compiles; fails on any finding.
#
#   Tools/run-tidy.sh BUILD [JOBS] [SOURCE...]
#
# Tools/run-tidy.py does the work and says how unchanged files are skipped.
exec /usr/bin/python3 "$(dirname "$0")/run-tidy.py" "$@"
