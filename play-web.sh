#!/usr/bin/env bash
# Builds Krallo for the browser into build/web/ and serves it on 127.0.0.1 at $PORT (8080 when
# unset) until stopped with Ctrl+C. Installs what is missing first (emscripten, node, cmake; with
# sudo when not run as root). Needs no network beyond Debian's archive.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
port=${PORT:-8080}

bash "$top/web/build-site.sh" "$top/build/web"
echo "Open http://127.0.0.1:$port/ in a browser."
exec node "$top/web/serve.mjs" "$top/build/web" "$port"
