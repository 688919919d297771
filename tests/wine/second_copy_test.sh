# A second copy of the Windows game ends at once with status 0, quietly and
# without a window; the first goes on undisturbed, and takes keys.
source "$(dirname "$0")/../harness/wine.sh"
need_windows_game
start_wine_session
start_windows_game first
first=$GAME_PID

(cd "$WORK" && exec wine "$GAME_DIR/quintarel.exe") >"$WORK/second.out" 2>"$WORK/second.err" &
second=$!
STARTED+=("$second")
expect_exit "$second" 15 0 "second copy"
[ ! -s "$WORK/second.err" ] || fail "the second copy wrote: $(cat "$WORK/second.err")"

is_running "$first" || fail "the first copy ended"
windows=$(xdotool search --onlyvisible --name '^Quintarel$' | tr '\n' ' ')
[ "$windows" = "$WID " ] || fail "windows now: $windows"
press Down
same_picture down
press Escape
expect_exit "$first" 10 0 "first copy"
echo "ok: the second copy ended with 0, the first went on"
