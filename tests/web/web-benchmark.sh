#!/usr/bin/env bash
# The web benchmark (not a test): frames per second of the title menu and of a match in headless
# Chromium, against the floor (the same layer drawing one full-window textured quad), for the
# build with Asyncify and one without it; and the download size of each build.
#   bash tests/web/web-benchmark.sh [seconds per measured span, 3 by default; each rate is the median of 3]
# The frame rate is not capped (no vertical sync): it shows what a frame costs, on this machine's
# processor, since SwiftShader draws in software.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
out=$top/build/web-bench
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EMSDK_PYTHON=/usr/bin/python3

# The game with Asyncify (the played build) and the floor, from the same tree.
KRALLO_WEB_TREE=$top/build/web-cmake bash "$top/web/build-site.sh" "$out/asyncify" >/dev/null
cmake --build "$top/build/web-cmake" -j "${KRALLO_JOBS:-$(nproc)}" --target krallo_floor >/dev/null
mkdir -p "$out/floor"
cp "$top/web/index.html" "$out/floor/index.html"
cp "$top/build/web-cmake/krallo_floor.wasm" "$out/floor/"
cp "$top/build/web-cmake/krallo_floor.js" "$out/floor/krallo.js"
# The game without Asyncify, its loop driven by the browser's animation frames.
KRALLO_WEB_TREE=$top/build/web-cmake-plain KRALLO_WEB_CMAKE_ARGS=-DKRALLO_WEB_ASYNCIFY=OFF \
  bash "$top/web/build-site.sh" "$out/plain" >/dev/null

cd "$top/tests/web"
if ! [ -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
node web_benchmark.mjs "$out" "${1:-3}"
