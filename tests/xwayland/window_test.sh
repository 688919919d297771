# Under Xwayland the game is an X11 client of a Wayland desktop: its window,
# framed by weston's window manager, shows pixel for pixel what the runner
# draws; the keys come through weston; Escape ends it with 0.
source "$(dirname "$0")/../harness/wayland.sh"
with_title_pictures
start_xwayland
start_playing_xwayland_game
echo "SDL reports $(sed -n 's/^sdl-rate //p' "$WORK/game.shim" | head -n1) Hz under Xwayland"

same_area_picture title
down_and_howto same_area_picture
press Escape
expect_exit "$GAME_PID" 5 0 "Escape"
echo "ok: under Xwayland the title, the moved cursor and the how-to page match the runner's, and Escape ends it with 0"
