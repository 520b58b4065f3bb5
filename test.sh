#!/usr/bin/env bash
# Builds and runs every check: source format and lint, the Linux tests, the sanitizer build's tests, the fuzz
# targets briefly, the benchmarks once, and the Windows build's tests under Wine.
#
# The builds run one after another with every core. What follows a build (its tests, the fuzz runs, the Wine
# tests) runs beside the next build, the lint runs beside them all, and the benchmarks run last. Each check
# writes build/test-logs/NAME.log; one that fails fails the run and names its log.
set -euo pipefail
cd "$(dirname "$0")"

jobs="${VANTOR_JOBS:-8}"
logs=build/test-logs
rm -rf "$logs"
mkdir -p "$logs"

declare -A pid_of
# Starts a check in the background, into its own log; its own duration goes to NAME.seconds.
begin() {
    local name=$1 start=$SECONDS
    shift
    (
        trap 'echo $((SECONDS - start)) >"$logs/$name.seconds"' EXIT
        "$@"
    ) </dev/null >"$logs/$name.log" 2>&1 &
    pid_of[$name]=$!
    echo "started: $name"
}
# Waits for a check that begin started; a failed one ends the run.
finish() {
    local name=$1 status=0
    wait "${pid_of[$name]}" || status=$?
    unset "pid_of[$name]"
    if [ "$status" -ne 0 ]; then
        tail -n 40 "$logs/$name.log" >&2
        echo "FAILED: $name, status $status (see $logs/$name.log)" >&2
        exit 1
    fi
    echo "ok: $name in $(cat "$logs/$name.seconds") s (at $SECONDS s)"
}
# Runs a check in the foreground, into its own log.
run() {
    begin "$@"
    finish "$1"
}
# With job control on, each check is a process group of its own, which ends with all its programs.
set -m
stop_checks() {
    local pid
    for pid in "${pid_of[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap stop_checks EXIT
trap 'exit 130' INT TERM

format() {
    local sources
    mapfile -t sources < <(git ls-files -co --exclude-standard -- '*.h' '*.cpp' '*.inl' | grep -v '^build/')
    clang-format-16 --dry-run --Werror "${sources[@]}"
}
build() {
    cmake --preset "$1" >/dev/null
    cmake --build "build/$1" -j"$jobs"
}
windows_build() {
    Tools/Windows/build-deps.sh
    build windows
}
# The benchmarks run once the builds are done: the launcher's are held to limits.
benchmarks() {
    build/linux/bin/VantorBenchmarks --benchmark_min_time=0.05
    /usr/bin/python3 Tests/Benchmarks/Launcher/launcher_benchmarks.py build/windows/bin
    Tools/Windows/wine-run.sh --stop
}
wine_prefixes() {
    Tools/Windows/wine-run.sh --prepare
    VANTOR_WINEPREFIX="$(pwd)/build/wine-display" Tools/Windows/wine-run.sh --prepare
}

run packages Tools/install-packages.sh Tools/packages-linux.txt Tools/packages-windows.txt
# Making a Wine prefix takes time but hardly any processor.
begin wine-prefixes wine_prefixes
run format format

run linux-build build linux
begin linux-tests ctest --preset linux -j"$jobs"
begin lint Tools/run-tidy.sh build/linux "$jobs"

run windows-build windows_build
finish wine-prefixes
begin windows-tests ctest --preset windows -j"$jobs"

run sanitize-build build sanitize
begin sanitize-tests ctest --preset sanitize -j"$jobs"

run fuzz-build build fuzz
begin fuzz-runs Tools/run-fuzzers.sh build/fuzz/bin 20

for name in linux-tests windows-tests sanitize-tests fuzz-runs; do
    finish "$name"
done
run benchmarks benchmarks
finish lint
echo "All checks passed in $SECONDS s"
