#!/usr/bin/env bash
# Runs every fuzz target in a folder for a few seconds each, from its seed corpus when it has one. The
# targets run side by side, one process each; the run fails, with the failing target's output, if any
# target finds a fault.
set -euo pipefail
bin="$1"
seconds="${2:-20}"
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
shopt -s nullglob

fuzz() {
    local target=$1 name corpus seeds
    name="$(basename "$target")"
    corpus="$work/$name"
    seeds="$root/Tests/Fuzz/Seeds/$name"
    mkdir -p "$corpus"
    [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
    "$target" -max_total_time="$seconds" -print_final_stats=0 "$corpus" 2>"$corpus.log"
}

names=()
pids=()
for target in "$bin"/Fuzz*; do
    names+=("$(basename "$target")")
    fuzz "$target" &
    pids+=($!)
done
[ ${#pids[@]} -gt 0 ] || { echo "run-fuzzers.sh: no fuzz targets in $bin" >&2; exit 1; }

failed=0
for i in "${!pids[@]}"; do
    if wait "${pids[i]}"; then
        echo "${names[i]}: ${seconds}s, no fault"
    else
        echo "${names[i]}: found a fault" >&2
        tail -40 "$work/${names[i]}.log" >&2
        failed=1
    fi
done
exit "$failed"
