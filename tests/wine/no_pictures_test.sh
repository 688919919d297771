# The Windows game started with no img folder beside it says so first, in
# one message box (and a line on stderr), then shows the title's texts alone
# on black, as the Linux runner draws them with no pictures, names each
# missing picture on stderr, and ends with 0.
source "$(dirname "$0")/../harness/wine.sh"
need_windows_game
start_wine_session
rm -rf "$GAME_DIR/img"

mkdir "$WORK/bare"
(cd "$WORK/bare" && "$QUINTAREL_HEADLESS" --shot 1:"$WORK/bare-title.png" - >/dev/null 2>/dev/null <<<1) ||
  fail "the runner failed with no pictures"
MISSING_BOX=1 TITLE_PICTURE=bare-title.png start_windows_game game
grep -q 'kit: cannot load image "img/' "$WORK/game.err" || fail "no line names a missing picture"
press Escape
expect_exit "$GAME_PID" 10 0 "Escape"
echo "ok: with no pictures, the texts alone on black, as the runner's"
