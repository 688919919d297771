# Under Wayland, while another window has the keyboard the game stands
# still, its picture unchanged, and it goes on from the same state when the
# keyboard comes back. (weston's shell offers no minimising; a minimised
# window loses the keyboard in the same way.)
source "$(dirname "$0")/../harness/wayland.sh"
: "${QUINTAREL_SOURCE_DIR:?}"
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
start_weston
start_playing_game

press Return
xdotool keydown Right
sleep 1
xdotool keyup Right
wait_until 5 "the picture to change in play" moves playing

for round in 1 2; do
  take_focus
  expect_still "$GAME_PID" "another window has the keyboard ($round)"
  snap away-1
  sleep 1
  snap away-2
  changed=$(differing away-1 away-2)
  [ "$changed" = 0 ] || fail "the picture changed in $changed pixels while the keyboard was away"
  give_focus_back
  wait_until_running "$GAME_PID"
  wait_until 2 "play to go on when the keyboard comes back" shows_other_than back away-2
  echo "ok: round $round: stood still, and went on when the keyboard came back"
done

press Escape
expect_exit "$GAME_PID" 5 0 "Escape after the keyboard came back"
