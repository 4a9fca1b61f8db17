#!/usr/bin/env bash
# piuparts on a .deb in a minimal Debian 12 root made with mmdebstrap from the archive this
# machine's apt uses:
#   piuparts-check.sh WORK DEB [PREVIOUS_DEB]
# install and purge; install, remove and install again; and, given the previous version's .deb,
# that version installed with apt and upgraded to DEB, then purged. WORK holds the root's tarball,
# the previous package's repository and piuparts.log. Needs root.
set -euo pipefail

work=$(mkdir -p "$1" && cd "$1" && pwd)
deb=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
previous=${3:-}

mirrors=$(bash "$(dirname "${BASH_SOURCE[0]}")/../../dist/debian-archive.sh")
mirror_args=()
while IFS= read -r line; do mirror_args+=("$line"); done <<<"$mirrors"
find "$work" -mindepth 1 -delete

upgrade=()
if [ -n "$previous" ]; then
  # apt finds the previous version in a repository of its own, named in the root's sources and
  # mounted into the root at the same path.
  mkdir -p "$work/previous"
  cp "$previous" "$work/previous/"
  (cd "$work/previous" && dpkg-scanpackages --multiversion . >Packages 2>/dev/null)
  mirror_args+=("deb [trusted=yes] file://$work/previous ./")
  upgrade=(--bindmount="$work/previous")
fi
mmdebstrap --quiet --mode=root --variant=minbase bookworm "$work/base.tar.gz" "${mirror_args[@]}"
piuparts --basetgz="$work/base.tar.gz" --keep-sources-list --install-remove-install \
  --tmpdir="$work" "${upgrade[@]}" --logfile="$work/piuparts.log" "$deb" >/dev/null 2>&1 || {
  grep -E '^[0-9:. ]*(ERROR|FAIL)' "$work/piuparts.log" | tail -n 20 >&2 || true
  tail -n 40 "$work/piuparts.log" >&2
  exit 1
}
grep -E 'PASS:' "$work/piuparts.log" || true
