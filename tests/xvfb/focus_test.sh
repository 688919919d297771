# Without the focus, or unmapped (minimised, as far as X goes without a
# window manager), the game stands still: its main thread sleeps in the
# event wait and does not wake for passes. It goes on when it has the focus
# again; a window mapped again asks for the focus itself.
source "$(dirname "$0")/../harness/x11.sh"
start_xvfb
start_focused_game

running_sleeps=$(sleeps_over "$GAME_PID" 1)
[ "$running_sleeps" -gt 20 ] || fail "not running at first ($running_sleeps sleeps in 1 s)"

expect_running() {
  wait_for_focus "$WID"
  wait_until_running "$GAME_PID"
  local sleeps
  sleeps=$(sleeps_over "$GAME_PID" 1)
  [ "$sleeps" -gt 20 ] || fail "$1: the game does not go on ($sleeps sleeps in 1 s)"
  echo "ok: $1: running again ($sleeps sleeps in 1 s)"
}

xdotool windowfocus --sync "$(root_window)"
expect_still "$GAME_PID" "focus taken away"
xdotool windowfocus --sync "$WID"
expect_running "focus given back"

xdotool windowunmap --sync "$WID"
expect_still "$GAME_PID" "window unmapped"
xdotool windowmap --sync "$WID"
expect_running "window mapped again"

press Escape
expect_exit "$GAME_PID" 5 0 "Escape after the focus came back"
