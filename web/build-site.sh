#!/usr/bin/env bash
# Builds the game for the browser into a static folder: build/web/ (or the folder in $1) holds
# index.html, krallo.js, krallo.wasm and krallo-pictures.pack, the web app manifest with its icons,
# and the service worker that keeps them all for offline play, ready for any web server. Installs the
# Debian packages it needs first. KRALLO_WEB_CMAKE_ARGS adds options to the CMake configuration.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
site=${1:-$top/build/web}
tree=${KRALLO_WEB_TREE:-$top/build/web-cmake}

. "$top/cmake/ensure-packages.sh"
ensure_packages cmake make emscripten nodejs python3

# Traps of Debian's emscripten: its tools load node's acorn from Debian's module folder, which a
# node installed elsewhere does not search; its HTML and file packaging steps need the system's
# Python, not one that an environment manager put first on PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EMSDK_PYTHON=/usr/bin/python3
# The toolchain writes its cache of system libraries as it needs them: Debian's own folder is
# read-only for everyone but root, so others get a cache of their own in build/.
debian_cache=/usr/share/emscripten/cache
if [ -z "${EM_CACHE:-}" ] && ! [ -w "$debian_cache" ]; then
  export EM_CACHE=$top/build/emscripten-cache
  if ! [ -d "$EM_CACHE" ]; then
    mkdir -p "$EM_CACHE"
    # Debian's ready-built libraries, linked rather than built again; only the lock is our own.
    cp -rs "$debian_cache/." "$EM_CACHE/"
    rm -f "$EM_CACHE/cache.lock"
  fi
fi

emcmake cmake -S "$top" -B "$tree" -DCMAKE_BUILD_TYPE=Release -DKRALLO_BUILD_TESTS=OFF \
  ${KRALLO_WEB_CMAKE_ARGS:-} >/dev/null
cmake --build "$tree" -j "${KRALLO_JOBS:-$(nproc)}" --target krallo

# The folder holds this build alone: a file that an earlier build left there would be served, and
# the service worker would keep it. Only a folder that holds a page, or nothing, is emptied.
if [ -d "$site" ] && [ -n "$(ls -A "$site")" ] && ! [ -f "$site/index.html" ]; then
  echo "$site holds files but no page: not a folder of this build's, so it is left alone" >&2
  exit 1
fi
rm -rf "$site"
mkdir -p "$site"
for file in index.html krallo.js krallo.wasm krallo-pictures.pack; do
  cp "$tree/$file" "$site/$file"
done
cp "$top/web/manifest.webmanifest" "$top/dist/icons/krallo-192.png" "$top/dist/icons/krallo-512.png" \
  "$site/"
# Last, once every other file is in place: the worker lists and hashes what the folder holds.
node "$top/web/write-service-worker.mjs" "$site"
echo "The page is in $site"
