# Under Wayland the game plays at 60 passes a second whatever rate SDL
# reports (weston's is 60 Hz; here also 144 and 50): each frame is handed to
# weston as it is made, the newest shown at each refresh. The frames are
# counted as libwayland logs them (WAYLAND_DEBUG): a buffer attached to the
# game's surface each.
source "$WAYLAND_HELPERS"
: "${QUINTAREL_SOURCE_DIR:?}"
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
start_weston
x_display=$DISPLAY

# attached LOG: the most buffers attached to one surface in that log.
attached() {
  { grep -o -- '-> wl_surface@[0-9]*\.attach(wl_buffer@' "$1" || true; } | sort | uniq -c | sort -rn | awk 'NR == 1 { n = $1 } END { print n + 0 }'
}

for rate in none 144 50; do
  settings=(WAYLAND_DEBUG=client)
  [ "$rate" = none ] || settings+=(SHIM_REFRESH_RATE="$rate")
  unset DISPLAY
  start_shimmed_game "game-$rate" "${settings[@]}"
  export DISPLAY=$x_display
  find_game_area "$GAME_PID"
  wait_until_running "$GAME_PID"
  [ "$rate" != none ] || grep -q '^sdl-rate 60$' "$WORK/game-$rate.shim" || fail "SDL does not report weston's 60 Hz"
  press Return
  sleep 0.5
  lines=$(shim_lines_over "game-$rate" 2 "$WORK/wayland-$rate.log")
  # The frames go to weston, not through SDL: counted from libwayland's log.
  expect_pace "$lines" 2 60 "a display of $rate Hz, in play" "$(attached "$WORK/wayland-$rate.log")"
  press Escape
  expect_exit "$GAME_PID" 5 0 "Escape"
  xdotool windowfocus --sync "$WESTON_WINDOW"
done
echo "ok: under Wayland, 60 passes a second whatever the display's rate"
