# With no window manager: a window resized from outside goes on showing the
# game, the whole frame at the largest 4:3 size that fits, smoothly scaled,
# with black bars, and shows it pixel for pixel again once it is back to its
# own size; the keys still work. F11, with no one to make the window full
# screen, changes nothing and reaches nothing.
source "$(dirname "$0")/../harness/x11.sh"
start_game_on_title
xdotool windowmove "$WID" 0 0 windowsize "$WID" 1000 750   # all of it on the screen
wait_for_size 1000x750
is_running "$GAME_PID" || fail "the game ended when its window was resized: $(cat game.err)"
scaled_picture title 1000x750
xdotool windowsize "$WID" 1024 600
wait_for_size 1024x600
scaled_picture title 1024x600
press Down
scaled_picture down 1024x600
xdotool windowsize "$WID" 800 600
wait_for_size 800x600
same_picture down
press F11
press Up                        # shown once the game has handled the F11 before it
same_picture title
[ "$(window_size)" = 800x600 ] || fail "F11 with no window manager made the window $(window_size)"
press Escape
expect_exit "$GAME_PID" 5 0 "Escape after a resize"
[ ! -s game.err ] || fail "the game wrote on stderr: $(cat game.err)"
echo "ok: resized, the game goes on scaled with black bars, and is exact again at its own size"
