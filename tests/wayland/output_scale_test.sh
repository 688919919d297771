# On an output of scale 2 (a high-density screen), the game's window and
# full screen look as at scale 1, every length doubled: the drawing area
# 1600 x 1200 pixels showing the whole frame, and in full screen the frame
# at the largest 4:3 size that fits the output, centred between black bars.
# Judged by weston's output as shown, against the runner's pictures scaled
# the same.
source "$WAYLAND_HELPERS"
: "${QUINTAREL_HEADLESS:?}" "${QUINTAREL_SOURCE_DIR:?}"
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
runner_full_screen_pictures

# The output: 1000 x 720 as the clients see it, 2000 x 1440 pixels, which
# the helpers' pictures and pointer count in.
OUTPUT_WIDTH=2000 OUTPUT_HEIGHT=1440
XVFB_SIZE=2048x1536
start_weston --scale=2 --width=1000 --height=720
start_wayland_game

# The drawing area: the window's box less its shadow all round and its
# title bar on top, at twice the frame's size.
area_found() {
  local last=$BOX w h x y shadow
  BOX=$(window_box)
  read -r w h x y <<<"$BOX"
  SEEN="a box of $w x $h at $x, $y"
  [ "$BOX" = "$last" ] && [ "$w" -gt 1600 ] && [ "$w" -lt "$OUTPUT_WIDTH" ] && [ "$h" -gt 1200 ] || return 1
  shadow=$(((w - 1600) / 2))
  GX=$((x - 1 + shadow)) GY=$((y - 1 + h - shadow - 1200))
}
BOX=""
poll 10 "the game's window on weston's output" area_found
scaled_area_picture title 1600x1200 "$GX" "$GY"
echo "ok: in a window, the whole frame at twice its size"

wait_until_running "$GAME_PID"
press F11
scaled_area_picture title "${OUTPUT_WIDTH}x${OUTPUT_HEIGHT}" 0 0
press Down
scaled_area_picture down "${OUTPUT_WIDTH}x${OUTPUT_HEIGHT}" 0 0
echo "ok: in full screen, the frame centred between black bars"
press Escape
expect_exit "$GAME_PID" 5 0 "Escape"
