# A whole game of the Windows game under Wine, driven by X key events: the
# title, play, the pause menu and back, a game over (the ship left where it
# is until its hit points are gone), and Escape at the end. The game-over
# screen with a score of 0 is the same in every run: the window's is the
# Linux runner's, pixel for pixel.
source "$(dirname "$0")/../harness/wine.sh"
need_windows_game
start_wine_session

runner_game_over

start_windows_game game
play_and_pause

# The runner's game over comes after $OVER passes; the window's when the
# real game's own random numbers bring it, on a busy machine later still:
# waited for, however long it takes within GAME_OVER_SECONDS.
same_picture game-over "$WORK/game-over.png" "$GAME_OVER_SECONDS"
echo "ok: the game over shows, as the runner's"
press Escape
expect_exit "$GAME_PID" 10 0 "Escape on the game-over screen"
echo "ok: Escape ends it with 0"
