# The real window shows, pixel for pixel, what the headless runner draws for
# the same keys: the title, the title with the cursor moved, the how-to page.
source "$(dirname "$0")/../harness/x11.sh"
start_game_on_title
down_and_howto
echo "ok: title, moved cursor and how-to page match the runner's pictures"
