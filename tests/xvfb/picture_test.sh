# The real window shows, pixel for pixel, what the headless runner draws for
# the same keys: the title, the title with the cursor moved, the how-to page.
source "$XVFB_HELPERS"
: "${QUINTAREL_HEADLESS:?}" "${QUINTAREL_SOURCE_DIR:?}"
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
start_xvfb
start_focused_game

# The runner's pictures of the same screens.
"$QUINTAREL_HEADLESS" --shot 1:title.png --shot 2:down.png --shot 3:howto.png - >/dev/null 2>runner.err <<'KEYS' ||
1
1 DOWN
1 RETURN
KEYS
  fail "the runner failed: $(cat runner.err)"

# same_picture NAME: the window's picture now equals the runner's NAME.png.
same_picture() {
  local i differing
  for ((i = 0; i < 20; i++)); do
    import -silent -window "$WID" "window-$1.png"
    differing=$(compare -metric AE "window-$1.png" "$1.png" null: 2>&1 || true)
    [ "$differing" = 0 ] && return 0
    sleep 0.1
  done
  fail "the window's $1 differs from the runner's in $differing pixels"
}

same_picture title
press Down
same_picture down
press Return
same_picture howto
echo "ok: title, moved cursor and how-to page match the runner's pictures"
