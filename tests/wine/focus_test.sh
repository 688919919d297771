# The Windows game under Wine stands still while its window has lost the
# keyboard focus, and goes on once it has it again (clicked): the play field does not
# move meanwhile, and moves again after.
source "$(dirname "$0")/../harness/wine.sh"
need_windows_game
start_wine_session
start_windows_game game
xdotool windowfocus --sync "$WID"   # X's focus itself, not the pointer's

press Return
wait_until 5 "the picture to change in play" moves playing

xdotool mousemove 0 0 windowfocus --sync "$(root_window)"
sleep 0.5                                 # Kept: Wine's process looks the same standing still
snap away-1
sleep 1                                   # a while without the focus, where nothing moves
snap away-2
[ "$(differing away-1 away-2)" = 0 ] || fail "the play field moves without the focus"
echo "ok: without the focus, the game stands still"

# A click on the window, as a player gives it back (with no window manager,
# Wine activates a window again on a click, not on X's focus alone).
xdotool mousemove --window "$WID" 400 300 click 1
wait_until 5 "the game to go on with the focus back" shows_other_than back away-2
echo "ok: with the focus back, it goes on"
press Escape
expect_exit "$GAME_PID" 10 0 "Escape"
