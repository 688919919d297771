# The Windows game's window under Wine: captioned "Quintarel", its drawing
# area 800 x 600, showing, pixel for pixel, what the Linux runner draws for
# the same keys: the title, the title with the cursor moved, the how-to page.
source "$WINE_HELPERS"
source "$WINE_GAME_HELPERS"
start_wine_session
start_windows_game game

caption=$(xdotool getwindowname "$WID")
[ "$caption" = Quintarel ] || fail "caption is '$caption'"
[ "$(window_size)" = 800x600 ] || fail "drawing area is $(window_size)"
echo "ok: caption $caption, drawing area 800x600"

same_picture title
press Down
same_picture down
press Return
same_picture howto
echo "ok: title, moved cursor and how-to page match the Linux runner's pictures"
press Escape
expect_exit "$GAME_PID" 10 0 "Escape"
