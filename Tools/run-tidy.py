#!/usr/bin/env python3
"""Runs clang-tidy over the project's own sources that a build folder compiles; fails on any finding.

    Tools/run-tidy.py BUILD [JOBS] [SOURCE...]

Without SOURCE arguments every project source in BUILD/compile_commands.json is checked; generated code
(anything under a build folder) and sources from outside the tree are not.

A file that passed is remembered under a key made of clang-tidy's version, the .clang-tidy files that
apply to it, its compile command and its preprocessed text with comments kept (so a changed header, flag,
check or NOLINT all make a new key). A file whose key passed before is not checked again. Paths of the
tree are written as "<root>" in the key, so another clone of the same sources shares the results. Only
passes are remembered: a finding is always reported anew. The results live in VANTOR_TIDY_CACHE
(default ~/.cache/vantor-tidy); an empty value turns the cache off.
"""
import concurrent.futures
import hashlib
import json
import os
import shlex
import subprocess
import sys

TIDY = "clang-tidy-16"
PREPROCESSOR = "clang++-16"

root = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))


def project_sources(build):
    """Each project source once, with the compile command that builds it."""
    entries = {}
    for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        inside = path[len(root) :]
        if path.startswith(root + "/") and "/build/" not in inside and path not in entries:
            entries[path] = entry
    return entries


def tidy_configs(path):
    """The contents of every .clang-tidy file from the source's folder up to the root."""
    configs = []
    folder = os.path.dirname(path)
    while folder.startswith(root):
        config = os.path.join(folder, ".clang-tidy")
        if os.path.exists(config):
            configs.append(open(config, "rb").read())
        if folder == root:
            break
        folder = os.path.dirname(folder)
    return configs


def preprocess_arguments(entry):
    """The entry's compile command turned into one that prints the preprocessed text with comments."""
    arguments = entry.get("arguments") or shlex.split(entry["command"])
    result = [PREPROCESSOR]
    skip = False
    for argument in arguments[1:]:
        if skip:
            skip = False
        elif argument in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
        elif argument not in ("-c", "-MD", "-MMD"):
            result.append(argument)
    return result + ["-E", "-C", "-Wno-unknown-warning-option"]


def cache_key(path, entry, tidy_version):
    """A hash of everything the file's result depends on, or None when it cannot be preprocessed."""
    command = preprocess_arguments(entry)
    run = subprocess.run(command, cwd=entry["directory"], capture_output=True)
    if run.returncode != 0:
        return None
    digest = hashlib.sha256()
    for part in [tidy_version, *tidy_configs(path), " ".join(command).encode(), run.stdout]:
        digest.update(part.replace(root.encode(), b"<root>"))
        digest.update(b"\0")
    return digest.hexdigest()


def check(path, entry, build, cache, tidy_version):
    """Returns (path, from_cache, findings); findings is None when the file passed."""
    key = cache_key(path, entry, tidy_version) if cache else None
    stamp = os.path.join(cache, key[:2], key) if key else None
    if stamp and os.path.exists(stamp):
        return path, True, None
    run = subprocess.run([TIDY, "-p", build, "--quiet", path], capture_output=True, text=True)
    if run.returncode != 0:
        # The findings are on standard output; standard error only counts warnings, unless tidy failed.
        return path, False, run.stdout if run.stdout.strip() else run.stderr
    if stamp:
        os.makedirs(os.path.dirname(stamp), exist_ok=True)
        open(stamp, "w").close()
    return path, False, None


def main():
    if len(sys.argv) < 2:
        sys.exit(f"usage: {sys.argv[0]} BUILD [JOBS] [SOURCE...]")
    build = os.path.realpath(sys.argv[1])
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else 8
    entries = project_sources(build)
    if len(sys.argv) > 3:
        wanted = {os.path.realpath(source) for source in sys.argv[3:]}
        entries = {path: entry for path, entry in entries.items() if path in wanted}
    cache = os.environ.get("VANTOR_TIDY_CACHE", os.path.expanduser("~/.cache/vantor-tidy"))
    tidy_version = subprocess.run([TIDY, "--version"], capture_output=True, check=True).stdout

    failed = []
    cached = 0
    # The longest files first, so that no big one is left to run alone at the end.
    order = sorted(entries, key=lambda path: -os.path.getsize(path))
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        futures = [pool.submit(check, path, entries[path], build, cache, tidy_version) for path in order]
        for future in concurrent.futures.as_completed(futures):
            path, from_cache, findings = future.result()
            cached += from_cache
            if findings is not None:
                failed.append(path)
                sys.stdout.write(findings)
                sys.stdout.flush()
    print(f"clang-tidy: {len(entries)} files, {len(entries) - cached} checked, {cached} unchanged since a pass")
    if failed:
        print(f"clang-tidy: findings in {len(failed)} files", file=sys.stderr)
        sys.exit(1)


main()
