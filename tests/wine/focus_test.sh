# The Windows game under Wine stands still while its window has lost the
# keyboard focus, and goes on once it has it again (clicked): the play field does not
# move meanwhile, and moves again after.
source "$WINE_HELPERS"
source "$WINE_GAME_HELPERS"
start_wine_session
start_windows_game game
xdotool windowfocus --sync "$WID"   # X's focus itself, not the pointer's

press Return
sleep 0.5
snap playing-1
sleep 0.3
snap playing-2
[ "$(differing playing-1 playing-2)" != 0 ] || fail "the picture does not change in play"

root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
xdotool mousemove 0 0 windowfocus --sync "$root"
sleep 0.5
snap away-1
sleep 1
snap away-2
[ "$(differing away-1 away-2)" = 0 ] || fail "the play field moves without the focus"
echo "ok: without the focus, the game stands still"

# A click on the window, as a player gives it back (with no window manager,
# Wine activates a window again on a click, not on X's focus alone).
xdotool mousemove --window "$WID" 400 300 click 1
sleep 1
snap back
[ "$(differing away-2 back)" != 0 ] || fail "the game does not go on with the focus back"
echo "ok: with the focus back, it goes on"
press Escape
expect_exit "$GAME_PID" 10 0 "Escape"
