# Helpers for the real-window tests under Xwayland, the way a GNOME or KDE
# Wayland session runs an SDL2 game: on top of the Wayland tests' helpers,
# weston with its Xwayland (`weston --xwayland`), and the game run with both
# DISPLAY (Xwayland's) and WAYLAND_DISPLAY set, where SDL takes X11.
source "$WAYLAND_HELPERS"

if ! command -v Xwayland >/dev/null; then
  [ "${CI:-}" = true ] && fail "Xwayland is not installed (tools/setup.sh installs it)"
  echo "skipped: Xwayland is not installed"
  exit 77
fi

# start_xwayland: weston with Xwayland, which it starts for the first X
# client; XWAYLAND_DISPLAY names it. DISPLAY stays the Xvfb's, for xdotool
# and import.
start_xwayland() {
  start_weston --xwayland
  local i
  for ((i = 0; i < 100; i++)); do
    XWAYLAND_DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$WORK/weston.log" | head -n1)
    [ -n "$XWAYLAND_DISPLAY" ] && return 0
    sleep 0.1
  done
  fail "weston started no Xwayland: $(tail -n5 "$WORK/weston.log")"
}

# start_xwayland_game [NAME [SHIM_SETTING...]]: the game on Xwayland, with
# the display shim preloaded (logging to NAME.shim); its pid in GAME_PID.
start_xwayland_game() {
  local name=${1:-game} x_display=$DISPLAY
  shift || true
  export DISPLAY=$XWAYLAND_DISPLAY
  start_shimmed_game "$name" "$@"
  export DISPLAY=$x_display
}

# A game on Xwayland with its window up, making passes: GAME_PID, GX and GY.
start_playing_xwayland_game() {
  start_xwayland_game "$@"
  find_game_area "$GAME_PID"
  wait_until_running "$GAME_PID"
  # Xwayland's root is weston's output: the window's place there is exact,
  # whatever the frame round it.
  local wid
  wid=$(DISPLAY=$XWAYLAND_DISPLAY game_windows | head -n1)
  [ -n "$wid" ] || fail "no window of the game's on Xwayland's display"
  read -r GX GY < <(DISPLAY=$XWAYLAND_DISPLAY xwininfo -id "$wid" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }')
  grep -q '^frame surface' "$WORK/${1:-game}.shim" || fail "the game did not show its frames on an X11 window's surface"
}

# click_close_button: the close button of the frame weston's window manager
# draws round an X11 window, at the right end of its title bar.
click_close_button() {
  xdotool mousemove $((GX + 786)) $((GY - 13)) click 1
  park_pointer
}
