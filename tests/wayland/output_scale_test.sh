# On an output of scale 2 (a high-density screen), the game's window and
# full screen look as at scale 1, every length doubled: the drawing area
# 1600 x 1200 pixels showing the whole frame, and in full screen the frame
# at the largest 4:3 size that fits the output, centred between black bars.
# Judged by weston's output as shown, against the runner's pictures scaled
# the same.
source "$(dirname "$0")/../harness/wayland.sh"
: "${QUINTAREL_HEADLESS:?}" "${QUINTAREL_SOURCE_DIR:?}"
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
runner_full_screen_pictures

# The output: 1000 x 720 as the clients see it, 2000 x 1440 pixels, which
# the helpers' pictures and pointer count in.
OUTPUT_WIDTH=2000 OUTPUT_HEIGHT=1440
XVFB_SIZE=2048x1536
start_weston --scale=2 --width=1000 --height=720
start_wayland_game

# The drawing area at twice the frame's size, below the title bar.
find_game_area "$GAME_PID" 2
title_bar_corner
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
