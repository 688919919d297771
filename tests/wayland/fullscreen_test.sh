# Full screen and a maximised window under Wayland, where the compositor
# offers the viewporter (weston does): the compositor scales the frame, and
# the game's buffers stay at the frame's own 800 x 600 however large the
# window; the picture is the runner's scaled, with black bars, and pixel
# for pixel again back in the window.
source "$(dirname "$0")/../harness/wayland.sh"
: "${QUINTAREL_HEADLESS:?}" "${QUINTAREL_SOURCE_DIR:?}"
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
runner_full_screen_pictures
full_screen_and_maximised 800x600
