#!/usr/bin/env bash
# Builds Krallo on a Debian machine, installing what is missing first, and starts it from the
# folder play/, which holds the pictures and the high-score file "highscores.krl".
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

. "$top/cmake/ensure-packages.sh"
ensure_packages cmake make g++ libsdl2-dev libgl-dev libgl1-mesa-dri

cmake -S "$top" -B "$top/build/release" -DCMAKE_BUILD_TYPE=Release -DKRALLO_BUILD_TESTS=OFF >/dev/null
cmake --build "$top/build/release" -j "$(nproc)"

mkdir -p "$top/play"
cp "$top"/data/*.bmp "$top/play/"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Krallo is built, but there is no display to open its window on: neither DISPLAY nor"
  echo "WAYLAND_DISPLAY is set. Run this from a desktop session (or set DISPLAY) to play."
  exit 1
fi
cd "$top/play"
exec "$top/build/release/krallo"
