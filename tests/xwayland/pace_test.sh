# Under Xwayland, with SDL reporting 144 Hz, the game plays at 60 passes a
# second and sends each frame once.
source "$(dirname "$0")/../harness/wayland.sh"
: "${QUINTAREL_SOURCE_DIR:?}"
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
start_xwayland
start_playing_xwayland_game game SHIM_REFRESH_RATE=144
press Return
wait_until 5 "play to begin" sends_frames game
expect_pace "$(shim_record game 2)" 60 "a display of 144 Hz under Xwayland, in play"
press Escape
expect_exit "$GAME_PID" 5 0 "Escape"
echo "ok: under Xwayland, 60 passes a second on a display of 144 Hz"
