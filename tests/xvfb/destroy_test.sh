# A window destroyed from outside (xdotool windowclose destroys it instead of
# asking) ends the game at once with status 0, also while it stands still.
source "$XVFB_HELPERS"
start_xvfb

for when in running "standing still"; do
  start_focused_game
  if [ "$when" = "standing still" ]; then
    xdotool windowfocus --sync "$(root_window)"
    sleep 0.3
  fi
  xdotool windowclose "$WID"
  expect_exit "$GAME_PID" 2 0 "window destroyed while $when"
  echo "ok: a destroyed window ends it with 0 while $when"
done
