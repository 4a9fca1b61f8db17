#!/usr/bin/env bash
# Builds the page (web/build-site.sh) and drives it in headless Chromium: installs Chromium and the
# test's npm packages (puppeteer-core, pngjs, from package-lock.json) when they are missing.
# Screenshots of every step go to build/web-screenshots/. Also compares the screens drawn in the
# page with the same screens drawn by Mesa on the desktop (scene-frames.sh).
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
site=${KRALLO_WEB_SITE:-$top/build/web}

. "$top/cmake/ensure-packages.sh"
ensure_packages chromium nodejs
# A node from elsewhere (NodeSource's package) brings its own npm, which Debian's npm conflicts with.
command -v npm >/dev/null || ensure_packages npm

bash "$top/web/build-site.sh" "$site"
# The screens drawn in the page and by Mesa, for the pixel comparison.
frames=$top/build/web-frames
bash "$top/tests/web/scene-frames.sh" "$frames/native" "$frames/page"

cd "$top/tests/web"
if ! [ -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  if ! npm ci --no-audit --no-fund --loglevel=error; then
    # Without the registry there is nothing to test with: say so and skip, as a build without
    # the network does. Any other failure fails.
    if ! npm ping --fetch-retries=0 --fetch-timeout=20000 >/dev/null 2>&1; then
      echo "Skipped: the browser tests need puppeteer-core and pngjs from the npm registry, which cannot be reached."
      exit 0
    fi
    exit 1
  fi
fi
KRALLO_WEB_SITE=$site KRALLO_WEB_SCREENSHOTS=$top/build/web-screenshots \
  KRALLO_WEB_FRAMES_SITE=$frames/page KRALLO_NATIVE_FRAMES=$frames/native \
  node --test --test-concurrency=1 game.test.mjs phone.test.mjs first_visit.test.mjs same_pixels.test.mjs \
    start_failures.test.mjs scores.test.mjs visits.test.mjs hidden_page.test.mjs
