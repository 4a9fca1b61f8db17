#!/usr/bin/env bash
# Builds the Debian source package of this tree in a clean Debian 12 root, as an archive's build
# daemon does:
#   bash dist/clean-root-build.sh OUT
# mmdebstrap makes the root (the buildd variant: the essential packages, apt and
# build-essential) from the Debian archive that this machine's apt uses; apt-get build-dep
# installs the build dependencies there, and dpkg-buildpackage builds as a user without root,
# tests included unless DEB_BUILD_OPTIONS says nocheck. OUT receives the source package, the
# .deb and its debug symbols' package, the .buildinfo, the .changes and build.log. Needs root
# (mmdebstrap's root mode; without it the script exits with 77) and mmdebstrap.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
  echo "the clean root is made as root (mmdebstrap's root mode); skipped" >&2
  exit 77
fi
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6
options=${DEB_BUILD_OPTIONS:-parallel=$jobs}

mirrors=$(bash "$top/dist/debian-archive.sh")

find "$out" -mindepth 1 -delete
bash "$top/dist/debian-build.sh" "$top" "$out/source" source >/dev/null
start=$(date +%s)
mirror_args=()
while IFS= read -r line; do mirror_args+=("$line"); done <<<"$mirrors"
# In the root: /build holds the source package, and the results come back from /build/out.
mmdebstrap --quiet --mode=root --variant=buildd bookworm /dev/null "${mirror_args[@]}" \
  --customize-hook='mkdir -p "$1/build/out"' \
  --customize-hook="copy-in $out/source/krallo_$version.dsc $out/source/krallo_$version.tar.xz /build" \
  --customize-hook="chroot \"\$1\" sh -c 'cd /build && dpkg-source -x krallo_$version.dsc'" \
  --customize-hook="chroot \"\$1\" env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y --no-install-recommends /build/krallo-$version" \
  --customize-hook='chroot "$1" useradd --create-home builder' \
  --customize-hook='chroot "$1" chown -R builder: /build' \
  --customize-hook="chroot \"\$1\" runuser -u builder -- sh -c 'cd /build/krallo-$version && DEB_BUILD_OPTIONS=\"$options\" dpkg-buildpackage --no-sign >/build/out/build.log 2>&1; status=\$?; cp ../krallo_$version* ../krallo-dbgsym_$version* /build/out/; exit \$status' || { tail -n 80 \"\$1/build/out/build.log\"; exit 1; }" \
  --customize-hook="sync-out /build/out $out"
rm -rf "$out/source"
echo "Built in a clean root in $(($(date +%s) - start)) s:"
ls -l "$out"
