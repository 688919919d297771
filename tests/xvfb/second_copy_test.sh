# A second copy ends at once with status 0, quietly and without a window;
# the first goes on undisturbed.
source "$(dirname "$0")/../harness/x11.sh"
start_xvfb
start_focused_game first
first=$GAME_PID

start_game second
expect_exit "$GAME_PID" 5 0 "second copy"
[ ! -s "$WORK/second.err" ] || fail "the second copy wrote: $(cat "$WORK/second.err")"

is_running "$first" || fail "the first copy ended"
[ "$(game_windows)" = "$WID" ] || fail "windows now: $(game_windows | tr '\n' ' ')"
[ "$(sleeps_over "$first" 1)" -gt 20 ] || fail "the first copy does not run on"
press Escape
expect_exit "$first" 5 0 "first copy"
echo "ok: the second copy ended with 0, the first went on"
