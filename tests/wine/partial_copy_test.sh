# A copy of the Windows game that stopped half way: whatever its folders
# img and fonts lack, all of a folder or some of its files, the program
# takes from the copies it carries inside itself, so that each such copy
# plays as the whole game does: no box, nothing said missing, the title,
# the cursor moved and the how-to page as the Linux runner draws them, and
# Escape ends it with 0.
source "$(dirname "$0")/../harness/wine.sh"
need_windows_game
start_wine_session

# name: what the copy lacks, removed from a whole copy of the game's folder
cases=(
  "no-fonts:fonts"
  "no-img:img"
  "half-of-each:img/[a-m]* fonts/*bold*"
)
for entry in "${cases[@]}"; do
  name=${entry%%:*}
  folder="$WORK/$name/Quintarel"
  game_folder "$folder"
  (cd "$folder" && eval "rm -rf ${entry#*:}")
  [ -d "$folder/img" ] || [ -d "$folder/fonts" ] || fail "$name: both folders went"
  start_windows_game "$name" "$folder"
  ! grep -q 'missing' "$WORK/$name.err" || fail "$name: something is said to be missing: $(grep -m1 missing "$WORK/$name.err")"
  ! grep -q '^kit: cannot' "$WORK/$name.err" || fail "$name: a file could not be read: $(grep -m1 '^kit: cannot' "$WORK/$name.err")"
  down_and_howto
  press Escape
  expect_exit "$GAME_PID" 10 0 "Escape"
  echo "ok: $name ($(cd "$folder" && find img fonts -type f 2>/dev/null | wc -l) files left): plays as the whole game"
done
