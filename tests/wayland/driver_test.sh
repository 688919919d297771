# Which display the game takes: SDL's own order, X11 first where both are
# there; SDL_VIDEODRIVER when set; Wayland in a session with only Wayland.
# Under Wayland, too, a second copy ends at once with 0, leaving no window,
# and the first goes on.
source "$(dirname "$0")/../harness/wayland.sh"
start_weston

# x11_windows: the game's windows on the X display.
x11_windows() { game_windows | wc -l; }

for case in "both:x11" "both, SDL_VIDEODRIVER=wayland:wayland" "Wayland only:wayland"; do
  what=${case%:*} expected=${case##*:}
  case $what in
    both) "$QUINTAREL" 2>"$WORK/game.err" & ;;
    both,*) SDL_VIDEODRIVER=wayland "$QUINTAREL" 2>"$WORK/game.err" & ;;
    *) env -u DISPLAY "$QUINTAREL" 2>"$WORK/game.err" & ;;
  esac
  GAME_PID=$!
  STARTED+=("$GAME_PID")
  if [ "$expected" = x11 ]; then
    WID=$(wait_for_window "$GAME_PID")
    wait_for_focus "$WID"
  else
    find_game_area "$GAME_PID"
    [ "$(x11_windows)" = 0 ] || fail "$what: a window on the X display"
  fi
  wait_until_running "$GAME_PID"
  press Escape
  expect_exit "$GAME_PID" 5 0 "$what: Escape"
  xdotool windowfocus --sync "$WESTON_WINDOW"
  echo "ok: $what: $expected"
done

start_playing_game first
first=$GAME_PID
start_wayland_game second
expect_exit "$GAME_PID" 5 0 "second copy"
[ ! -s "$WORK/second.err" ] || fail "the second copy wrote: $(cat "$WORK/second.err")"
[ "$(sleeps_over "$first" 1)" -gt 20 ] || fail "the first copy does not run on"
press Escape
expect_exit "$first" 5 0 "first copy"
echo "ok: the second copy ended with 0, the first went on"
