# Full screen under Wayland: F11 fills weston's output (not 4:3) and the
# whole frame shows at the largest 4:3 size that fits, smoothly scaled,
# with black bars; F11 again, and the window is pixel for pixel once more.
source "$WAYLAND_HELPERS"
: "${QUINTAREL_HEADLESS:?}" "${QUINTAREL_SOURCE_DIR:?}"
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
"$QUINTAREL_HEADLESS" --shot 1:title.png --shot 2:down.png - >/dev/null 2>runner.err <<'KEYS' ||
1
1 DOWN
KEYS
  fail "the runner failed: $(cat runner.err)"

start_weston
start_wayland_game
find_game_area "$GAME_PID"
same_area_picture title
wait_until_running "$GAME_PID"

# full_screen_picture NAME: weston's whole output shows the runner's
# NAME.png scaled as the X11 tests expect, the bars black; weston's cursor,
# in its corner, is left out of both pictures.
full_screen_picture() {
  local i error="" size="${OUTPUT_WIDTH}x${OUTPUT_HEIGHT}"
  local expected="expected-$1.png" shown="full-$1.png"
  placement "$size"
  convert "$1.png" -interpolate Bilinear -interpolative-resize "${PW}x${PH}!" \
    -background black -extent "$size-$PX-$PY" -fill black -draw "$POINTER_CORNER" "$expected"
  for ((i = 0; i < 20; i++)); do
    screenshot "$WORK/screen.png"
    convert "$WORK/screen.png" -fill black -draw "$POINTER_CORNER" "$shown"
    error=$(compare -metric RMSE "$shown" "$expected" null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true)
    awk -v e="$error" 'BEGIN { exit !(e < 0.01) }' && bars_black "$shown" "$size" && return 0
    sleep 0.2
  done
  bars_black "$shown" "$size" || fail "the bars around the frame in full screen are not black"
  fail "full screen does not show $1 scaled (RMSE $error, expected under 0.01)"
}

press F11
full_screen_picture title
press Down           # the game's keys still work in full screen
full_screen_picture down
echo "ok: full screen shows the frame scaled, bars black"

press F11
park_pointer
find_game_area "$GAME_PID"
same_area_picture down
echo "ok: back in a window, pixel for pixel"
press Escape
expect_exit "$GAME_PID" 5 0 "Escape after full screen"
[ ! -s game.err ] || fail "the game wrote on stderr: $(cat game.err)"
