# Through the accelerated renderer, F11 on a 16:9 screen shows the whole
# frame scaled smoothly to the largest 4:3 size that fits, black bars
# around; back in the window it is pixel for pixel again.
source "$(dirname "$0")/../harness/x11.sh"
through_renderer
: "${QUINTAREL_HEADLESS:?}" "${QUINTAREL_SOURCE_DIR:?}"
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
start_xvfb 1280x720
start_window_manager
start_focused_game
expect_renderer
runner_title_pictures

same_picture title
press F11
wait_for_size 1280x720
scaled_picture title 1280x720
press Down
scaled_picture down 1280x720
press F11
wait_for_size 800x600
same_picture down
press Escape
expect_exit "$GAME_PID" 5 0 "Escape after full screen"
echo "ok: through the renderer, full screen shows the frame scaled with black bars, exact again in the window"
