# A whole game under Wayland: the title, play, the pause menu and back, a
# game over (the ship left where it is, until its hit points are gone), and
# Escape at the end. The game-over screen with a score of 0 is the same in
# every run, so the window's is checked against the runner's.
source "$(dirname "$0")/../harness/wayland.sh"
: "${QUINTAREL_HEADLESS:?}" "${QUINTAREL_SOURCE_DIR:?}"
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
runner_game_over

start_weston
start_playing_game
play_and_pause

# The runner's game over comes after $OVER passes; the window's when the
# real game's own random numbers bring it, on a busy machine later still:
# waited for, however long it takes within GAME_OVER_SECONDS.
same_area_picture game-over "$WORK/game-over.png" "$GAME_OVER_SECONDS"
echo "ok: the game over shows, as the runner's"
press Escape
expect_exit "$GAME_PID" 5 0 "Escape on the game-over screen"
echo "ok: Escape ends it with 0"
