#!/usr/bin/env bash
# The web benchmark (not a test): frames per second and main-thread time per frame of each screen
# in headless Chromium, against the floor (plain WebGL drawing what the native benchmark's floor
# draws, alone and in the game's page), for the build with Asyncify and one without it; and the
# download size of each build.
#   bash tests/web/web-benchmark.sh [seconds per measured span, 1 by default] [commit]
# With a commit, the game as that commit built it is measured in the same run too, for a before
# and after.
# The frame rate is not capped (no vertical sync): it shows what a frame costs, on this machine's
# processor, since SwiftShader draws in software. web_benchmark.mjs says how the turns go.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
out=$top/build/web-bench
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EMSDK_PYTHON=/usr/bin/python3

# The game with Asyncify (the played build).
KRALLO_WEB_TREE=$top/build/web-cmake bash "$top/web/build-site.sh" "$out/asyncify" >/dev/null
# The floor in plain WebGL twice: alone on a page of its own, and in the game's page in the game's
# place (the page's layout, title and help around the canvas, no service worker); and the native
# benchmark's floor frame through the web layer, in the game's page.
rm -rf "$out/floor" "$out/floor-in-page"
mkdir -p "$out/floor" "$out/floor-in-page"
cp "$top/tests/web/floor/index.html" "$top/tests/web/floor/floor.js" "$out/floor/"
cp "$out/asyncify/index.html" "$out/asyncify/manifest.webmanifest" "$out/asyncify/"krallo-*.png \
  "$out/floor-in-page/"
cp "$top/tests/web/floor/floor.js" "$out/floor-in-page/krallo.js"
tree=$top/build/web-cmake
cmake --build "$tree" -j "${KRALLO_JOBS:-$(nproc)}" --target krallo_layer_floor >/dev/null
rm -rf "$out/layer-floor"
mkdir -p "$out/layer-floor"
cp "$top/web/index.html" "$tree/krallo_layer_floor.wasm" "$tree/krallo-pictures.pack" "$out/layer-floor/"
cp "$tree/krallo_layer_floor.js" "$out/layer-floor/krallo.js"
# The game without Asyncify, its loop driven by the browser's animation frames.
KRALLO_WEB_TREE=$top/build/web-cmake-plain KRALLO_WEB_CMAKE_ARGS=-DKRALLO_WEB_ASYNCIFY=OFF \
  bash "$top/web/build-site.sh" "$out/plain" >/dev/null
# The game at an earlier commit, from a work tree of its own.
rm -rf "$out/earlier"
if [ -n "${2:-}" ]; then
  earlier=$out/earlier-source
  git -C "$top" worktree remove --force "$earlier" 2>/dev/null || rm -rf "$earlier"
  git -C "$top" worktree add --detach "$earlier" "$2" >/dev/null
  KRALLO_WEB_TREE=$out/earlier-cmake bash "$earlier/web/build-site.sh" "$out/earlier" >/dev/null
  git -C "$top" worktree remove --force "$earlier"
fi

cd "$top/tests/web"
if ! [ -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
node web_benchmark.mjs "$out" "${1:-1}"
