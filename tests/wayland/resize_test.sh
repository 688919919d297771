# A window resized by hand under Wayland (its corner dragged smaller): the
# compositor scales the frame, the game's buffers stay at 800 x 600, and
# the picture is the runner's scaled with black bars above and below; the
# keys still work.
source "$(dirname "$0")/../harness/wayland.sh"
start_wayland_game_on_title
wait_until_running "$GAME_PID"

# The bottom right corner of the window's border, libdecor's, dragged in;
# again should a busy machine lose the drag (libdecor takes the press only
# once it has seen the pointer come in).
for ((try = 0; try < 3; try++)); do
  xdotool mousemove $((GX + 800 + SHADOW / 2)) $((GY + 600 + SHADOW / 2)) sleep 0.5 mousedown 1 sleep 0.3 \
    mousemove_relative -- -100 -30 sleep 0.3 mousemove_relative -- -100 -30 sleep 0.5 mouseup 1
  park_pointer
  resized_area "$GAME_PID" && break
done
((try < 3)) || fail "the window was not resized by dragging its corner"
echo "resized to $AREA_SIZE"
placement "$AREA_SIZE"
((PY > 0)) || fail "the window, $AREA_SIZE, is not narrower than 4:3"
scaled_area_picture title "$AREA_SIZE" "$GX" "$GY"
press Down
scaled_area_picture down "$AREA_SIZE" "$GX" "$GY"
expect_frame_buffers "$GAME_PID" 800x600 "resized"
echo "ok: resized to $AREA_SIZE, the compositor shows the frame scaled, bars black"

press Escape
expect_exit "$GAME_PID" 5 0 "Escape after a resize"
[ ! -s game.err ] || fail "the game wrote on stderr: $(cat game.err)"
