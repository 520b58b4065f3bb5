#!/usr/bin/env bash
# Prepares the libraries the windows preset builds against, all from Debian's packages, in one folder
# under build/ (default build/windows-deps):
#
#   include/    header-only libraries, linked from the system's include folder
#   lib/, ...   libraries cross-built with cmake/Toolchains/MinGW64.cmake and installed here
#   work/       build trees and their logs; work/src/ holds unpacked source packages
#
# Each step is skipped while the key it last ran with still holds (package versions, toolchain, the
# step's own text), so a run with nothing to do takes well under a second. The windows configure step
# calls this script.
#
# A new library is a new step: a key_NAME function that prints what its result depends on, a step_NAME
# function that builds and installs it into "$prefix" (source_package and cmake_install help), and
# NAME added to STEPS.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
prefix=${1:-$root/build/windows-deps}
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
toolchain=$root/cmake/Toolchains/MinGW64.cmake
jobs=${VANTOR_JOBS:-$(nproc)}
work=$prefix/work
stamps=$prefix/stamps

STEPS=(headers googletest liblzma xdelta3 protobuf expat openssl)

fail() {
    echo "build-deps: $*" >&2
    exit 1
}

# The installed version of a Debian package.
package_version() {
    dpkg-query -W -f='${Version}' "$1" 2>/dev/null || fail "package $1 is not installed"
}

# Configures, builds and installs a CMake project with the MinGW toolchain into $prefix.
#   cmake_install NAME SOURCE_DIR [-DOPTION=VALUE ...]
cmake_install() {
    local name=$1 source=$2
    shift 2
    local build=$work/$name log=$work/$name.log
    rm -rf "${build:?}"
    if ! {
        cmake -S "$source" -B "$build" -G Ninja --log-level=WARNING \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_INSTALL_PREFIX="$prefix" \
            -DBUILD_SHARED_LIBS=OFF \
            "$@" &&
            cmake --build "$build" -j "$jobs" &&
            cmake --install "$build"
    } >"$log" 2>&1; then
        tail -n 30 "$log" >&2
        fail "building $name failed; the whole log is $log"
    fi
}

# --- Source packages -------------------------------------------------------------------------------
# apt-get source runs on a private configuration: the machine's own Debian sources, turned into source
# entries, with their own index under work/apt. The system's apt configuration is left as it is.

apt_dir=$work/apt
apt_options=(
    -o Dir::Etc::SourceList="$apt_dir/sources.list"
    -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
    -o Dir::State::Lists="$apt_dir/lists"
    -o Dir::Cache="$apt_dir/cache"
    -o APT::Sandbox::User="$(id -un)"
)

# Prints the machine's entries for its own release (suite CODENAME or CODENAME-*) as source entries,
# in the one-line format; entries of other suites (third-party repositories) are left out.
machine_source_entries() {
    local codename
    # shellcheck source=/dev/null
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    local files=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
    local file
    for file in "${files[@]}"; do
        [ -r "$file" ] || continue
        case $file in
        *.sources)
            awk -v codename="$codename" '
                function flush(   n, suites, i, options) {
                    if (types ~ /(^|[ \t])deb([ \t]|$)/ && uris != "") {
                        options = signed == "" ? "" : "[signed-by=" signed "] "
                        n = split(suite_list, suites, /[ \t]+/)
                        for (i = 1; i <= n; ++i)
                            if (suites[i] == codename || index(suites[i], codename "-") == 1)
                                print "deb-src " options uris " " suites[i] " " components
                    }
                    types = uris = suite_list = components = signed = ""
                }
                /^[ \t]*#/ { next }
                /^[ \t]*$/ { flush(); next }
                {
                    field = tolower($1); sub(/:$/, "", field)
                    value = $0; sub(/^[^:]*:[ \t]*/, "", value)
                    if (field == "types") types = value
                    else if (field == "uris") uris = value
                    else if (field == "suites") suite_list = value
                    else if (field == "components") components = value
                    else if (field == "signed-by") signed = value
                    else if (field == "enabled" && tolower(value) == "no") types = ""
                }
                END { flush() }' "$file"
            ;;
        *)
            awk -v codename="$codename" '
                $1 == "deb" {
                    suite = $3; if ($2 ~ /^\[/) { for (i = 2; i <= NF && $i !~ /\]$/; ++i); suite = $(i + 2) }
                    if (suite == codename || index(suite, codename "-") == 1) { $1 = "deb-src"; print }
                }' "$file"
            ;;
        esac
    done
}

# Refreshes the private source index when the machine's sources changed since the last refresh.
update_source_index() {
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    : >"$apt_dir/sources.list"
    local entries
    entries=$(machine_source_entries)
    [ -n "$entries" ] || fail "no Debian entries for this release in /etc/apt"
    if [ "$(cat "$apt_dir/sources.list.d/machine.list" 2>/dev/null)" = "$entries" ] &&
        [ -f "$apt_dir/updated" ]; then
        return
    fi
    echo "$entries" >"$apt_dir/sources.list.d/machine.list"
    rm -f "$apt_dir/updated"
    apt-get "${apt_options[@]}" -qq update || fail "could not read the source index"
    touch "$apt_dir/updated"
}

# The versions of a source package that the private index offers, on one line. A key reads them, so the
# index is brought up to date first: a key read from a missing index would not hold on the next run.
source_versions() {
    update_source_index
    apt-cache "${apt_options[@]}" showsrc --only-source "$1" 2>/dev/null |
        awk '/^Version:/ { print $2 }' | sort -u | tr '\n' ' '
}

# Unpacks the newest version of a source package that can be fetched into work/src/PACKAGE and prints
# the unpacked folder. The newest version's files may be missing (the security suite's often are):
# then the next newest is taken.
#   folder=$(source_package xdelta3)
source_package() {
    local package=$1
    local into=$work/src/$package
    update_source_index
    local versions=() version
    while read -r version; do
        versions+=("$version")
    done < <(apt-cache "${apt_options[@]}" showsrc --only-source "$package" 2>/dev/null |
        awk '/^Version:/ { print $2 }' | sort -u)
    [ ${#versions[@]} -gt 0 ] || fail "no source package $package"
    # Newest first, in Debian's version order.
    local sorted=() i j
    for version in "${versions[@]}"; do
        sorted+=("$version")
        for ((i = ${#sorted[@]} - 1; i > 0; --i)); do
            j=$((i - 1))
            dpkg --compare-versions "${sorted[i]}" gt "${sorted[j]}" || break
            version=${sorted[i]} sorted[i]=${sorted[j]} sorted[j]=$version
        done
    done
    for version in "${sorted[@]}"; do
        rm -rf "${into:?}"
        mkdir -p "$into"
        if (cd "$into" && apt-get "${apt_options[@]}" -qq source --only-source "$package=$version") \
            >"$into.log" 2>&1; then
            find "$into" -mindepth 1 -maxdepth 1 -type d -print -quit
            return
        fi
        echo "build-deps: $package $version could not be fetched; trying an older version" >&2
    done
    fail "no version of $package could be fetched; see $into.log"
}

# --- Steps -----------------------------------------------------------------------------------------

# fmt, GLM and utfcpp are used as headers alone, so the include folder links to the system's copies of
# exactly these (and nothing else from /usr/include reaches the cross compiler).
key_headers() {
    local fmt glm utfcpp
    fmt=$(package_version libfmt-dev)
    glm=$(package_version libglm-dev)
    utfcpp=$(package_version libutfcpp-dev)
    echo "fmt $fmt glm $glm utfcpp $utfcpp"
}
step_headers() {
    mkdir -p "$prefix/include"
    local folder
    for folder in fmt glm utf8cpp; do
        [ -d "/usr/include/$folder" ] || fail "/usr/include/$folder is missing"
        ln -sfn "/usr/include/$folder" "$prefix/include/$folder"
    done
}

# GoogleTest and GoogleMock from the sources that the googletest package ships. Its own threads are
# Windows threads: built with pthreads, the library and the tests' view of its headers would disagree.
key_googletest() {
    local version
    version=$(package_version googletest)
    echo "googletest $version toolchain $(sha1sum <"$toolchain" | cut -c1-12)"
}
step_googletest() {
    cmake_install googletest /usr/src/googletest -Dgtest_disable_pthreads=ON -DINSTALL_GTEST=ON
}

# liblzma from xz-utils' sources: the decoder of compressed files links it, since the compressor's
# default secondary compression is LZMA.
key_liblzma() {
    echo "xz-utils $(source_versions xz-utils)toolchain $(sha1sum <"$toolchain" | cut -c1-12)"
}
step_liblzma() {
    local source
    source=$(source_package xz-utils)
    cmake_install liblzma "$source" -DBUILD_TESTING=OFF -DCREATE_XZ_SYMLINKS=OFF -DCREATE_LZMA_SYMLINKS=OFF
}

# xdelta3's sources only: the launcher's CMake compiles the decoder itself (VANTOR_XDELTA3_SOURCE_DIR
# names another source folder, such as an Apache-licensed edition). The folder is src/xdelta3.
key_xdelta3() {
    echo "xdelta3 $(source_versions xdelta3)"
}
step_xdelta3() {
    local source
    source=$(source_package xdelta3)
    ln -sfn "$source" "$prefix/src-xdelta3"
}

# protobuf's runtime library alone, from the sources of the release the host's protoc comes from: the
# windows preset generates its message classes with that protoc (the configure step checks that the two
# versions agree), so neither protoc nor its library is cross-built.
key_protobuf() {
    echo "protobuf $(source_versions protobuf)toolchain $(sha1sum <"$toolchain" | cut -c1-12)"
}
step_protobuf() {
    local source
    source=$(source_package protobuf)
    cmake_install protobuf "$source" -Dprotobuf_BUILD_TESTS=OFF -Dprotobuf_BUILD_PROTOC_BINARIES=OFF \
        -Dprotobuf_BUILD_LIBPROTOC=OFF -Dprotobuf_BUILD_EXAMPLES=OFF -Dprotobuf_WITH_ZLIB=OFF \
        -Dprotobuf_BUILD_SHARED_LIBS=OFF
}

# expat, the chat's stream parser, as a static library (its users define XML_STATIC).
key_expat() {
    echo "expat $(source_versions expat)toolchain $(sha1sum <"$toolchain" | cut -c1-12)"
}
step_expat() {
    local source
    source=$(source_package expat)
    [ -f "$source/CMakeLists.txt" ] || source=$source/expat
    # Debian's security fixes test "#if XML_DTD == 1", as its own configure script defines it; the CMake
    # build's template defines the macro empty, which such a test rejects.
    sed -i 's/^#cmakedefine XML_DTD$/#cmakedefine XML_DTD 1/' "$source/expat_config.h.cmake"
    cmake_install expat "$source" -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF \
        -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_PKGCONFIG=OFF
}

# OpenSSL 3's two libraries for the chat's TLS, with its own build system. Only the libraries and their
# headers are built and installed (build_libs, install_dev): no programs, tests, documents or engines.
key_openssl() {
    echo "openssl $(source_versions openssl)compiler $(x86_64-w64-mingw32-gcc-posix -dumpfullversion)"
}
step_openssl() {
    local source build=$work/openssl log=$work/openssl.log
    source=$(source_package openssl)
    rm -rf "${build:?}"
    mkdir -p "$build"
    if ! (
        cd "$build" &&
            "$source/Configure" mingw64 --cross-compile-prefix=x86_64-w64-mingw32- \
                CC=gcc-posix CXX=g++-posix \
                --prefix="$prefix" --libdir=lib --openssldir="$prefix/ssl" \
                no-shared no-module no-engine no-tests no-legacy &&
            make -j "$jobs" build_libs &&
            make install_dev
    ) >"$log" 2>&1; then
        tail -n 30 "$log" >&2
        fail "building openssl failed; the whole log is $log"
    fi
}

# --- Main ------------------------------------------------------------------------------------------

"$root/Tools/install-packages.sh" "$root/Tools/packages-windows.txt"

mkdir -p "$work" "$stamps"
for step in "${STEPS[@]}"; do
    key=$("key_$step")
    key+=" recipe $(declare -f "step_$step" | sha1sum | cut -c1-12)"
    if [ "$(cat "$stamps/$step" 2>/dev/null)" = "$key" ]; then
        continue
    fi
    echo "build-deps: $step"
    rm -f "$stamps/$step"
    started=$SECONDS
    "step_$step"
    echo "$key" >"$stamps/$step"
    echo "build-deps: $step took $((SECONDS - started)) s"
done
