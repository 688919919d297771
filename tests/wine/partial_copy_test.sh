# A copy of the Windows game that stopped half way: the img folder beside
# quintarel.exe and no fonts folder, and the reverse. Either way the
# player is told before the window opens, in one box and a line on stderr,
# as for any missing folder: which folder, where it was looked for and what
# to do; then the game runs and ends with Escape.
source "$(dirname "$0")/../harness/wine.sh"
need_windows_game
start_wine_session

for missing in fonts img; do
  folder="$WORK/half-$missing/Quintarel"
  game_folder "$folder"
  rm -rf "${folder:?}/$missing"
  MISSING_BOX=1 launch_windows_game "half-$missing" "$folder"
  line=$(grep -m1 '^kit: the folder' "$WORK/half-$missing.err" | tr -d '\r')
  case $line in
    "kit: the folder $missing is missing from "*"half-$missing"*": the game runs with its texts alone; extract the whole zip, then start quintarel.exe from the folder Quintarel") ;;
    *) fail "without $missing, the line does not say that it alone is missing, where and what to do: $line" ;;
  esac
  [ "$(grep -c 'missing from' "$WORK/half-$missing.err")" = 1 ] || fail "without $missing, the missing folders are said more than once"
  give_keys
  press Escape
  expect_exit "$GAME_PID" 10 0 "Escape"
  echo "ok: without $missing alone: $line"
done
