# The folders beside quintarel.exe win over the copies it carries inside
# itself: a game folder whose title picture was changed (the game-over
# picture in its place, a PNG under the JPEG's name) shows the changed
# title, as the Linux runner draws it from the same folder, and not the
# title the program carries.
source "$(dirname "$0")/../harness/wine.sh"
need_windows_game
start_wine_session

(cd "$WORK" && runner_title_pictures)   # the title the program carries
for img in "$GAME_DIR/img" "$WORK/img"; do cp "$img/gameover.png" "$img/image_title_new.jpg"; done
(cd "$WORK" && "$QUINTAREL_HEADLESS" --shot 1:changed-title.png - >/dev/null 2>runner.err <<<1) ||
  fail "the runner failed: $(cat "$WORK/runner.err")"
! cmp -s "$WORK/changed-title.png" "$WORK/title.png" || fail "the changed picture does not change the runner's title"
TITLE_PICTURE=changed-title.png start_windows_game game
! grep -q '^kit: cannot' "$WORK/game.err" || fail "a file could not be read: $(grep -m1 '^kit: cannot' "$WORK/game.err")"
press Escape
expect_exit "$GAME_PID" 10 0 "Escape"
echo "ok: the changed picture in the folder shows, not the carried one"
