# The close button (WM_DELETE_WINDOW, as a window manager sends it) ends the
# game with status 0, also while the game stands still without the focus.
source "$XVFB_HELPERS"
: "${WM_CLOSE:?WM_CLOSE must name the wm_close helper}"
start_xvfb

for when in running "standing still"; do
  start_focused_game
  if [ "$when" = "standing still" ]; then
    xdotool windowfocus --sync "$(root_window)"
    sleep 0.3
  fi
  "$WM_CLOSE" "$WID" || fail "could not send WM_DELETE_WINDOW"
  expect_exit "$GAME_PID" 5 0 "close button while $when"
  echo "ok: the close button ends it with 0 while $when"
done
