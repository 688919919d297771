# Under Wayland, Escape (held, or tapped between two passes) and the close
# button of the window's title bar end the game with status 0; a compositor
# that goes away ends it with one line and status 1. Each also while the
# game stands still without the keyboard, and none leaves it hanging.
source "$(dirname "$0")/../harness/wayland.sh"
# The pictures beside the game, which then says nothing but its one line.
: "${QUINTAREL_SOURCE_DIR:?}"
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"

# end_game HOW: ends the running game in GAME_PID that way.
end_game() {
  case $1 in
    "Escape pressed") press Escape ;;
    "Escape tapped") xdotool key --delay 0 Escape ;;
    "close button") click_title_bar_button 1 ;;
    "compositor ended") kill -s TERM "$WESTON_PID" ;;
    "compositor killed") kill -s KILL "$WESTON_PID" ;;
  esac
}

for how in "Escape pressed" "Escape tapped" "close button" "compositor ended" "compositor killed"; do
  for when in running "standing still"; do
    # Escape goes to the window that has the keyboard, not to the game.
    case "$how/$when" in "Escape"*"/standing still") continue ;; esac
    start_weston
    start_playing_game "game-${how// /-}"
    if [ "$when" = "standing still" ]; then
      take_focus
      expect_still "$GAME_PID" "another window has the keyboard"
    fi
    end_game "$how"
    err="$WORK/game-${how// /-}.err"
    case $how in
      compositor*)
        expect_exit "$GAME_PID" 5 1 "$how while $when"
        lines=$(grep -vc 'cannot load image' "$err" || true)
        grep -q '^kit: the connection to the display was lost$' "$err" && [ "$lines" = 1 ] ||
          fail "$how while $when: said '$(grep -v 'cannot load image' "$err")'"
        ;;
      *) expect_exit "$GAME_PID" 5 0 "$how while $when" ;;
    esac
    echo "ok: $how while $when: status $EXIT_STATUS"
    # The next case gets a compositor of its own.
    kill "$WESTON_PID" "$XVFB_PID" 2>/dev/null || true
    wait "$WESTON_PID" "$XVFB_PID" 2>/dev/null || true
    rm -f "$WORK/displayfd" "/tmp/.X${DISPLAY#:}-lock" "/tmp/.X11-unix/X${DISPLAY#:}" "$XDG_RUNTIME_DIR"/wayland-test*
  done
done
