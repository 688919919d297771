# A window resized from outside (a window manager may ignore that it is of
# fixed size) goes on showing the game, scaled to fit, and shows it pixel for
# pixel again once it is back to its own size; the keys still work.
source "$XVFB_HELPERS"
: "${QUINTAREL_HEADLESS:?}" "${QUINTAREL_SOURCE_DIR:?}"
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
start_xvfb
start_focused_game

"$QUINTAREL_HEADLESS" --shot 1:title.png --shot 2:down.png - >/dev/null 2>runner.err <<'KEYS' ||
1
1 DOWN
KEYS
  fail "the runner failed: $(cat runner.err)"

same_picture title
xdotool windowmove "$WID" 0 0 windowsize "$WID" 1000 750   # all of it on the screen
sleep 1
is_running "$GAME_PID" || fail "the game ended when its window was resized: $(cat game.err)"
# Scaled by 1.25: sampled back to 800 x 600 it is close to the frame.
import -silent -window "$WID" window-large.png
size=$(identify -format '%wx%h' window-large.png)
[ "$size" = 1000x750 ] || fail "the window is $size, not 1000x750"
convert window-large.png -sample 800x600! window-sampled.png
error=$(compare -metric RMSE window-sampled.png title.png null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true)
awk -v e="$error" 'BEGIN { exit !(e < 0.05) }' || fail "the resized window does not show the title (RMSE $error)"
press Down
sleep 0.5
xdotool windowsize "$WID" 800 600
same_picture down
press Escape
expect_exit "$GAME_PID" 5 0 "Escape after a resize"
[ ! -s game.err ] || fail "the game wrote on stderr: $(cat game.err)"
echo "ok: resized, the game goes on scaled, and is exact again at its own size"
