#!/usr/bin/env bash
# Installs the Debian packages named in the given lists that are not installed yet.
# A list has one package a line; '#' starts a comment. Quiet when there is nothing to do.
#
#   Tools/install-packages.sh Tools/packages-windows.txt [more lists...]
set -euo pipefail

if [ $# -eq 0 ]; then
    echo "usage: $0 PACKAGE-LIST..." >&2
    exit 2
fi

wanted=()
for list in "$@"; do
    if [ ! -r "$list" ]; then
        echo "$0: cannot read package list $list" >&2
        exit 2
    fi
    while read -r package; do
        [ -n "$package" ] && wanted+=("$package")
    done < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$list")
done

missing=()
for package in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "$0: need root or sudo to install: ${missing[*]}" >&2
        exit 1
    fi
    as_root=(sudo)
fi

echo "Installing ${missing[*]}"
# The package lists of a fresh machine are empty or old: refresh them once, before the install.
# Several checks may install at once: wait for another install's lock instead of failing.
lock_wait=(-o DPkg::Lock::Timeout=600)
"${as_root[@]}" apt-get "${lock_wait[@]}" update -qq
# Recommended packages stay on: Wine relies on several (its fonts, X extensions, TLS).
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get "${lock_wait[@]}" install -y -qq -o Dpkg::Use-Pty=0 "${missing[@]}" >/dev/null
