# The frames' density follows the output's scale: on an output of scale S
# the platform draws frames of 800 S x 600 S pixels and the window shows
# them pixel for pixel (nothing enlarged by the compositor); where the
# compositor lacks the viewporter, through which alone they can be shown so,
# the density stays 1. Judged by weston's output against the frames that
# density_frames wrote, each pixel of its own colour. With two outputs, the
# density is that of the output the window is on.
source "$(dirname "$0")/../harness/wayland.sh"
: "${DENSITY_FRAMES:?}" "${NO_VIEWPORTER:?}"

# start_frames: density_frames as a Wayland client alone, its pid in GAME_PID.
start_frames() {
  env -u DISPLAY ${GAME_PRELOAD:+LD_PRELOAD=$GAME_PRELOAD} "$DENSITY_FRAMES" "$WORK" >"$WORK/frames.out" \
    2>"$WORK/game.err" &
  GAME_PID=$!
  STARTED+=("$GAME_PID")
}
density_said() { SEEN=$(tail -n1 "$WORK/frames.out"); [ "$SEEN" = "density $1" ]; }
end_frames() {
  press Escape
  expect_exit "$GAME_PID" 5 0 "Escape"
  [ ! -s "$WORK/game.err" ] || fail "density_frames wrote on stderr: $(cat "$WORK/game.err")"
  stop_weston
}
stop_weston() {
  kill "$WESTON_PID" "$XVFB_PID" 2>/dev/null || true
  wait "$WESTON_PID" "$XVFB_PID" 2>/dev/null || true
}

# SCALE|PRELOAD|DENSITY: weston's output of 1000 x 720 units at SCALE.
while IFS='|' read -r scale preload density; do
  OUTPUT_WIDTH=$((1000 * scale)) OUTPUT_HEIGHT=$((720 * scale))
  XVFB_SIZE=$((1024 * scale))x$((768 * scale))
  start_weston --scale="$scale" --width=1000 --height=720
  GAME_PRELOAD=$preload start_frames
  wait_until 10 "the platform to say density $density" density_said "$density"
  find_game_area "$GAME_PID" "$scale"
  [ "$scale" = 1 ] || title_bar_corner
  size="$((800 * scale))x$((600 * scale))"
  if [ "$density" = "$scale" ]; then
    exact_area_picture "$WORK/frame-$density.ppm" "$size" "$GX" "$GY"
  else
    # Enlarged by the compositor, as before: smoothly, not pixel for pixel.
    AREA="$size+$GX+$GY"
    capture_area "$WORK/shown.png"
    convert "$WORK/frame-$density.ppm" -interpolate Bilinear -interpolative-resize "$size!" "$WORK/enlarged.png"
    error=$(compare -metric RMSE "$WORK/shown.png" "$WORK/enlarged.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true)
    awk -v e="$error" 'BEGIN { exit !(e < 0.01) }' ||
      fail "at scale $scale, density $density: RMSE $error from the frame enlarged, expected under 0.01"
  fi
  end_frames
  echo "ok: at scale $scale${preload:+ (no viewporter)}, frames of density $density, shown at $size"
done <<CASES
1||1
2||2
2|$NO_VIEWPORTER|1
CASES
