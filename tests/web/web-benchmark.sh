#!/usr/bin/env bash
# The web benchmark (not a test): frames per second and main-thread time per frame of each screen
# in headless Chromium, against the floor (a page of plain WebGL drawing what the native
# benchmark's floor draws), for the build with Asyncify and one without it; and the download size
# of each build.
#   bash tests/web/web-benchmark.sh [seconds per measured span, 3 by default; each rate is the median of 3]
# The frame rate is not capped (no vertical sync): it shows what a frame costs, on this machine's
# processor, since SwiftShader draws in software.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
out=$top/build/web-bench
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EMSDK_PYTHON=/usr/bin/python3

# The game with Asyncify (the played build), and the floor's page.
KRALLO_WEB_TREE=$top/build/web-cmake bash "$top/web/build-site.sh" "$out/asyncify" >/dev/null
mkdir -p "$out/floor"
cp "$top/tests/web/floor/index.html" "$out/floor/index.html"
# The game without Asyncify, its loop driven by the browser's animation frames.
KRALLO_WEB_TREE=$top/build/web-cmake-plain KRALLO_WEB_CMAKE_ARGS=-DKRALLO_WEB_ASYNCIFY=OFF \
  bash "$top/web/build-site.sh" "$out/plain" >/dev/null

cd "$top/tests/web"
if ! [ -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
node web_benchmark.mjs "$out" "${1:-3}"
