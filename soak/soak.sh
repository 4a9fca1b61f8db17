#!/usr/bin/env bash
# Plays the real game (the sanitizer build) with random real X input for the given number of
# seconds (default 60) on a virtual display of its own: clicks held as a person holds them,
# quick taps, moves, letters, digits, Alt, Escape, Enter and Backspace, through every screen.
# A game that ends (its quit, a held Escape) is started again. It fails on a sanitizer report,
# an exit code other than 0, a picture that stops changing, resident memory that keeps growing,
# or a high-score file that is not whole. Usage: bash soak/soak.sh [seconds]
# KRALLO_SOAK_PROGRAM names another program to play; KRALLO_SOAK_RSS_GROWTH_MB (default 64) is
# the growth of resident memory allowed over a run of the game after its first 10 seconds.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KRALLO_BUILD_DIR:-$top/build}
seconds=${1:-60}
program=${KRALLO_SOAK_PROGRAM:-$build/sanitize/krallo}
growth_limit_kb=$(( ${KRALLO_SOAK_RSS_GROWTH_MB:-64} * 1024 ))
check_every=5

. "$top/cmake/ensure-packages.sh"
ensure_packages cmake make g++ libsdl2-dev libgl-dev libgl1-mesa-dri libx11-dev xvfb xdotool

if [ -z "${KRALLO_SOAK_PROGRAM:-}" ]; then
  cmake -S "$top" -B "$build/sanitize" -DCMAKE_BUILD_TYPE=Debug -DKRALLO_SANITIZE=ON >/dev/null
  cmake --build "$build/sanitize" -j "$(nproc)" --target krallo >/dev/null
fi
mkdir -p "$build/soak"
g++ -std=c++20 -O2 -Wall -Wextra "$top/soak/window_hash.cpp" -lX11 -o "$build/soak/window_hash"

work=$(mktemp -d "${TMPDIR:-/tmp}/krallo-soak-XXXXXX")
cp "$top"/data/*.bmp "$work/"
xvfb=
game=
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and prints its number once it is ready.
Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "soak: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"
unset WAYLAND_DISPLAY
export DBUS_SESSION_BUS_ADDRESS=disabled:
# intercept_tls_get_addr=0: see tests/run.sh (LeakSanitizer's tracer at exit).
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0:quarantine_size_mb=32:log_path=$work/sanitizer
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:log_path=$work/sanitizer

failures=0
fail() {
  echo "soak: FAILED: $*"
  failures=$((failures + 1))
}

window=
baseline_kb=0
started_at=0
starts=0
actions=0
max_growth_kb=0
peak_kb=0

start_game() {
  (cd "$work" && exec "$program") &
  game=$!
  starts=$((starts + 1))
  window=
  local deadline=$((SECONDS + 60))
  while [ $SECONDS -lt $deadline ] && kill -0 "$game" 2>/dev/null; do
    window=$(xdotool search --name '^Krallo$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && "$build/soak/window_hash" "$window" >/dev/null 2>&1 && break
    window=
    sleep 0.1
  done
  [ -n "$window" ] || { fail "the game's window did not show within 60 s"; return 1; }
  xdotool windowfocus --sync "$window" >/dev/null 2>&1 || true
  started_at=$SECONDS
  baseline_kb=0
}

resident_kb() {
  local kb
  kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$game/status" 2>/dev/null || true)
  echo "${kb:-0}"
}

# The file the game writes: at most ten lines of name, ";" and decimal score with the game's
# line end, by descending score, and no temporary file of a save left beside it.
check_score_file() {
  local file="$work/highscores.krl"
  [ -e "$file" ] || return 0
  if ! LC_ALL=C awk 'BEGIN { last = -1 }
      { if ($0 !~ /^[^;]*;[0-9]+\r$/) { print "line " NR " is not an entry: " $0; bad = 1 }
        split($0, parts, ";"); score = parts[length(parts)] + 0
        if (last >= 0 && score > last) { print "line " NR " is out of order"; bad = 1 }
        last = score }
      END { if (NR > 10) { print NR " lines"; bad = 1 } exit bad }' "$file"; then
    fail "the high-score file is not whole"
  fi
}

check_sanitizers() {
  local report
  for report in "$work"/sanitizer*; do
    [ -s "$report" ] || continue
    fail "sanitizer report $(basename "$report"):"
    head -40 "$report"
    rm -f "$report"
  done
}

# The game ended by itself: as a person may end it, with exit code 0.
game_ended() {
  local code=0
  wait "$game" || code=$?
  game=
  [ "$code" -eq 0 ] || fail "the game exited with code $code"
  check_sanitizers
  check_score_file
  ls "$work"/highscores.krl.*.tmp >/dev/null 2>&1 && fail "a save left its temporary file"
  return 0
}

# Pixels a player aims at: the title menu's items but "quit", the match screen's buttons, the quit
# question's answers and the board's cells; elsewhere anywhere in the window.
targets=("400 242" "400 297" "400 333" "660 468" "660 522" "320 300" "460 300"
  "140 140" "247 140" "353 140" "140 300" "247 300" "353 300" "140 460" "247 460" "353 460")
keys=(a b c d e f g h i j k l m n o p q r s t u v w x y z 0 1 2 3 4 5 6 7 8 9 space)

random_action() {
  local roll=$((RANDOM % 100)) x y
  if [ $roll -lt 35 ]; then
    read -r x y <<<"${targets[$((RANDOM % ${#targets[@]}))]}"
  else
    x=$((RANDOM % 800)) y=$((RANDOM % 600))
  fi
  # A click is held for a few frames, as a person holds it; a tap is down and up at once.
  case $((RANDOM % 20)) in
    0|1|2|3|4|5|6) xdotool mousemove --window "$window" "$x" "$y" mousedown 1 sleep 0.08 mouseup 1 ;;
    7|8) xdotool mousemove --window "$window" "$x" "$y" mousedown 1 mouseup 1 ;;
    9|10|11) xdotool mousemove --window "$window" "$x" "$y" ;;
    12|13|14) xdotool key --window "$window" --delay 30 "${keys[$((RANDOM % ${#keys[@]}))]}" ;;
    15) xdotool key --delay 30 Alt_L ;;
    16) xdotool key --delay 30 Return ;;
    17) xdotool key --delay 30 BackSpace ;;
    18) [ $((RANDOM % 4)) -eq 0 ] && xdotool key --delay 30 Escape ;;
    19) xdotool mousemove --window "$window" "$x" "$y" mousedown 1 sleep 0.3 mouseup 1 ;;
  esac
}

echo "soak: playing $program for $seconds s on $DISPLAY"
start_game || exit 1
end=$((SECONDS + seconds))
next_check=$((SECONDS + check_every))
last_hash=
while [ $SECONDS -lt $end ]; do
  if ! kill -0 "$game" 2>/dev/null; then
    game_ended
    start_game || break
    last_hash=
    continue
  fi
  random_action >/dev/null 2>&1 || true
  actions=$((actions + 1))
  if [ $SECONDS -ge $next_check ]; then
    next_check=$((SECONDS + check_every))
    kill -0 "$game" 2>/dev/null || continue
    rss=$(resident_kb)
    [ "$rss" -gt 0 ] || continue
    [ "$rss" -gt "$peak_kb" ] && peak_kb=$rss
    if [ $((SECONDS - started_at)) -ge 10 ]; then
      if [ "$baseline_kb" -eq 0 ]; then
        baseline_kb=$rss
      elif [ $((rss - baseline_kb)) -gt "$max_growth_kb" ]; then
        max_growth_kb=$((rss - baseline_kb))
      fi
    fi
    # The backdrop scrolls on every screen: a picture that stays the same is a game that stopped.
    hash=$("$build/soak/window_hash" "$window" 2>/dev/null || true)
    if [ -n "$hash" ] && [ "$hash" = "$last_hash" ] && kill -0 "$game" 2>/dev/null; then
      fail "the picture has not changed for $check_every s"
    fi
    last_hash=$hash
    check_sanitizers
    check_score_file
  fi
done

# The end of the run closes the game as its close box does.
if [ -n "$game" ] && kill -0 "$game" 2>/dev/null; then
  kill -TERM "$game"
  game_ended
fi
[ "$max_growth_kb" -gt "$growth_limit_kb" ] && fail "resident memory grew by $((max_growth_kb / 1024)) MB in a run"
entries=0
[ -e "$work/highscores.krl" ] && entries=$(wc -l <"$work/highscores.krl")
echo "soak: $seconds s, $actions actions, $starts starts of the game, resident memory peak $((peak_kb / 1024)) MB," \
  "largest growth in a run $((max_growth_kb / 1024)) MB, $entries high-score entries, $failures failures"
[ "$failures" -eq 0 ]
