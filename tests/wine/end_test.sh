# The Windows game ends with status 0 on Escape (held as a person holds a
# key, and tapped so briefly that it goes down and up between two passes)
# and on the close button (WM_DELETE_WINDOW, as a window manager sends it,
# which Wine turns into Windows' own close), also while it stands still
# without the focus.
source "$(dirname "$0")/../harness/wine.sh"
need_windows_game
: "${WM_CLOSE:?WM_CLOSE must name the wm_close helper}"
start_wine_session

for how in pressed tapped; do
  start_windows_game "game-$how"
  case $how in
    pressed) press Escape ;;
    tapped) xdotool key --delay 0 Escape ;;
  esac
  expect_exit "$GAME_PID" 10 0 "Escape $how"
  echo "ok: Escape $how ends it with 0"
done

for when in running "standing still"; do
  start_windows_game "game-close"
  if [ "$when" = "standing still" ]; then
    xdotool mousemove 0 0 windowfocus --sync "$(root_window)"
    sleep 0.5   # Kept: Wine's process looks the same standing still (see start_windows_game)
  fi
  "$WM_CLOSE" "$WID" || fail "the close button while $when: could not close the window"
  expect_exit "$GAME_PID" 10 0 "the close button while $when"
  echo "ok: the close button ends it with 0 while $when"
done
