#!/usr/bin/env bash
# Makes one package of Krallo from a release build, on a Debian machine:
#   bash dist/make-package.sh deb    build/release/packages/krallo_VERSION_amd64.deb
#   bash dist/make-package.sh tgz    build/release/packages/krallo-VERSION-Linux.tar.gz
#   bash dist/make-package.sh zip    build/windows-release/packages/krallo-VERSION-win64.zip
# (the zip from the MinGW-w64 cross build). Installs what the build needs first.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
kind=${1:-}
. "$top/cmake/ensure-packages.sh"

case "$kind" in
  deb | tgz)
    ensure_packages cmake make g++ libsdl2-dev libgl-dev dpkg-dev
    build=$top/build/release
    cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKRALLO_BUILD_TESTS=OFF >/dev/null
    generator=DEB
    [ "$kind" = tgz ] && generator=TGZ
    ;;
  zip)
    ensure_packages cmake make g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
    build=$top/build/windows-release
    cmake -S "$top" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DKRALLO_BUILD_TESTS=OFF >/dev/null
    generator=ZIP
    ;;
  *)
    echo "usage: bash dist/make-package.sh deb|tgz|zip" >&2
    exit 2
    ;;
esac
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G "$generator")
