# A whole game under Wayland: the title, play, the pause menu and back, a
# game over (the ship left where it is, until its hit points are gone), and
# Escape at the end. The game-over screen with a score of 0 is the same in
# every run, so the window's is checked against the runner's.
source "$WAYLAND_HELPERS"
: "${QUINTAREL_HEADLESS:?}" "${QUINTAREL_SOURCE_DIR:?}"
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
"$QUINTAREL_HEADLESS" --states states.jsonl - >/dev/null 2>runner.err <<'KEYS' ||
1 RETURN
6000
KEYS
  fail "the runner failed: $(cat runner.err)"
over=$(grep -m1 '"scene":"GameOver"' states.jsonl | sed 's/{"pass":\([0-9]*\).*/\1/')
[ -n "$over" ] || fail "no game over in the runner's game"
"$QUINTAREL_HEADLESS" --shot "$over:game-over.png" - >/dev/null 2>runner.err <<KEYS ||
1 RETURN
$over
KEYS
  fail "the runner failed: $(cat runner.err)"

start_weston
start_playing_game
press Return
sleep 0.5
snap playing-1
sleep 0.2
snap playing-2
[ "$(differing playing-1 playing-2)" != 0 ] || fail "the picture does not change in play"
echo "ok: playing"

press x
poll 3 "the pause menu to stand" settled paused-1
sleep 0.5                                 # a while in the pause menu, where nothing moves
snap paused-2
[ "$(differing paused-1 paused-2)" = 0 ] || fail "the picture changes in the pause menu"
[ "$(differing playing-2 paused-2)" != 0 ] || fail "no pause menu"
press Return                              # "ゲーム再開", the row it opens on
poll 2 "play to go on after the pause menu" shows_other_than resumed paused-2
echo "ok: the pause menu, and back to play"

# The runner's game over comes after $over passes; the window's at 60 a
# second, looked for only towards the end.
sleep $((over / 60 - 10))
same_area_picture game-over "$WORK/game-over.png" $((over / 60 + 30))
echo "ok: the game over shows, as the runner's"
press Escape
expect_exit "$GAME_PID" 5 0 "Escape on the game-over screen"
echo "ok: Escape ends it with 0"
