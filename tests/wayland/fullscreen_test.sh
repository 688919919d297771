# Full screen and a maximised window under Wayland: F11 fills weston's
# output (not 4:3), the maximise button fills it below the title bar, and
# either way the whole frame shows at the largest 4:3 size that fits,
# smoothly scaled, with black bars; back in the window, it is pixel for
# pixel once more.
source "$WAYLAND_HELPERS"
: "${QUINTAREL_HEADLESS:?}" "${QUINTAREL_SOURCE_DIR:?}"
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
"$QUINTAREL_HEADLESS" --shot 1:title.png --shot 2:down.png --shot 4:down2.png - >/dev/null 2>runner.err <<'KEYS' ||
1
1 DOWN
1
1 DOWN
KEYS
  fail "the runner failed: $(cat runner.err)"

start_weston
start_wayland_game
find_game_area "$GAME_PID"
same_area_picture title
wait_until_running "$GAME_PID"

# scaled_area_picture NAME SIZE TOP: weston's output shows, in a drawing area
# of SIZE as wide as the output from TOP down, the runner's NAME.png scaled
# as the X11 tests expect, the bars black; weston's cursor, in its corner,
# is left out of both pictures.
scaled_area_picture() {
  AREA="$2+0+$3"
  scaled_picture "$1" "$2" capture_area "rectangle 0,$((OUTPUT_HEIGHT - 45 - $3)) 30,$((OUTPUT_HEIGHT - $3))"
}
capture_area() {
  screenshot "$WORK/screen.png"
  convert "$WORK/screen.png" -crop "$AREA" +repage "$1"
}

full_screen="${OUTPUT_WIDTH}x${OUTPUT_HEIGHT}"
press F11
scaled_area_picture title "$full_screen" 0
press Down           # the game's keys still work in full screen
scaled_area_picture down "$full_screen" 0
echo "ok: full screen shows the frame scaled, bars black"

press F11
park_pointer
find_game_area "$GAME_PID"
same_area_picture down
echo "ok: back in a window, pixel for pixel"

# Maximised: the title bar stays on top, its buttons at the output's right.
click_title_bar_button 2
maximised="${OUTPUT_WIDTH}x$((OUTPUT_HEIGHT - TITLE_BAR))"
scaled_area_picture down "$maximised" "$TITLE_BAR"
press Down
scaled_area_picture down2 "$maximised" "$TITLE_BAR"
echo "ok: maximised ($maximised) shows the frame scaled, bars black"

xdotool mousemove $((OUTPUT_WIDTH - 32 * 2 + 16)) $((TITLE_BAR / 2)) click 1
park_pointer
find_game_area "$GAME_PID"
same_area_picture down2
echo "ok: restored, pixel for pixel"

press Escape
expect_exit "$GAME_PID" 5 0 "Escape after full screen"
[ ! -s game.err ] || fail "the game wrote on stderr: $(cat game.err)"
