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
    mkdir -p "$folder"
    localedef -i ko_KR -f UTF-8 "$folder/$LOCALE" >/dev/null 2>&1 || [ -d "$folder/$LOCALE" ]
fi
settings=(LC_ALL=$LOCALE)
if [ -d "$folder/$LOCALE" ]; then
    settings+=(LOCPATH="$folder")
fi
# The Korean tests fail, rather than skip, when the code page is not the Korean one.
exec env "${settings[@]}" VANTOR_KOREAN_CODE_PAGE=1 "$@"
