# Through the accelerated renderer, too, the window shows pixel for pixel
# what the headless runner draws: the title, the moved cursor, the how-to
# page.
source "$(dirname "$0")/../harness/x11.sh"
through_renderer
start_game_on_title
expect_renderer
down_and_howto
press Escape
expect_exit "$GAME_PID" 5 0 "Escape"
echo "ok: through the renderer, title, moved cursor and how-to page match the runner's pictures"
