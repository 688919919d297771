# Full screen and resizing as on a desktop: openbox on a 16:9 screen. F11 and
# Alt+Return switch to full screen and back; there, and in a window resized
# to any shape, the whole frame shows at the largest 4:3 size that fits,
# smoothly scaled, with black bars; at 800 x 600 it is pixel for pixel again.
# Neither F11 nor the Return of Alt+Return reaches the game: on the title's
# second row, that Return would open the how-to page.
source "$(dirname "$0")/../harness/x11.sh"
: "${QUINTAREL_HEADLESS:?}" "${QUINTAREL_SOURCE_DIR:?}"
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
start_xvfb 1280x720
start_window_manager
start_focused_game

runner_title_pictures

same_picture title
full_screen_and_back 1280x720

# Resized by the window manager, to shapes other than 4:3.
for size in 1000x600 700x700 1200x500 320x240; do
  xdotool windowsize "$WID" "${size%x*}" "${size#*x}"
  wait_for_size "$size"
  scaled_picture down "$size"
done
xdotool windowsize "$WID" 800 600
wait_for_size 800x600
same_picture down

press Return                    # a Return of the game's own, at last
same_picture howto
press Escape
expect_exit "$GAME_PID" 5 0 "Escape after full screen"
[ ! -s game.err ] || fail "the game wrote on stderr: $(cat game.err)"
echo "ok: full screen and resized windows show the frame scaled with black bars, exact again at 800 x 600"
