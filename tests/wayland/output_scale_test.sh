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

# The drawing area at twice the frame's size, below the title bar. The
# shadow round the window is faint, and how far it is seen from weston's
# background varies from run to run, so the box found by it may stand a few
# pixels off: the area is placed by the title bar's sharp corner instead,
# its first pixel of the bar's own colour along a row and down a column.
find_game_area "$GAME_PID" 2
title_bar_corner() {
  local bar_y=$((GY - TITLE_BAR / 2)) bar_x=$((GX + 24)) colour   # left of the title's text
  screenshot "$WORK/corner.png"
  colour=$(convert "$WORK/corner.png" -crop "1x1+$bar_x+$bar_y" +repage txt:- | awk 'NR == 2 { print $3 }')
  first_of_colour() { convert "$WORK/corner.png" -crop "$1" +repage txt:- |
    awk -v c="$colour" -v axis="$2" 'NR > 1 && $3 == c { split($1, at, "[,:]"); print at[axis]; exit }'; }
  local left top
  left=$(first_of_colour "40x1+$((GX - 20))+$bar_y" 1)
  top=$(first_of_colour "1x$((TITLE_BAR + 20))+$bar_x+$((GY - TITLE_BAR - 20))" 2)
  [ -n "$left" ] && [ -n "$top" ] || fail "no title bar of one colour ($colour) near $GX, $((GY - TITLE_BAR))"
  GX=$((GX - 20 + left))
  GY=$((GY - TITLE_BAR - 20 + top + TITLE_BAR))
}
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
