#!/usr/bin/env bash
# Makes one package of Krallo, on a Debian machine:
#   bash dist/make-package.sh deb    build/release/packages/krallo_VERSION_amd64.deb, built from
#                                    the source package in debian/ with dpkg-buildpackage (the
#                                    source package itself and the .changes in build/release/debian)
#   bash dist/make-package.sh tgz    build/release/packages/krallo-VERSION-Linux.tar.gz
#   bash dist/make-package.sh zip    build/windows-release/packages/krallo-VERSION-win64.zip
#   bash dist/make-package.sh installer
#                                    build/windows-release/packages/krallo-VERSION-win64-setup.exe
# (the tarball from a release build, the zip and the installer from the MinGW-w64 cross build).
# Installs what the build needs first. Every date in a package is the last commit's (or
# SOURCE_DATE_EPOCH's; the .deb's is its changelog's): a package built again from the same commit
# has the same bytes. DEB_BUILD_OPTIONS=nocheck builds the .deb without running the tests.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
kind=${1:-}
. "$top/cmake/ensure-packages.sh"

case "$kind" in
  deb)
    ensure_packages dpkg-dev debhelper
    ensure_build_dependencies "$top"
    bash "$top/dist/debian-build.sh" "$top" "$top/build/release/debian"
    mkdir -p "$top/build/release/packages"
    cp "$top"/build/release/debian/krallo_*.deb "$top/build/release/packages/"
    exit 0
    ;;
  tgz)
    ensure_packages cmake make g++ libsdl2-dev libgl-dev dpkg-dev
    build=$top/build/release
    cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKRALLO_BUILD_TESTS=OFF >/dev/null
    generator=TGZ
    ;;
  zip | installer)
    ensure_packages cmake make g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev nsis
    build=$top/build/windows-release
    cmake -S "$top" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DKRALLO_BUILD_TESTS=OFF >/dev/null
    generator=ZIP
    ;;
  *)
    echo "usage: bash dist/make-package.sh deb|tgz|zip|installer" >&2
    exit 2
    ;;
esac
jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6
cmake --build "$build" -j "$jobs"
if [ "$kind" = installer ]; then
  cmake --build "$build" --target krallo_installer
else
  (cd "$build" && cpack -G "$generator")
fi
