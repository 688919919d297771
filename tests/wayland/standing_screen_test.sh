# Under Wayland too, a screen that stands still is not sent again: the game
# goes on making its passes, its surface gets no commit, and the title bar's
# buttons still work (libdecor commits its own surfaces). A key shows at once.
source "$(dirname "$0")/../harness/wayland.sh"
with_title_pictures

# commits: how many surface commits the game has asked for so far, as
# libwayland's own trace of the game's requests tells.
commits() { grep -c 'wl_surface@[0-9]*\.commit' "$WORK/game.err" || true; }

start_weston
WAYLAND_DEBUG=client env -u DISPLAY "$QUINTAREL" 2>"$WORK/game.err" &
GAME_PID=$!
STARTED+=("$GAME_PID")
find_game_area "$GAME_PID"
same_area_picture title
wait_until_running "$GAME_PID"

before=$(commits)
passes=$(sleeps_over "$GAME_PID" 2)
sent=$(($(commits) - before))
echo "standing title over 2 s: $passes passes, $sent commits"
[ "$passes" -gt 60 ] || fail "the game is not making passes ($passes in 2 s)"
[ "$((sent * 10))" -lt "$passes" ] || fail "the standing title was committed $sent times in $passes passes"

press Down
same_area_picture down
echo "ok: the standing title is not sent again, and a key shows at once"

# The pointer over the title bar's buttons first, as a player's would be.
xdotool mousemove $((GX + 800 - 16)) $((GY - 12))
sleep 0.5
click_title_bar_button 1
expect_exit "$GAME_PID" 5 0 "the close button on a standing screen"
echo "ok: the close button ends a standing screen"
