# Escape ends the game with status 0: held as a person holds a key, and
# tapped so briefly that it goes down and up between two passes.
source "$(dirname "$0")/../harness/x11.sh"
start_xvfb
for how in pressed tapped; do
  start_focused_game "game-$how"
  case $how in
    pressed) press Escape ;;
    tapped) xdotool key --delay 0 Escape ;;
  esac
  expect_exit "$GAME_PID" 5 0 "Escape $how"
  echo "ok: Escape $how ends it with 0"
done
