#!/usr/bin/env bash
# Runs every fuzz target in a folder for a few seconds each, from its seed corpus when it has one.
set -euo pipefail
bin="$1"
seconds="${2:-20}"
root="$(cd "$(dirname "$0")/.." && pwd)"
shopt -s nullglob
for target in "$bin"/Fuzz*; do
    name="$(basename "$target")"
    corpus="$(mktemp -d)"
    seeds="$root/Tests/Fuzz/Seeds/$name"
    [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
    echo "$name: ${seconds}s"
    "$target" -max_total_time="$seconds" -print_final_stats=0 "$corpus" 2>"$corpus.log" || {
        tail -40 "$corpus.log"
        exit 1
    }
    rm -rf "$corpus" "$corpus.log"
done
