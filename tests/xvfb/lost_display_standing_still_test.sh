# The X server killed under the game, also while the game stands still
# without the focus (blocked waiting for events), and also by SIGKILL, which
# gives the clients no goodbye: the game ends at once with one line, and
# does not hang.
source "$(dirname "$0")/../harness/x11.sh"

for signal in TERM KILL; do
  for when in running "standing still"; do
    start_xvfb
    start_focused_game "game-$signal"
    if [ "$when" = "standing still" ]; then
      xdotool windowfocus --sync "$(root_window)"
      wait_until_still "$GAME_PID"
    fi
    kill -s "$signal" "$XVFB_PID"
    expect_exit "$GAME_PID" 5 1 "X server killed ($signal) while $when"
    grep -q '^kit: the connection to the display was lost$' "$WORK/game-$signal.err" ||
      fail "no line about the lost display after $signal while $when"
    wait "$XVFB_PID" 2>/dev/null || true
    # A server killed outright leaves its lock and socket behind.
    rm -f "$WORK/displayfd" "/tmp/.X${DISPLAY#:}-lock" "/tmp/.X11-unix/X${DISPLAY#:}"
    echo "ok: X server killed ($signal) while $when: the game ended with 1"
  done
done
