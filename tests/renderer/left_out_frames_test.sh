# On a 50 Hz display with the vsync, one frame in six is left out; a menu
# move whose frame is left out is shown by the next pass all the same, for
# the picture stands after it and would never be sent again. Thirty moves
# on the title, each at a moment of its own against the passes: with the
# next frame not made up, five in six would still show, and all thirty
# only by a chance of four in a thousand.
source "$(dirname "$0")/../harness/x11.sh"
through_renderer
with_title_pictures
start_xvfb

GAME_SHIM_SETTINGS=(SHIM_REFRESH_RATE=50)
start_focused_game
expect_renderer
same_picture title
for move in $(seq 15); do
  press Down
  same_picture down
  press Up
  same_picture title
done
press Escape
expect_exit "$GAME_PID" 5 0 "Escape"
echo "ok: at 50 Hz, thirty menu moves each shown"
