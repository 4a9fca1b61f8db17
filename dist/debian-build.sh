#!/usr/bin/env bash
# Makes the Debian source package of a tree and builds the .deb from it with dpkg-buildpackage:
#   bash dist/debian-build.sh SOURCE OUT           krallo_VERSION.dsc and .tar.xz, krallo_VERSION_ARCH.deb,
#                                                  .buildinfo and .changes in OUT
#   bash dist/debian-build.sh SOURCE OUT source    only the source package (.dsc and .tar.xz)
# The source package holds the files of the tree that git knows of (without git: all but the
# build folders), so it builds from what a clean root would be given. DEB_BUILD_OPTIONS passes on
# (nocheck, parallel=N); without parallel= the build takes up to 6 jobs. The build dependencies
# must be installed (dist/make-package.sh deb installs them).
set -euo pipefail

source=$(cd "$1" && pwd)
out=$2
version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6
case " ${DEB_BUILD_OPTIONS:-} " in
  *" parallel="*) ;;
  *) export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$jobs" ;;
esac

rm -rf "$out"
tree=$out/krallo-$version
mkdir -p "$tree"
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$source" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar --null -T - -cf -) | tar -xf - -C "$tree"
else
  tar -C "$source" --exclude='./build*' --exclude=./tests/web/node_modules -cf - . | tar -xf - -C "$tree"
fi
if [ "${3:-}" = source ]; then
  (cd "$out" && dpkg-source -b "krallo-$version")
else
  (cd "$tree" && dpkg-buildpackage --no-sign)
fi
rm -rf "$tree"
