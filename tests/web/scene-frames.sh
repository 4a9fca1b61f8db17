#!/usr/bin/env bash
# Builds what the browser tests compare pixel for pixel: the scene-frames program for the page
# (from the web build tree, into the page folder $2) and for the desktop (a native tree of its
# own), and runs the desktop one on an X display (DISPLAY, or a virtual one of its own) in a
# folder with the pictures, which leaves the desktop's frames in $1/frames/.
#   bash tests/web/scene-frames.sh NATIVE-FOLDER PAGE-FOLDER
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
native=$1
page=$2
web_tree=${KRALLO_WEB_TREE:-$top/build/web-cmake}
native_tree=$top/build/web-native-cmake
jobs=${KRALLO_JOBS:-$(nproc)}

. "$top/cmake/ensure-packages.sh"
ensure_packages cmake make g++ libgtest-dev libsdl2-dev libgl-dev libgl1-mesa-dri libx11-dev xvfb

# The page's program, from the tree that web/build-site.sh configured.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EMSDK_PYTHON=/usr/bin/python3
if [ -z "${EM_CACHE:-}" ] && ! [ -w /usr/share/emscripten/cache ]; then
  export EM_CACHE=$top/build/emscripten-cache
fi
cmake --build "$web_tree" -j "$jobs" --target krallo_scene_frames >/dev/null
rm -rf "$page"
mkdir -p "$page"
cp "$top/web/index.html" "$web_tree/krallo_scene_frames.wasm" "$web_tree/krallo-pictures.pack" "$page/"
cp "$web_tree/krallo_scene_frames.js" "$page/krallo.js"

# The desktop's frames, drawn by Mesa.
cmake -S "$top" -B "$native_tree" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$native_tree" -j "$jobs" --target krallo_scene_frames >/dev/null
rm -rf "$native"
mkdir -p "$native"
cp "$top"/data/*.bmp "$native/"
cd "$native"
if [ -n "${DISPLAY:-}" ]; then
  "$native_tree/krallo_scene_frames" >/dev/null
else
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$native_tree/krallo_scene_frames" >/dev/null
fi
