# Escape ends the game with status 0.
source "$XVFB_HELPERS"
start_xvfb
start_focused_game
press Escape
expect_exit "$GAME_PID" 5 0 "Escape"
echo "ok: Escape ends it with 0"
