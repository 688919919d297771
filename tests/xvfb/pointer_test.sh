# The pointer is hidden over the full-screen picture and shown again in the
# window: the X server's own picture of the pointer (XFixes), with the
# pointer over the game, under openbox, for F11 and for Alt+Return.
source "$(dirname "$0")/../harness/x11.sh"
: "${CURSOR_IMAGE:?}"
start_xvfb 1280x720
start_window_manager
start_focused_game

# pointer_shows YES|NO: the pointer's picture over the window has pixels or none.
pointer_is() { wait_until 5 "the pointer to be $1" pointer_now "$1"; }
pointer_now() {
  xdotool mousemove --window "$WID" 300 200
  SEEN="$("$CURSOR_IMAGE") pixels of the pointer show"
  case $1 in
    shown) [ "${SEEN%% *}" -gt 0 ] ;;
    hidden) [ "${SEEN%% *}" = 0 ] ;;
  esac
}

pointer_is shown
for keys in F11 alt+Return; do
  xdotool key --delay 200 "$keys"
  wait_for_size 1280x720
  pointer_is hidden
  xdotool key --delay 200 "$keys"
  wait_for_size 800x600
  pointer_is shown
  echo "ok: $keys: hidden in full screen, shown in the window"
done
