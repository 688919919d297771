# The X server gone while the game ends (Escape pressed, the window closed
# by its window manager's close button): with SDL's teardown held where it
# destroys the window until the server has gone, the game still ends with
# the lost display's line and status 1, at once, rather than spinning in
# Xlib for ever.
source "$(dirname "$0")/../harness/x11.sh"
: "${WM_CLOSE:?WM_CLOSE must name the wm_close helper}"

# xdotool may still hold its connection when the server goes (the key's
# release comes after the game's end began): its own failure is not the game's.
escape() { press Escape 2>/dev/null || true; }
close_button() { "$WM_CLOSE" "$WID" 2>/dev/null || true; }
for how in escape close_button; do
  start_xvfb
  start_refusing_game "game-$how" SHIM_KILL_AT_TEARDOWN="$XVFB_PID"
  WID=$(wait_for_window "$GAME_PID")
  wait_for_focus "$WID"
  wait_until_running "$GAME_PID"
  "$how"
  # Bounded: a game that spins must fail here, not hang the suite.
  wait_exit "$GAME_PID" 20
  log=$WORK/game-$how.shim
  grep -qx 'server gone' "$log" || fail "$how: the X server was not gone at the teardown ($(cat "$log"))"
  [ "$EXIT_STATUS" = 1 ] || fail "$how, X server gone in the teardown: exit status $EXIT_STATUS, expected 1 ($(cat "$WORK/game-$how.err"))"
  grep -q '^kit: the connection to the display was lost$' "$WORK/game-$how.err" ||
    fail "$how, X server gone in the teardown: no line about the lost display ($(cat "$WORK/game-$how.err"))"
  echo "ok: $how, X server gone in the teardown: the lost display's line and status 1"
  wait "$XVFB_PID" 2>/dev/null || true
  rm -f "$WORK/displayfd" "/tmp/.X${DISPLAY#:}-lock" "/tmp/.X11-unix/X${DISPLAY#:}"
done
