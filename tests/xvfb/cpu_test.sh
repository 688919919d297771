# While it runs the game uses little of the processor: the loop is paced by
# its flip, not spinning. (A bound well above what it uses, not a benchmark.)
source "$(dirname "$0")/../harness/x11.sh"
start_xvfb
start_focused_game
sleep 1

ticks_per_second=$(getconf CLK_TCK)
start=$(date +%s%N)
ticks=$(cpu_ticks "$GAME_PID")
sleeps=$(sleeps_of "$GAME_PID")
sleep 3
ticks=$(($(cpu_ticks "$GAME_PID") - ticks))
sleeps=$(($(sleeps_of "$GAME_PID") - sleeps))
elapsed_ms=$((($(date +%s%N) - start) / 1000000))

# Percent of one core over the time measured.
percent=$((ticks * 100 * 1000 / ticks_per_second / elapsed_ms))
echo "cpu: $percent% of a core over $elapsed_ms ms; the main thread slept $sleeps times"
[ "$sleeps" -gt 60 ] || fail "the game is not making passes (slept $sleeps times in 3 s)"
[ "$percent" -lt 50 ] || fail "the game used $percent% of a core"
press Escape
expect_exit "$GAME_PID" 5 0 "Escape"
