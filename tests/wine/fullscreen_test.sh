# Full screen for the Windows game under Wine, on a 16:9 screen: F11 and
# Alt+Return switch to the desktop's full screen and back; there the whole
# frame shows at the largest 4:3 size that fits, smoothly scaled, with black
# bars; back at 800 x 600 it is pixel for pixel again. Neither F11 nor the
# Return of Alt+Return reaches the game: on the title's second row, that
# Return would open the how-to page.
source "$(dirname "$0")/../harness/wine.sh"
need_windows_game
start_wine_session 1280x720
start_windows_game game

full_screen_and_back 1280x720

press Return                    # a Return of the game's own, at last
same_picture howto
press Escape
expect_exit "$GAME_PID" 10 0 "Escape after full screen"
echo "ok: full screen shows the frame scaled with black bars, exact again at 800 x 600"
