#!/usr/bin/env bash
# Makes the release packages of a source tree in a fresh build folder, as dist/make-package.sh
# does, for the tests that look at them:
#   release-build.sh linux SOURCE BUILD      BUILD/packages: the .deb (from the source package,
#                                            without its tests: those are running) and the .tar.gz
#   release-build.sh windows SOURCE BUILD    BUILD/packages: the zip and the installer
#   release-build.sh previous SOURCE BUILD   BUILD/packages: the .deb of the last commit of
#                                            SOURCE that built version 0.1.0, from a clone
set -euo pipefail

kind=$1
source=$(cd "$2" && pwd)
build=$3
jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6

rm -rf "$build"
mkdir -p "$build"
case "$kind" in
  linux)
    cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKRALLO_BUILD_TESTS=OFF >/dev/null
    cmake --build "$build" -j "$jobs" >/dev/null
    (cd "$build" && cpack -G TGZ >/dev/null)
    DEB_BUILD_OPTIONS="nocheck parallel=$jobs" bash "$source/dist/debian-build.sh" "$source" "$build/debian" \
      >"$build/debian.log" 2>&1 || { tail -n 40 "$build/debian.log" >&2; exit 1; }
    cp "$build"/debian/krallo_*.deb "$build/packages/"
    ;;
  windows)
    cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DKRALLO_BUILD_TESTS=OFF >/dev/null
    cmake --build "$build" -j "$jobs" >/dev/null
    (cd "$build" && cpack -G ZIP >/dev/null)
    cmake --build "$build" --target krallo_installer >/dev/null
    ;;
  previous)
    # The commit that moved the version on from 0.1.0; its parent built 0.1.0.
    bump=$(git -C "$source" log -1 --format=%H -S'project(krallo VERSION 0.1.0' -- CMakeLists.txt)
    if [ -z "$bump" ]; then
      echo "no commit of $source built version 0.1.0" >&2
      exit 1
    fi
    git clone --quiet --shared --no-checkout "$source" "$build/source"
    git -C "$build/source" checkout --quiet "$bump^"
    # That version made its .deb with CPack.
    cmake -S "$build/source" -B "$build/tree" -DCMAKE_BUILD_TYPE=Release -DKRALLO_BUILD_TESTS=OFF >/dev/null
    cmake --build "$build/tree" -j "$jobs" >/dev/null
    (cd "$build/tree" && cpack -G DEB >/dev/null)
    mv "$build/tree/packages" "$build/packages"
    rm -rf "$build/tree" "$build/source"
    ;;
  *)
    echo "usage: release-build.sh linux|windows|previous SOURCE BUILD" >&2
    exit 2
    ;;
esac
