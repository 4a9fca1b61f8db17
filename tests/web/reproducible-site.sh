#!/usr/bin/env bash
# Builds the web folder once more, in a fresh CMake tree of its own, and compares it byte for
# byte with a folder built before from the same commit (by default build/web, which the browser
# tests build): says which file differs and where, and fails then.
#   bash tests/web/reproducible-site.sh [FIRST-SITE [SECOND-SITE]]
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
first=${1:-$top/build/web}
second=${2:-$top/build/web-again}
tree=$second-cmake

if [ ! -f "$first/index.html" ]; then
  echo "no web folder in $first to compare with: build it first (web/build-site.sh)" >&2
  exit 1
fi
rm -rf "$second" "$tree"
KRALLO_WEB_TREE=$tree bash "$top/web/build-site.sh" "$second" >/dev/null

status=0
files=$( (cd "$first" && find . -type f; cd "$second" && find . -type f) | LC_ALL=C sort -u)
for file in $files; do
  if ! cmp -s "$first/$file" "$second/$file"; then
    echo "differs: ${file#./} ($(cmp "$first/$file" "$second/$file" 2>&1 | head -1))" >&2
    status=1
  fi
done
if [ $status -eq 0 ]; then
  (cd "$first" && sha256sum $files)
  echo "The web folder built again in $second has the same bytes."
fi
rm -rf "$tree"
exit $status
