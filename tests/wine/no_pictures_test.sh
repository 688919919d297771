# The Windows game whose img folder holds its pictures' names but none of
# their pictures (each file replaced by a few bytes of text): the folder
# wins over the copies the program carries, file by file, whatever its
# files hold, so that the game shows the title's texts alone on black, as
# the Linux runner draws them with no pictures, names each picture it
# cannot read on stderr, shows no box, and ends with 0.
source "$(dirname "$0")/../harness/wine.sh"
need_windows_game
start_wine_session
# Every file of the folder, the copies at density 2 in img/2x included.
find "$GAME_DIR/img" -type f -exec sh -c 'for picture; do echo "not a picture" >"$picture"; done' sh {} +

mkdir "$WORK/bare"
(cd "$WORK/bare" && "$QUINTAREL_HEADLESS" --shot 1:"$WORK/bare-title.png" - >/dev/null 2>/dev/null <<<1) ||
  fail "the runner failed with no pictures"
TITLE_PICTURE=bare-title.png start_windows_game game
[ "$(game_windows)" = "$WID" ] || fail "another window than the game's shows"
grep -q 'kit: cannot load image "img/.*": not a PNG or JPEG file' "$WORK/game.err" ||
  fail "no line names a picture that cannot be read: $(head -n3 "$WORK/game.err")"
! grep -q 'missing' "$WORK/game.err" || fail "a folder is said to be missing: $(grep -m1 missing "$WORK/game.err")"
press Escape
expect_exit "$GAME_PID" 10 0 "Escape"
echo "ok: with no pictures in its folder, the texts alone on black, as the runner's"
