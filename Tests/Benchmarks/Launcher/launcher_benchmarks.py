#!/usr/bin/python3
"""The launcher's figures under Wine, against their limits:

- checking 10,000 up-to-date files reads none of them and takes at most 2x a bare FindFirstFileA loop;
- decoding a file of 1 GiB takes at most 1.3x the xdelta3 command, and the launcher's peak memory
  while it decodes and checksums that file stays under 128 MiB.

    launcher_benchmarks.py BIN_FOLDER

The 1 GiB file and its compressed form are made once and kept in the build folder (making them takes
the xdelta3 command about half a minute).
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
WINE_RUN = os.path.join(ROOT, "Tools", "Windows", "wine-run.sh")
DECODE_LIMIT = 1.3
GIB = 1 << 30


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def run_benchmark(bin_folder, *arguments):
    # Its log, when it writes one, stays in the build folder.
    run = subprocess.run([WINE_RUN, os.path.join(bin_folder, "LauncherBenchmarks.exe")] + list(arguments),
                         capture_output=True, text=True, cwd=os.path.dirname(bin_folder))
    print(run.stdout.strip())
    return run.returncode, run.stdout


def big_file(folder):
    """A 1 GiB file that compresses about eight to one, and its compressed form."""
    os.makedirs(folder, exist_ok=True)
    source = os.path.join(folder, "big.bin")
    packed = source + ".mz"
    if not os.path.exists(packed):
        block = os.urandom(1 << 20)
        with open(source, "wb") as out:
            for index in range(GIB >> 20):
                out.write(block[index % 7:] + block[:index % 7])
        subprocess.run(["xdelta3", "-e", "-f", source, packed + ".part"], check=True)
        os.rename(packed + ".part", packed)
        os.remove(source)
    return packed


def main():
    bin_folder = os.path.abspath(sys.argv[1])
    build = os.path.dirname(bin_folder)
    failures = 0

    scratch = tempfile.mkdtemp(prefix="launcher-check-", dir=build)
    try:
        status, _ = run_benchmark(bin_folder, "check", windows_path(scratch), "10000")
        failures += status != 0
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    packed = big_file(os.path.join(build, "launcher-benchmark-data"))
    output = tempfile.mkdtemp(prefix="launcher-decode-", dir=build)
    try:
        native = os.path.join(output, "native.bin")
        start = time.monotonic()
        subprocess.run(["xdelta3", "-d", "-f", packed, native], check=True)
        native_ms = (time.monotonic() - start) * 1000
        os.remove(native)
        status, text = run_benchmark(bin_folder, "decode", windows_path(packed),
                                     windows_path(os.path.join(output, "launcher.bin")))
        decode_ms = float(re.search(r"decode_ms=([0-9.]+)", text).group(1)) if "decode_ms=" in text else float("inf")
        ratio = decode_ms / native_ms
        print("decode: xdelta3_command_ms=%.1f launcher_ms=%.1f ratio=%.2f (limit %.1f)"
              % (native_ms, decode_ms, ratio, DECODE_LIMIT))
        failures += status != 0 or ratio > DECODE_LIMIT
    finally:
        shutil.rmtree(output, ignore_errors=True)
    if failures:
        print("launcher benchmarks: %d limit(s) missed" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
