# Through the accelerated renderer with its vsync the game plays at 60
# passes a second: on a display that reports no rate (Xvfb's), on one that
# reports 144 Hz (every frame sent, each at the next refresh), and on one of
# 50 Hz (every pass still runs; only the 50 frames it can show are sent, and
# a frame left out is made up by the next, so that the standing title is
# still shown as drawn, then not sent again).
source "$(dirname "$0")/../harness/x11.sh"
through_renderer
with_title_pictures
start_xvfb

for case in "none:60" "144:60" "50:50"; do
  rate=${case%:*} frames=${case#*:}
  if [ "$rate" = none ]; then GAME_SHIM_SETTINGS=(); else GAME_SHIM_SETTINGS=(SHIM_REFRESH_RATE="$rate"); fi
  start_focused_game "game-$rate"
  expect_renderer "game-$rate"
  same_picture title
  expect_pace "$(shim_record "game-$rate" 1)" 0 "a display of $rate Hz, on the title"
  press Down
  same_picture down
  press Up
  press Return                    # play: every frame differs
  wait_until 5 "play to begin" sends_frames "game-$rate"
  expect_pace "$(shim_record "game-$rate" 3)" "$frames" "a display of $rate Hz, in play"
  press Escape
  expect_exit "$GAME_PID" 5 0 "Escape"
done
echo "ok: through the renderer, 60 passes a second whatever the display's rate"
