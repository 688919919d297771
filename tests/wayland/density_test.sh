# The frames' density follows the output's scale: on an output of scale S
# the platform draws frames of 800 S x 600 S pixels and the window shows
# them pixel for pixel (nothing enlarged by the compositor); where the
# compositor lacks the viewporter, through which alone they can be shown so,
# the density stays 1. Judged by weston's output against the frames that
# density_frames wrote, each pixel of its own colour. With two outputs, the
# density is that of the output the window is on, and changes as the window
# is dragged to the other.
source "$(dirname "$0")/../harness/wayland.sh"
: "${DENSITY_FRAMES:?}" "${NO_VIEWPORTER:?}"

# start_frames: density_frames as a Wayland client alone, its pid in GAME_PID.
start_frames() { start_wayland_game game "$DENSITY_FRAMES" "$WORK" >"$WORK/frames.out"; }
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

# Two outputs side by side (weston's X windows X1 and X2, X2 moved right of
# X1 on the Xvfb's screen): X1 of scale 1, X2 of scale 2. The window opens
# on the output under the pointer, and is dragged by its title bar.
start_xvfb 3400x1600
write_weston_ini <<'INI'

[output]
name=X1
scale=1

[output]
name=X2
scale=2
INI
weston --config="$WORK/weston.ini" --backend=x11-backend.so --use-pixman --socket="$WESTON_SOCKET" \
  --width=1000 --height=720 --output-count=2 >"$WORK/weston.log" 2>&1 &
WESTON_PID=$!
STARTED+=("$WESTON_PID")
output_window() { xwininfo -root -children 2>/dev/null | awk -v name="\"Weston Compositor - $1\":" '$2 " " $3 " " $4 " " $5 == name { print $1; exit }'; }
both_outputs() {
  X1_WINDOW=$(output_window X1) X2_WINDOW=$(output_window X2)
  [ -n "$X1_WINDOW" ] && [ -n "$X2_WINDOW" ] && [ -S "$XDG_RUNTIME_DIR/$WESTON_SOCKET" ]
}
wait_until 10 "weston's two outputs" both_outputs
xdotool windowmove "$X2_WINDOW" 1100 0
export WAYLAND_DISPLAY=$WESTON_SOCKET
# on_output NAME SCALE: the helpers look at that output alone.
on_output() {
  WESTON_WINDOW=$1 OUTPUT_WIDTH=$((1000 * $2)) OUTPUT_HEIGHT=$((720 * $2))
}
# drag_title_bar Y FROM_X TO_X: a drag along the Xvfb's screen at height Y
# (the window's title bar), the pointer put out of the way after it.
drag_title_bar() {
  local step
  xdotool mousemove "$2" "$1" sleep 0.2 mousedown 1 sleep 0.2
  for ((step = 1; step <= 20; ++step)); do xdotool mousemove $(($2 + ($3 - $2) * step / 20)) "$1" sleep 0.02; done
  xdotool mousemove "$3" "$1" sleep 0.2 mouseup 1
  xdotool mousemove 2 700   # in X1's corner
}

xdotool mousemove 300 300
sleep 0.2
start_frames
wait_until 10 "the platform to say density 1 on X1" density_said 1
xdotool mousemove 2 700   # out of the way, in X1's corner
on_output "$X1_WINDOW" 1
find_game_area "$GAME_PID" 1
exact_area_picture "$WORK/frame-1.ppm" 800x600 "$GX" "$GY"
echo "ok: opened on X1 (scale 1), frames of density 1"

# Dragged from X1 to X2: weston stops a drag from one output's X window
# at the other's edge, so the window, halfway there, is dragged on by its
# title bar on X2 (whose pixels on the screen are two to a unit) until it
# is wholly on X2.
drag_title_bar $((GY - TITLE_BAR / 2)) $((GX + 100)) $((GX + 1100))
drag_title_bar $(((GY - TITLE_BAR / 2) * 2)) $((1100 + 1000)) $((1100 + 1000 + 2 * 250))
wait_until 10 "the platform to say density 2 on X2" density_said 2
on_output "$X2_WINDOW" 2
find_game_area "$GAME_PID" 2
title_bar_corner
exact_area_picture "$WORK/frame-2.ppm" 1600x1200 "$GX" "$GY"
echo "ok: dragged to X2 (scale 2), frames of density 2, pixel for pixel"
end_frames
