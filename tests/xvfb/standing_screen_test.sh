# A screen that stands still is not sent again: the game goes on making its
# passes, but the window is hardly drawn into. Covered by another window and
# uncovered, it is shown again at once, and a key still shows in its frame.
source "$(dirname "$0")/../harness/x11.sh"
: "${QUINTAREL_HEADLESS:?}" "${QUINTAREL_SOURCE_DIR:?}" "${COVER:?}" "${DAMAGE_COUNT:?}"
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
start_xvfb
start_focused_game

runner_title_pictures
same_picture title

# Passes are counted by the main thread's sleeps (one or more each), frames
# sent by the window's damage reports.
"$DAMAGE_COUNT" "$WID" 2 >damage.txt &
counter=$!
STARTED+=("$counter")
cpu=$(cpu_ns "$GAME_PID")
passes=$(sleeps_over "$GAME_PID" 2)
cpu=$(($(cpu_ns "$GAME_PID") - cpu))
wait "$counter"
sent=$(cat damage.txt)
echo "standing title over 2 s: $passes passes, $sent frames sent, game CPU $((cpu / 2000000)) ms/s"
[ "$passes" -gt 60 ] || fail "the game is not making passes ($passes in 2 s)"
[ "$((sent * 10))" -lt "$passes" ] || fail "the standing title was sent $sent times in $passes passes"

# Covered: the window's picture is gone; uncovered, it is drawn again.
"$COVER" "$WID" 1500 &
cover=$!
STARTED+=("$cover")
covered() {
  import -silent -window "$WID" window-covered.png
  [ "$(compare -metric AE window-covered.png title.png null: 2>&1 || true)" != 0 ]
}
wait_until 1 "the covering window to cover the game" covered
wait "$cover"
same_picture title

press Down
same_picture down
press Escape
expect_exit "$GAME_PID" 5 0 "Escape"
echo "ok: the standing title is not sent again, and is shown again once uncovered"
