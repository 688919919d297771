# Through the accelerated renderer a standing screen is not sent again
# either: the game makes its passes, the window is hardly drawn into; once
# covered and uncovered, the title is shown again.
source "$(dirname "$0")/../harness/x11.sh"
through_renderer
: "${COVER:?}" "${DAMAGE_COUNT:?}"
start_game_on_title
expect_renderer

"$DAMAGE_COUNT" "$WID" 2 >damage.txt &
counter=$!
STARTED+=("$counter")
lines=$(shim_record game 2)
wait "$counter"
sent=$(cat damage.txt)
passes=$(grep -c '^sleep' <<<"$lines" || true)
presents=$(grep -c '^frame' <<<"$lines" || true)
echo "standing title over 2 s of the game's clock: $passes passes, $presents presents, $sent frames sent"
[ "$passes" -gt 60 ] || fail "the game is not making passes ($passes in 2 s)"
[ "$presents" -le 2 ] && [ "$((sent * 10))" -lt "$passes" ] ||
  fail "the standing title was presented $presents times, sent $sent times, in $passes passes"

"$COVER" "$WID" 1000 &
cover=$!
STARTED+=("$cover")
wait "$cover"
same_picture title
press Escape
expect_exit "$GAME_PID" 5 0 "Escape"
echo "ok: through the renderer the standing title is not sent again, and is shown again once uncovered"
