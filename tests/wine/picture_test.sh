# The Windows game's window under Wine: captioned "Quintarel", its drawing
# area 800 x 600, showing, pixel for pixel, what the Linux runner draws for
# the same keys: the title, the title with the cursor moved, the how-to page.
source "$(dirname "$0")/../harness/wine.sh"
need_windows_game
start_wine_session
start_windows_game game

caption=$(xdotool getwindowname "$WID")
[ "$caption" = Quintarel ] || fail "caption is '$caption'"
[ "$(window_size)" = 800x600 ] || fail "drawing area is $(window_size)"
echo "ok: caption $caption, drawing area 800x600"

# The window's icon, as Wine hands it to X: the program's own, its 32 x 32
# picture pixel for pixel.
xprop -notype -id "$WID" 32c _NET_WM_ICON >icon.txt || fail "the window has no icon"
differing=$(python3 - icon.txt "$QUINTAREL_SOURCE_DIR/src/app/resources/quintarel.ico" <<'PY'
import subprocess, sys
values = [int(v, 0) for v in open(sys.argv[1]).read().split("=", 1)[1].replace("\n", "").split(",")]
while values and values[:2] != [32, 32]:
    values = values[2 + values[0] * values[1]:]
if not values:
    sys.exit("no 32 x 32 icon")
shown = values[2:2 + 32 * 32]
rgba = subprocess.run(["convert", sys.argv[2] + "[3]", "-depth", "8", "rgba:-"], check=True, capture_output=True).stdout
made = [rgba[4 * i + 3] << 24 | rgba[4 * i] << 16 | rgba[4 * i + 1] << 8 | rgba[4 * i + 2] for i in range(32 * 32)]
print(sum(a != b for a, b in zip(shown, made)))
PY
) || fail "the window's icon: $differing"
[ "$differing" = 0 ] || fail "the window's 32 x 32 icon differs from the program's in $differing pixels"
echo "ok: the window's icon is the program's own"

same_picture title
press Down
same_picture down
press Return
same_picture howto
echo "ok: title, moved cursor and how-to page match the Linux runner's pictures"
press Escape
expect_exit "$GAME_PID" 10 0 "Escape"
