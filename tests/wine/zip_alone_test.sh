# quintarel.exe started alone, as Explorer starts it from inside a zip that
# was not extracted (it copies the exe by itself to a temporary folder): the
# program carries its pictures and its font inside itself, so that it shows
# no box and says nothing is missing, and its window shows, pixel for pixel,
# the title as the Linux runner draws it; the cursor moves and the how-to
# page opens as the runner's, and Escape ends it with 0.
source "$(dirname "$0")/../harness/wine.sh"
need_windows_game
start_wine_session

alone="$WORK/Temp/Temp1_quintarel-windows-x64.zip/Quintarel"
mkdir -p "$alone"
cp "$GAME_DIR/quintarel.exe" "$alone/"
start_windows_game game "$alone"
[ "$(game_windows)" = "$WID" ] || fail "another window than the game's shows: $(game_windows | wc -l) windows"
! grep -q 'missing' "$WORK/game.err" || fail "something is said to be missing: $(grep -m1 missing "$WORK/game.err")"
! grep -q '^kit: cannot' "$WORK/game.err" || fail "the game could not read a file: $(grep -m1 '^kit: cannot' "$WORK/game.err")"
echo "ok: alone, no box, and the runner's title"
down_and_howto
press Escape
expect_exit "$GAME_PID" 10 0 "Escape"
echo "ok: alone, it plays as the runner's and ends with Escape"
