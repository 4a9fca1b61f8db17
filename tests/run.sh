#!/usr/bin/env bash
# Builds everything and runs every test on a Debian machine, installing what is missing first:
# the Linux program, krallo.exe cross-built with MinGW-w64 (tested under Wine), and the tests
# once more with AddressSanitizer and UndefinedBehaviorSanitizer. The tests run on a virtual X
# display of their own (Xvfb). With --quick it leaves out the tests labelled "archive": the
# Debian source package built in a clean root made from the package archive, and piuparts on it
# (minutes, root and the network); CI runs them.
set -euo pipefail

quick=0
[ "${1:-}" = --quick ] && quick=1

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KRALLO_BUILD_DIR:-$top/build}
jobs=$(nproc)

. "$top/cmake/ensure-packages.sh"
ensure_packages cmake make g++ libgtest-dev libsdl2-dev libgl-dev libgl1-mesa-dri libx11-dev \
  xvfb xdotool g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev wine wine64 openbox \
  desktop-file-utils appstream dpkg-dev man-db
# The distributions' own checkers of the packages, the Debian package's build tools, and the
# Windows installer's compiler.
ensure_packages nsis lintian devscripts zip gzip debhelper
[ $quick = 1 ] || ensure_packages mmdebstrap piuparts

# No test may change the home folder of the person running the suite: the tests run with a home
# of their own, empty, in the build folder, and the caches and settings that the programs they
# start write (Mesa's shaders, npm's downloads, Chromium's crash-report folder) in folders of
# their own beside it. npm still reads the person's own settings (a registry or proxy), and
# nothing writes there. A test that puts a file into the home on purpose removes it again, so the
# home must be empty at the end, and the real home's desktop menus as they were.
real_home=$HOME
test_home=$build/home
rm -rf "$test_home" "$build/cache" "$build/config"
mkdir -p "$test_home" "$build/cache" "$build/config"
[ -f "$real_home/.npmrc" ] && export NPM_CONFIG_USERCONFIG=$real_home/.npmrc
export HOME=$test_home XDG_CACHE_HOME=$build/cache XDG_CONFIG_HOME=$build/config npm_config_cache=$build/cache/npm
unset XDG_DATA_HOME XDG_STATE_HOME
# The desktop menu folders of a home: every file below them, with its size and time.
menus_of() {
  local folder
  for folder in .local/share/applications .local/share/desktop-directories .config/menus .local/share/mime; do
    [ -d "$1/$folder" ] && find "$1/$folder" -printf '%P %s %T@\n' | sed "s|^|$folder/|"
  done | sort
}
real_menus=$(menus_of "$real_home")
# Names what the suite left in its home or changed in the real home's menus; false when it did.
check_homes() {
  local left
  left=$(cd "$test_home" && find . -mindepth 1 | sort)
  if [ -n "$left" ]; then
    echo "The tests left these in their home folder ($test_home):" >&2
    printf '%s\n' "$left" | sed 's/^/  /' >&2
    return 1
  fi
  if [ "$(menus_of "$real_home")" != "$real_menus" ]; then
    echo "The desktop menus in $real_home changed during the tests:" >&2
    diff <(printf '%s\n' "$real_menus") <(menus_of "$real_home") | sed 's/^/  /' >&2
    return 1
  fi
  echo "The tests' home folder is empty and the desktop menus of $real_home are unchanged."
}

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

# A display of our own, with no window manager.
. "$top/tests/start-x-display.sh"
start_x_display "$build" xvfb
trap 'kill $x_server 2>/dev/null || true' EXIT
export DISPLAY=$x_display
unset WAYLAND_DISPLAY
# There is no D-Bus session bus here, and libdbus loses a buffer when SDL's attempt to find one
# fails, which the sanitizer run would report: say that there is none.
export DBUS_SESSION_BUS_ADDRESS=disabled:

# Runs CTest on a build tree; no failing test is run again, with one exception. LeakSanitizer's
# exit-time check stops every thread of the process, and now and then its own tracer crashes
# doing so ("Tracer caught signal") after the test itself has passed: a test whose output holds
# that message runs once more, and the run says so. Any other failure fails the run.
skip=()
[ $quick = 1 ] && skip=(-LE '^archive$')
run_ctest() {
  local tree=$1
  ctest --test-dir "$tree" -j "$jobs" --output-on-failure --timeout 600 "${skip[@]}" && return 0
  local failed=$tree/Testing/Temporary/LastTestsFailed.log
  local log=$tree/Testing/Temporary/LastTest.log
  [ -s "$failed" ] && [ -s "$log" ] || return 1
  local numbers=() names=() line name
  while IFS= read -r line; do
    name=${line#*:}
    # The test's part of the log runs from its "N/M Test: NAME" line to its "NAME" end time.
    if ! awk -v name="$name" '
        $0 ~ /^[0-9]+\/[0-9]+ Test: / && substr($0, index($0, ": ") + 2) == name { inside = 1; next }
        inside && index($0, "Tracer caught signal") { found = 1 }
        inside && index($0, "\"" name "\" end time:") == 1 { inside = 0 }
        END { exit !found }' "$log"; then
      echo "Failed: $name"
      return 1
    fi
    numbers+=("${line%%:*}")
    names+=("$name")
  done <"$failed"
  echo "${#numbers[@]} test(s) failed only in LeakSanitizer's tracer at exit (\"Tracer caught signal\"); each runs once more:"
  printf '  %s\n' "${names[@]}"
  local list
  list=$(IFS=,; echo "${numbers[*]}")
  ctest --test-dir "$tree" -j "$jobs" --output-on-failure --timeout 600 "${skip[@]}" -I "0,0,0,$list"
}

# NOTE: GCC 12's sanitizer runtime guesses from a dynamic TLS block's address whether it starts
# with the header that glibc before 2.25 put there, and when a block lands on that offset by
# chance it reads two words before it as the block's bounds: LeakSanitizer's tracer then
# crashes at exit ("Tracer caught signal 11"). Mesa's renderer threads each carry such blocks,
# which is why the crash came more often with more of them. Without the interceptor there is no
# guess to make.
sanitizer_options=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0

status=0
echo "== Tests"
run_ctest "$build/linux" || status=1
echo "== Tests with sanitizers"
ASAN_OPTIONS=$sanitizer_options UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_ctest "$build/sanitize" || status=1
echo "== The game in the browser: Chromium, Firefox and WebKit, each on a display of its own"
KRALLO_JOBS=$jobs KRALLO_WEB_SITE="$build/web" KRALLO_WEB_TREE="$build/web-cmake" \
  bash "$top/tests/web/browser-tests.sh" || status=1
echo "== The web folder built again elsewhere, byte for byte the same"
KRALLO_JOBS=$jobs bash "$top/tests/web/reproducible-site.sh" "$build/web" "$build/web-again" || status=1
echo "== One minute of random play with sanitizers"
KRALLO_BUILD_DIR="$build" KRALLO_SOAK_PROGRAM="$build/sanitize/krallo" bash "$top/soak/soak.sh" 60 || status=1
echo "== Nothing left in the home folder"
check_homes || status=1
exit $status
