#!/usr/bin/env bash
# Builds the page (web/build-site.sh) and drives it in the browser engines named on the command
# line, or in all three: chromium (headless), firefox (Debian's firefox-esr) and webkit
# (WebKitGTK's MiniBrowser through WebKitWebDriver), each of the last two on a virtual X display
# of its own. Installs the browsers and the test's npm packages (puppeteer-core, pngjs, from
# package-lock.json) when they are missing. Screenshots of every step go to
# build/web-screenshots/ENGINE/. Also compares the screens drawn in the page with the same screens
# drawn by Mesa on the desktop (scene-frames.sh).
#   bash tests/web/browser-tests.sh [chromium] [firefox] [webkit]
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
site=${KRALLO_WEB_SITE:-$top/build/web}
engines=("$@")
[ ${#engines[@]} -gt 0 ] || engines=(chromium firefox webkit)

# The Debian package of each engine, and the test files that run in it. The phones (emulated
# screen metrics, touch, an on-screen keyboard's text) and the first visit's transfer (counted
# from the network log) need Chromium's DevTools protocol; the failed starts answer requests in
# the browser's place and run a script before the page's own, which WebKit's WebDriver cannot,
# and the hidden page needs a second tab, where a WebKit session drives one window. The scores'
# two windows (their focus) and the visits (the manifest, a slow network) need Chromium's too.
declare -A package=([chromium]=chromium [firefox]=firefox-esr [webkit]=webkit2gtk-driver)
every_engine=(game.test.mjs offline.test.mjs same_pixels.test.mjs)
not_webkit=(start_failures.test.mjs hidden_page.test.mjs)
declare -A tests=(
  [chromium]="${every_engine[*]} ${not_webkit[*]} phone.test.mjs first_visit.test.mjs scores.test.mjs visits.test.mjs"
  [firefox]="${every_engine[*]} ${not_webkit[*]}"
  [webkit]="${every_engine[*]}"
)
packages=()
for engine in "${engines[@]}"; do
  [ -n "${package[$engine]:-}" ] || { echo "No browser engine \"$engine\": chromium, firefox or webkit" >&2; exit 2; }
  packages+=("${package[$engine]}")
done

. "$top/cmake/ensure-packages.sh"
ensure_packages "${packages[@]}" nodejs xvfb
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

# Firefox and WebKit draw on an X display, each on one of its own.
. "$top/tests/start-x-display.sh"
x_server=
stop_display() {
  if [ -n "$x_server" ]; then
    kill "$x_server" 2>/dev/null || true
    wait "$x_server" 2>/dev/null || true
    x_server=
  fi
}
trap stop_display EXIT

status=0
for engine in "${engines[@]}"; do
  echo "== The page in $engine (${package[$engine]} $(dpkg-query -W -f='${Version}' "${package[$engine]}"))"
  display=${DISPLAY:-}
  if [ "$engine" != chromium ]; then
    start_x_display "$top/build" "web-xvfb-$engine"
    display=$x_display
  fi
  started=$SECONDS
  # shellcheck disable=SC2086  # the test files are words
  DISPLAY=$display KRALLO_BROWSER=$engine KRALLO_WEB_SITE=$site \
    KRALLO_WEB_SCREENSHOTS=$top/build/web-screenshots/$engine \
    KRALLO_WEB_FRAMES_SITE=$frames/page KRALLO_NATIVE_FRAMES=$frames/native \
    node --test --test-concurrency=1 ${tests[$engine]} || status=1
  echo "== $engine: $((SECONDS - started)) s"
  stop_display
done
exit $status
