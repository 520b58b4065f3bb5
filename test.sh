#!/usr/bin/env bash
# Builds and runs every check: source format, includes and lint, the Linux tests, the sanitizer builds'
# tests (AddressSanitizer with UndefinedBehaviorSanitizer, and ThreadSanitizer), the fuzz targets briefly,
# the benchmarks once, and the Windows build's tests under Wine.
#
#   ./test.sh          everything
#   ./test.sh quick    the loop for one change: format and lint of the changed files, the include check, an
#                      incremental linux build and its tests that start no server and need neither Wine nor
#                      a display. Changed means against VANTOR_QUICK_BASE (default HEAD), untracked files too.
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
# The sources that differ from VANTOR_QUICK_BASE, untracked ones too, that still exist.
changed_sources() {
    { git diff --name-only "${VANTOR_QUICK_BASE:-HEAD}" -- '*.h' '*.cpp' '*.inl'
      git ls-files -o --exclude-standard -- '*.h' '*.cpp' '*.inl'; } | grep -v '^build/' | sort -u |
        while read -r path; do [ -f "$path" ] && echo "$path"; done
}
format_changed() {
    local sources
    mapfile -t sources < <(changed_sources)
    [ ${#sources[@]} -eq 0 ] || clang-format-16 --dry-run --Werror "${sources[@]}"
}
# Lints each changed source file, and for a changed header the source file of the same name beside it.
lint_changed() {
    local path files=()
    while read -r path; do
        case "$path" in
            *.cpp) files+=("$path") ;;
            *.h) [ -f "${path%.h}.cpp" ] && files+=("${path%.h}.cpp") ;;
        esac
    done < <(changed_sources)
    [ ${#files[@]} -eq 0 ] || Tools/run-tidy.sh build/linux "$jobs" "${files[@]}"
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
# The shared prefix, the display tests' and one for each shard of the launcher's scenarios, made side by side.
wine_prefixes() {
    local prefixes=(wine wine-display) shards shard pids=() pid status=0
    shards=$(sed -n 's/^set(VANTOR_LAUNCHER_SCENARIO_SHARDS \([0-9]*\))$/\1/p' Tests/Launcher/Windows.cmake)
    for shard in $(seq "$shards"); do
        prefixes+=("wine-scenarios-$shard")
    done
    for prefix in "${prefixes[@]}"; do
        VANTOR_WINEPREFIX="$(pwd)/build/$prefix" Tools/Windows/wine-run.sh --prepare &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do wait "$pid" || status=1; done
    return "$status"
}

if [ "${1:-}" = quick ]; then
    run packages Tools/install-packages.sh Tools/packages-linux.txt
    begin format format_changed
    begin includes Tools/check-includes.py
    run linux-build build linux
    finish format
    finish includes
    begin lint lint_changed
    run linux-tests ctest --preset linux -j"$jobs" -LE 'server|wine|display'
    finish lint
    echo "Quick checks passed in $SECONDS s"
    exit 0
elif [ $# -ne 0 ]; then
    echo "usage: $0 [quick]" >&2
    exit 2
fi

run packages Tools/install-packages.sh Tools/packages-linux.txt Tools/packages-windows.txt
# Making a Wine prefix takes time but hardly any processor.
begin wine-prefixes wine_prefixes
run format format
run includes Tools/check-includes.py

run linux-build build linux
begin linux-tests ctest --preset linux -j"$jobs"
begin lint Tools/run-tidy.sh build/linux "$jobs"

run windows-build windows_build
finish wine-prefixes
begin windows-tests ctest --preset windows -j"$jobs"

run sanitize-build build sanitize
begin sanitize-tests ctest --preset sanitize -j"$jobs"

# Every test that runs on Linux, with the threads they start (host-name lookups, console input, the chat's
# roots, the servers' output readers) watched for races.
run tsan-build build tsan
begin tsan-tests ctest --preset tsan -j"$jobs"

run fuzz-build build fuzz
begin fuzz-runs Tools/run-fuzzers.sh build/fuzz/bin 20

for name in linux-tests windows-tests sanitize-tests tsan-tests fuzz-runs; do
    finish "$name"
done
run benchmarks benchmarks
finish lint
echo "All checks passed in $SECONDS s"
