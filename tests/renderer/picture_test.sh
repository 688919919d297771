# Through the accelerated renderer, too, the window shows pixel for pixel
# what the headless runner draws: the title, the moved cursor, the how-to
# page.
source "$RENDERER_HELPERS"
: "${QUINTAREL_HEADLESS:?}" "${QUINTAREL_SOURCE_DIR:?}"
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
start_xvfb
start_focused_game
expect_renderer

runner_title_pictures
same_picture title
press Down
same_picture down
press Return
same_picture howto
press Escape
expect_exit "$GAME_PID" 5 0 "Escape"
echo "ok: through the renderer, title, moved cursor and how-to page match the runner's pictures"
