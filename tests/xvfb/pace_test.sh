# On the window's surface the game plays at 60 passes a second whatever
# rate SDL reports: none (Xvfb's), 144 Hz or 50 Hz; the X server takes each
# frame as it comes and the display the newest at each refresh, so every
# frame is sent, and the title, standing still, is sent once.
source "$(dirname "$0")/../harness/x11.sh"
: "${QUINTAREL_SOURCE_DIR:?}"
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
start_xvfb

for rate in none 144 50; do
  settings=()
  [ "$rate" = none ] || settings=(SHIM_REFRESH_RATE="$rate")
  start_shimmed_game "game-$rate" "${settings[@]}"
  WID=$(wait_for_window "$GAME_PID")
  wait_for_focus "$WID"
  wait_until_running "$GAME_PID"
  grep -q '^renderer' "$WORK/game-$rate.shim" && fail "the game took a renderer, not the window's surface"
  [ "$rate" != none ] || grep -q '^sdl-rate 0$' "$WORK/game-$rate.shim" || fail "SDL reports a rate under Xvfb"
  expect_pace "$(shim_record "game-$rate" 1)" 0 "a display of $rate Hz, on the title"
  press Return
  wait_until 5 "play to begin" sends_frames "game-$rate"
  expect_pace "$(shim_record "game-$rate" 2)" 60 "a display of $rate Hz, in play"
  press Escape
  expect_exit "$GAME_PID" 5 0 "Escape"
done
echo "ok: on the window's surface, 60 passes a second whatever the display's rate"
