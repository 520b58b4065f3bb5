#!/usr/bin/env bash
# Builds and runs every check: source format and lint, the Linux tests, the sanitizer build's tests, the fuzz
# targets briefly, the benchmarks once, and the Windows build's tests under Wine.
set -euo pipefail
cd "$(dirname "$0")"

jobs="${VANTOR_JOBS:-8}"
step() { printf '\n== %s\n' "$*"; }

step "Packages"
Tools/install-packages.sh Tools/packages-linux.txt Tools/packages-windows.txt

step "Format"
mapfile -t sources < <(git ls-files -co --exclude-standard -- '*.h' '*.cpp' '*.inl' | grep -v '^build/')
clang-format-16 --dry-run --Werror "${sources[@]}"

step "Linux build and tests"
cmake --preset linux >/dev/null
cmake --build build/linux -j"$jobs"
ctest --preset linux -j"$jobs"

step "Lint"
Tools/run-tidy.sh build/linux "$jobs"

step "Benchmarks"
build/linux/bin/VantorBenchmarks --benchmark_min_time=0.05

step "Sanitizer build and tests"
cmake --preset sanitize >/dev/null
cmake --build build/sanitize -j"$jobs"
ctest --preset sanitize -j"$jobs"

step "Fuzz targets"
cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j"$jobs"
Tools/run-fuzzers.sh build/fuzz/bin 20

step "Windows build and tests under Wine"
Tools/Windows/build-deps.sh
cmake --preset windows >/dev/null
cmake --build build/windows -j"$jobs"
ctest --preset windows -j"$jobs"

step "Launcher benchmarks under Wine"
/usr/bin/python3 Tests/Benchmarks/Launcher/launcher_benchmarks.py build/windows/bin
Tools/Windows/wine-run.sh --stop

step "All checks passed"
