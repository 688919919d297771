# A display whose rate changes while the game plays (its window moved to
# another screen, the mode changed): through the renderer with its vsync,
# the game at 144 Hz sends a frame each pass; once the display says 50 Hz
# it sends only the 50 it can show, and every frame again once it is back
# at 144. The passes stay at 60 a second throughout.
source "$(dirname "$0")/../harness/x11.sh"
through_renderer
with_title_pictures
start_xvfb

echo 144 >"$WORK/rate"
GAME_SHIM_SETTINGS=(SHIM_REFRESH_RATE_FILE="$WORK/rate")
start_focused_game
expect_renderer
same_picture title
press Return                    # play: every frame differs
wait_until 5 "play to begin" sends_frames game
expect_pace "$(shim_record game 3)" 60 "a display of 144 Hz, in play"
for case in 50:50 144:60; do
  rate=${case%:*} frames=${case#*:}
  from=$(($(stat -c %s "$WORK/game.shim") + 1))
  echo "$rate" >"$WORK/rate.new" && mv "$WORK/rate.new" "$WORK/rate"   # never read half written
  # The game asks for the rate again at least once a second.
  wait_until 5 "the game to be told the display's rate of $rate Hz" rate_told game "$rate" "$from"
  expect_pace "$(shim_record game 3)" "$frames" "the display gone to $rate Hz, in play"
done
press Escape
expect_exit "$GAME_PID" 5 0 "Escape"
echo "ok: a display's new rate is followed while the game plays"
