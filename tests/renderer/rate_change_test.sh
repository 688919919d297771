# A display whose rate changes while the game plays (its window moved to
# another screen, the mode changed): through the renderer with its vsync,
# the game at 144 Hz sends a frame each pass; once the display says 50 Hz
# it sends only the 50 it can show, and every frame again once it is back
# at 144. The passes stay at 60 a second throughout.
source "$RENDERER_HELPERS"
: "${QUINTAREL_HEADLESS:?}" "${QUINTAREL_SOURCE_DIR:?}"
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
runner_title_pictures
start_xvfb

echo 144 >"$WORK/rate"
GAME_SHIM_SETTINGS=(SHIM_REFRESH_RATE_FILE="$WORK/rate")
start_focused_game
expect_renderer
same_picture title
press Return                    # play: every frame differs
sleep 0.5
expect_pace "$(shim_lines_over game 3)" 3 60 "a display of 144 Hz, in play"
for case in 50:50 144:60; do
  rate=${case%:*} frames=${case#*:}
  echo "$rate" >"$WORK/rate"
  sleep 1.5                     # the game asks for the rate again at least once a second
  expect_pace "$(shim_lines_over game 3)" 3 "$frames" "the display gone to $rate Hz, in play"
done
press Escape
expect_exit "$GAME_PID" 5 0 "Escape"
echo "ok: a display's new rate is followed while the game plays"
