# Under Xwayland the close button of the window's frame ends the game with 0.
source "$(dirname "$0")/../harness/wayland.sh"
: "${QUINTAREL_SOURCE_DIR:?}"
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
start_xwayland
start_playing_xwayland_game
click_close_button
expect_exit "$GAME_PID" 5 0 "the close button"
echo "ok: under Xwayland the close button ends it with 0"
