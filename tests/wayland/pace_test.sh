# Under Wayland the game plays at 60 passes a second whatever rate SDL
# reports (weston's is 60 Hz; here also 144 and 50): each frame is handed to
# weston as it is made, the newest shown at each refresh. The frames are
# counted as libwayland logs them (WAYLAND_DEBUG): a buffer attached to the
# game's surface each.
source "$(dirname "$0")/../harness/wayland.sh"
: "${QUINTAREL_SOURCE_DIR:?}"
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
start_weston
x_display=$DISPLAY

# attached LOG: the most buffers attached to one surface in that log.
attached() {
  { grep -o -- '-> wl_surface@[0-9]*\.attach(wl_buffer@' "$1" || true; } | sort | uniq -c | sort -rn | awk 'NR == 1 { n = $1 } END { print n + 0 }'
}

# attaches_buffers NAME: game NAME, in play, attaches buffer after buffer
# (for wait_until).
attaches_buffers() {
  shim_record "$1" 0.2 "$WORK/begun.log" >/dev/null
  SEEN="$(attached "$WORK/begun.log") buffers attached in 0.2 s of the game's clock"
  [ "${SEEN%% *}" -ge 5 ]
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
  wait_until 5 "play to begin" attaches_buffers "game-$rate"
  lines=$(shim_record "game-$rate" 2 "$WORK/wayland-$rate.log")
  # The frames go to weston, not through SDL: counted from libwayland's log.
  expect_pace "$lines" 60 "a display of $rate Hz, in play" "$(attached "$WORK/wayland-$rate.log")"
  press Escape
  expect_exit "$GAME_PID" 5 0 "Escape"
  xdotool windowfocus --sync "$WESTON_WINDOW"
done
echo "ok: under Wayland, 60 passes a second whatever the display's rate"
