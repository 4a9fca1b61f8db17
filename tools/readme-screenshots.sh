#!/usr/bin/env bash
# Makes the README's pictures of every screen from the real program: builds the Linux program
# and the walk through its screens (tests/screenshots/), runs it on an X server of its own (it
# plays nine games, about a minute), and copies the pictures into docs/screenshots/.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KRALLO_BUILD_DIR:-$top/build}/linux

. "$top/cmake/ensure-packages.sh"
ensure_packages cmake make g++ libgtest-dev libsdl2-dev libgl-dev libgl1-mesa-dri libx11-dev \
  zlib1g-dev xvfb xdotool

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" -j "$(nproc)" --target krallo_readme_screenshots

rm -rf "$build/screenshots/readme"
unset WAYLAND_DISPLAY
DBUS_SESSION_BUS_ADDRESS=disabled: "$build/tests/krallo_readme_screenshots"

mkdir -p "$top/docs/screenshots"
for name in title match won turned quit-question lost name-entry highscores credits; do
  cp "$build/screenshots/readme/$name.png" "$top/docs/screenshots/$name.png"
done
echo "The pictures are in docs/screenshots/."
