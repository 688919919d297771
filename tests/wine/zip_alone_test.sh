# quintarel.exe started alone, as Explorer starts it from inside a zip that
# was not extracted (it copies the exe by itself to a temporary folder):
# before its window opens, one message box says that the folders img and
# fonts are missing there and what to do, and the game's line on stderr
# says the same; once the box is closed, the game runs as before (with
# nothing to draw its texts with, on black) and ends with Escape.
source "$(dirname "$0")/../harness/wine.sh"
need_windows_game
start_wine_session

alone="$WORK/Temp/Temp1_quintarel-windows-x64.zip/Quintarel"
mkdir -p "$alone"
cp "$GAME_DIR/quintarel.exe" "$alone/"
launch_windows_game game "$alone"
box=$WID
line=$(grep -m1 '^kit: the folders img and fonts are missing from ' "$WORK/game.err" | tr -d '\r') ||
  fail "no line on stderr says that img and fonts are missing: $(head -n3 "$WORK/game.err")"
case $line in
  *"Temp1_quintarel-windows-x64.zip"*"extract the whole zip, then start quintarel.exe from the folder Quintarel") ;;
  *) fail "the line does not say where it looked and what to do: $line" ;;
esac
echo "ok: the line on stderr: $line"
sleep 1   # the box stands, and the game waits for it: watched
is_running "$GAME_PID" || fail "the game went on before its box was closed"
[ "$(game_windows | wc -l)" = 1 ] || fail "more than the one box shows"
WID=$(past_missing_box "$box")
sleep 2   # long enough for a second box, if there were one
[ "$(game_windows)" = "$WID" ] || fail "another box followed the first"
[ "$(grep -c 'missing from' "$WORK/game.err")" = 1 ] || fail "the missing folders are said more than once"
give_keys
press Escape
expect_exit "$GAME_PID" 10 0 "Escape"
echo "ok: one box, then the game's window, which ends with Escape"
