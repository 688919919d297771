# A Windows game that cannot start says why in a message box titled with its
# caption, as well as in its one line on stderr (a Windows player has no
# terminal), and ends with status 1 once the box is closed. SDL is asked for a video driver that
# does not exist, so that the window cannot be made.
source "$(dirname "$0")/../harness/wine.sh"
need_windows_game
start_wine_session

(cd "$WORK" && SDL_VIDEODRIVER=nonexistent exec wine "$GAME_DIR/quintarel.exe") >"$WORK/game.out" 2>"$WORK/game.err" &
GAME_PID=$!
STARTED+=("$GAME_PID")
box=$(wait_for_window "$GAME_PID" Quintarel)
line=$(grep -m1 '^kit: cannot start: ' "$WORK/game.err") || fail "no line on stderr saying why"
echo "ok: the line on stderr: $line"
sleep 1                                   # a while with the box up: the game waits for it
is_running "$GAME_PID" || fail "the game ended before its message box was closed"
# Kept: the box takes the keys a moment after the click, and under Wine
# nothing outside tells when (X's focus follows the pointer).
xdotool mousemove --window "$box" 10 10 click 1 sleep 0.3 key Return
expect_exit "$GAME_PID" 10 1 "the start failure, once its box is closed"
echo "ok: the message box, then status 1"
