# A whole game of the Windows game under Wine, driven by X key events: the
# title, play, the pause menu and back, a game over (the ship left where it
# is until its hit points are gone), and Escape at the end. The game-over
# screen with a score of 0 is the same in every run: the window's is the
# Linux runner's, pixel for pixel.
source "$WINE_HELPERS"
source "$WINE_GAME_HELPERS"
start_wine_session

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

snap() { import -silent -window "$WID" "$WORK/$1.png"; }
differing() { compare -metric AE "$WORK/$1.png" "$WORK/$2.png" null: 2>&1 || true; }

start_windows_game game
press Return
sleep 0.5
snap playing-1
sleep 0.2
snap playing-2
[ "$(differing playing-1 playing-2)" != 0 ] || fail "the picture does not change in play"
echo "ok: playing"

press x
sleep 0.3
snap paused-1
sleep 0.5
snap paused-2
[ "$(differing paused-1 paused-2)" = 0 ] || fail "the picture changes in the pause menu"
[ "$(differing playing-2 paused-2)" != 0 ] || fail "no pause menu"
press Return                              # "ゲーム再開", the row it opens on
sleep 0.3
snap resumed
[ "$(differing paused-2 resumed)" != 0 ] || fail "play does not go on after the pause menu"
echo "ok: the pause menu, and back to play"

# The runner's game over comes after $over passes; the window's at 60 a
# second, looked for only towards the end.
sleep $((over / 60 - 10))
wait_until_showing "$WORK/game-over.png" $((over / 60 + 30))
echo "ok: the game over shows, as the runner's"
press Escape
expect_exit "$GAME_PID" 10 0 "Escape on the game-over screen"
echo "ok: Escape ends it with 0"
