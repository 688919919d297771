# The real window shows, pixel for pixel, what the headless runner draws for
# the same keys: the title, the title with the cursor moved, the how-to page.
source "$XVFB_HELPERS"
: "${QUINTAREL_HEADLESS:?}" "${QUINTAREL_SOURCE_DIR:?}"
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
start_xvfb
start_focused_game

# The runner's pictures of the same screens.
runner_title_pictures

same_picture title
press Down
same_picture down
press Return
same_picture howto
echo "ok: title, moved cursor and how-to page match the runner's pictures"
