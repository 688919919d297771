# On an output of scale 2 (a high-density screen), the game draws its frames
# at density 2 and its window shows them as they are: the drawing area
# 1600 x 1200 pixels showing the runner's frame of density 2 pixel for pixel
# (the compositor enlarges nothing), and in full screen that frame at the
# largest 4:3 size that fits the output, centred between black bars.
# Judged by weston's output as shown, against the runner's pictures at
# density 2, scaled in full screen as the X11 tests scale them.
source "$(dirname "$0")/../harness/wayland.sh"
: "${QUINTAREL_HEADLESS:?}" "${QUINTAREL_SOURCE_DIR:?}"
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
"$QUINTAREL_HEADLESS" --scale 2 --shot 1:title.png --shot 2:down.png - >/dev/null 2>runner.err <<'KEYS' ||
1
1 DOWN
KEYS
  fail "the runner failed: $(cat runner.err)"

# The output: 1000 x 720 as the clients see it, 2000 x 1440 pixels, which
# the helpers' pictures and pointer count in.
OUTPUT_WIDTH=2000 OUTPUT_HEIGHT=1440
XVFB_SIZE=2048x1536
start_weston --scale=2 --width=1000 --height=720
start_wayland_game

# The drawing area at twice the frame's size, below the title bar.
find_game_area "$GAME_PID" 2
title_bar_corner
exact_area_picture title.png 1600x1200 "$GX" "$GY"
echo "ok: in a window, the frame of density 2 pixel for pixel"

wait_until_running "$GAME_PID"
press F11
scaled_area_picture title "${OUTPUT_WIDTH}x${OUTPUT_HEIGHT}" 0 0
press Down
scaled_area_picture down "${OUTPUT_WIDTH}x${OUTPUT_HEIGHT}" 0 0
echo "ok: in full screen, the frame centred between black bars"
press Escape
expect_exit "$GAME_PID" 5 0 "Escape"
