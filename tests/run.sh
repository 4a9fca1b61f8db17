#!/usr/bin/env bash
# Builds everything and runs every test on a Debian machine, installing what is missing first:
# the Linux program, krallo.exe cross-built with MinGW-w64 (tested under Wine), and the tests
# once more with AddressSanitizer and UndefinedBehaviorSanitizer. The tests run on a virtual X
# display of their own (Xvfb).
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KRALLO_BUILD_DIR:-$top/build}
jobs=$(nproc)

. "$top/cmake/ensure-packages.sh"
ensure_packages cmake make g++ libgtest-dev libsdl2-dev libgl-dev libgl1-mesa-dri libx11-dev \
  xvfb xdotool g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev wine wine64 \
  desktop-file-utils appstream dpkg-dev man-db
# The distributions' own checkers of the packages, and the Windows installer's compiler.
ensure_packages nsis lintian devscripts zip gzip

echo "== krallo.exe (MinGW-w64)"
cmake -S "$top" -B "$build/windows" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DKRALLO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build/windows" -j "$jobs"

echo "== Linux program and tests"
cmake -S "$top" -B "$build/linux" -DCMAKE_BUILD_TYPE=Debug \
  -DKRALLO_WINDOWS_EXE="$build/windows/krallo.exe" >/dev/null
cmake --build "$build/linux" -j "$jobs"

echo "== The same with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$top" -B "$build/sanitize" -DCMAKE_BUILD_TYPE=Debug -DKRALLO_SANITIZE=ON >/dev/null
cmake --build "$build/sanitize" -j "$jobs"

# A display of our own, with no window manager. -noreset: a server that resets whenever its last
# client leaves refuses the next test's connection while it does so.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$build/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
export DISPLAY=":$display"
unset WAYLAND_DISPLAY
# There is no D-Bus session bus here, and libdbus loses a buffer when SDL's attempt to find one
# fails, which the sanitizer run would report: say that there is none.
export DBUS_SESSION_BUS_ADDRESS=disabled:

status=0
echo "== Tests"
# The program tests drive real programs on real X servers: a test that fails runs once more
# (--repeat until-pass:2), and the run fails only when it fails twice.
ctest --test-dir "$build/linux" -j "$jobs" --output-on-failure --timeout 600 --repeat until-pass:2 || status=1
echo "== Tests with sanitizers"
# A test that fails runs once more (--repeat until-pass:2) and fails the run only when it fails
# again: LeakSanitizer's exit-time check, which stops every thread of the process, now and then
# crashes in its own tracer ("Tracer caught signal 11") after a test has passed.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$build/sanitize" -j "$jobs" --output-on-failure --timeout 600 \
  --repeat until-pass:2 || status=1
echo "== The game in the browser (headless Chromium)"
KRALLO_JOBS=$jobs KRALLO_WEB_SITE="$build/web" KRALLO_WEB_TREE="$build/web-cmake" \
  bash "$top/tests/web/browser-tests.sh" || status=1
echo "== The web folder built again elsewhere, byte for byte the same"
KRALLO_JOBS=$jobs bash "$top/tests/web/reproducible-site.sh" "$build/web" "$build/web-again" || status=1
echo "== One minute of random play with sanitizers"
KRALLO_BUILD_DIR="$build" KRALLO_SOAK_PROGRAM="$build/sanitize/krallo" bash "$top/soak/soak.sh" 60 || status=1
exit $status
