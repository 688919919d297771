# Full screen and a maximised window under Wayland with a compositor that
# lacks the viewporter (hidden from the game by a preloaded library): the
# game scales each frame itself, into buffers of the window's size, to the
# same picture, black bars around it.
source "$(dirname "$0")/../harness/wayland.sh"
: "${QUINTAREL_HEADLESS:?}" "${QUINTAREL_SOURCE_DIR:?}" "${NO_VIEWPORTER:?}"
[ -f "$NO_VIEWPORTER" ] || fail "no $NO_VIEWPORTER"
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
runner_full_screen_pictures
GAME_PRELOAD=$NO_VIEWPORTER full_screen_and_maximised output
