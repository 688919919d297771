# The window: captioned "Quintarel", with a drawing area of 800 x 600.
source "$(dirname "$0")/../harness/x11.sh"
start_xvfb
start_focused_game

caption=$(xdotool getwindowname "$WID")
[ "$caption" = Quintarel ] || fail "caption is '$caption'"
size=$(xwininfo -id "$WID" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
[ "$size" = 800x600 ] || fail "drawing area is $size"
[ "$(game_windows | wc -l)" = 1 ] || fail "more than one window"
echo "ok: caption $caption, drawing area $size"
