#!/usr/bin/env bash
# Builds Krallo on a Debian machine, installing what is missing first, installs it into
# build/play-prefix and starts it through the installed launcher, as an installed game runs:
# the pictures and the high-score file "highscores.krl" live in the user's data folder
# (${XDG_DATA_HOME:-~/.local/share}/krallo), so the scores outlive the clone.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$top/build/release
prefix=$top/build/play-prefix

. "$top/cmake/ensure-packages.sh"
ensure_packages cmake make g++ libsdl2-dev libgl-dev libgl1-mesa-dri

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKRALLO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
cmake --install "$build" --prefix "$prefix" >/dev/null

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Krallo is built and installed in $prefix, but there is no display to open its window on:"
  echo "neither DISPLAY nor WAYLAND_DISPLAY is set. Run this from a desktop session (or set"
  echo "DISPLAY) to play."
  exit 1
fi
exec "$prefix/games/krallo"
