#!/usr/bin/env bash
# Runs a command in the Korean locale, ko_KR.UTF-8: a Windows program that it starts under Wine has the
# system code page 949, as on a Korean system. The locale is made once into a folder of its own when the
# system lacks it, so the system's locales stay as they are.
#
#   Tests/Support/with-korean-locale.sh COMMAND [ARGUMENTS...]
set -euo pipefail

readonly LOCALE=ko_KR.UTF-8
folder=${TMPDIR:-/tmp}/vantor-test-locales
if ! LC_ALL=$LOCALE locale charmap 2>/dev/null | grep -qx UTF-8 && [ ! -d "$folder/$LOCALE" ]; then
    # Tests run side by side: the locale is made under a name of its own and renamed into place whole, so a
    # locale found under its name is complete; a rename that finds one there lost the race to another test.
    mkdir -p "$folder"
    making=$(mktemp -d "$folder/.making.XXXXXX")
    localedef -i ko_KR -f UTF-8 "$making/$LOCALE" >/dev/null 2>&1 || true
    if [ -d "$making/$LOCALE" ]; then
        mv -T "$making/$LOCALE" "$folder/$LOCALE" 2>/dev/null || true
    fi
    rm -rf "$making"
fi
settings=(LC_ALL=$LOCALE)
if [ -d "$folder/$LOCALE" ]; then
    settings+=(LOCPATH="$folder")
fi
# The Korean tests fail, rather than skip, when the code page is not the Korean one.
exec env "${settings[@]}" VANTOR_KOREAN_CODE_PAGE=1 "$@"
