# shellcheck shell=bash
# Sourced by tests/run.sh and tests/web/browser-tests.sh: `start_x_display FOLDER NAME` starts a
# virtual X display of its own (Xvfb, 1280 × 1024, no window manager), sets x_display to it (":N")
# and x_server to the server's process id, with its log in FOLDER/NAME.log. Xvfb picks a free
# display number itself and prints it once it takes connections: a number found free here could
# be taken by another server (another run's, or a test's own) before this one starts, and the
# tests would then draw on that one. -noreset: a server that resets whenever its last client
# leaves refuses the next client's connection while it does so.
start_x_display() {
  local number=$1/$2.display _
  mkdir -p "$1"
  rm -f "$number"
  Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$number" 2>"$1/$2.log" &
  x_server=$!
  # Xvfb either prints its number or ends; a minute bounds the wait all the same.
  for _ in $(seq 1 600); do
    [ -s "$number" ] && break
    kill -0 "$x_server" 2>/dev/null || break
    sleep 0.1
  done
  if ! [ -s "$number" ]; then
    echo "Xvfb did not start: $(tail -3 "$1/$2.log")" >&2
    kill "$x_server" 2>/dev/null || true
    return 1
  fi
  x_display=":$(head -1 "$number")"
}
