# Started from a folder without img, the game says so once, in one line on
# stderr that names the folder it looked in and what to do, before its
# window opens; then it runs with its texts alone, as before.
source "$(dirname "$0")/../harness/x11.sh"
start_xvfb
start_focused_game

lines=$(grep -c 'kit: the folder img is missing' game.err || true)
[ "$lines" = 1 ] || fail "$lines lines say that img is missing, not one"
line=$(grep 'kit: the folder img is missing' game.err)
[ "$line" = "kit: the folder img is missing from $WORK: the game runs with its texts alone; start the game from the folder that holds img" ] ||
  fail "the line reads: $line"
[ "$(head -n1 game.err)" = "$line" ] || fail "the line is not the first: $(head -n1 game.err)"
press Escape
expect_exit "$GAME_PID" 5 0 "Escape"
echo "ok: $line"
