# Under Wayland the window shows its first picture at once, and then, pixel
# for pixel, what the headless runner draws for the same keys: the title,
# the title with the cursor moved, the how-to page. The OpenGL that SDL
# loads for every Wayland window is let go once the window is made: frames
# the processor draws need none.
source "$(dirname "$0")/../harness/wayland.sh"
start_wayland_game_on_title
echo "ok: the title shows at once"

wait_until_running "$GAME_PID"
gl=$(grep -oE '[^/ ]*(libEGL|libGL|_dri)[^/ ]*\.so[^ ]*' "/proc/$GAME_PID/maps" | sort -u | tr '\n' ' ' || true)
[ -z "$gl" ] || fail "OpenGL is loaded: $gl"
echo "ok: no OpenGL left loaded"

down_and_howto same_area_picture
echo "ok: moved cursor and how-to page match the runner's pictures"
press Escape
expect_exit "$GAME_PID" 5 0 "Escape"
