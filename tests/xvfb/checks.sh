# The checks of a game's window that the X11 tests and the Windows game's
# tests under Wine share, sourced by their helpers: keys as a person presses
# them, the runner's pictures of the title, and window WID's picture and
# size against them. A failure calls the helpers' own `fail`.

# press KEY: a key held for 100 ms, longer than a frame, as a person would.
press() { xdotool key --delay 200 "$1"; }

# runner_title_pictures: the headless runner's pictures of the title
# (title.png), the title with the cursor moved down (down.png) and the how-to
# page (howto.png), in the test's folder, which holds the pictures in img.
runner_title_pictures() {
  : "${QUINTAREL_HEADLESS:?}"
  "$QUINTAREL_HEADLESS" --shot 1:title.png --shot 2:down.png --shot 3:howto.png - >/dev/null 2>runner.err <<'KEYS' ||
1
1 DOWN
1 RETURN
KEYS
    fail "the runner failed: $(cat runner.err)"
}

# same_picture NAME [EXPECTED]: the picture of window WID equals EXPECTED
# (the runner's NAME.png unless given), within 2 s.
same_picture() {
  local i differing expected=${2:-$1.png}
  for ((i = 0; i < 20; i++)); do
    import -silent -window "$WID" "window-$1.png"
    differing=$(compare -metric AE "window-$1.png" "$expected" null: 2>&1 || true)
    [ "$differing" = 0 ] && return 0
    sleep 0.1
  done
  fail "the window's $1 differs from $expected in $differing pixels"
}

# window_size: the size of window WID's drawing area, as WIDTHxHEIGHT.
window_size() { xwininfo -id "$WID" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
