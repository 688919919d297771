# A lost display connection ends the game at once, with one line and status 1.
source "$(dirname "$0")/../harness/x11.sh"
start_xvfb
start_focused_game

kill "$XVFB_PID"
expect_exit "$GAME_PID" 5 1 "display lost"
grep -q '^kit: the connection to the display was lost$' "$WORK/game.err" ||
  fail "no line about the lost display"
echo "ok: a lost display ends it with 1"
