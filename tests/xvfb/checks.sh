# The checks of a game's window that the X11 tests and the Windows game's
# tests under Wine share, sourced by their helpers: keys as a person presses
# them, the runner's pictures of the title, and window WID's picture and
# size against them, also scaled with bars. A failure calls the helpers' own `fail`.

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

# wait_for_size SIZE: until window WID's drawing area is that size, within 5 s.
wait_for_size() {
  local i
  for ((i = 0; i < 50; i++)); do
    [ "$(window_size)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the window is $(window_size), not $1"
}

# placement SIZE: where the game puts its frame in a drawing area of SIZE:
# the largest 4:3 rectangle that fits, rounded, centred, as PW PH PX PY.
placement() {
  local w=${1%x*} h=${1#*x}
  if ((w * 600 <= h * 800)); then
    PW=$w PH=$(((2 * w * 600 + 800) / 1600))
  else
    PH=$h PW=$(((2 * h * 800 + 600) / 1200))
  fi
  PX=$(((w - PW) / 2)) PY=$(((h - PH) / 2))
}

# bars_black PICTURE SIZE: the bars around the frame are black to the last pixel.
bars_black() {
  local w=${2%x*} h=${2#*x} bar brightest
  placement "$2"
  for bar in "${PX}x${h}+0+0" "$((w - PX - PW))x${h}+$((PX + PW))+0" "${w}x${PY}+0+0" "${w}x$((h - PY - PH))+0+$((PY + PH))"; do
    case $bar in 0x* | *x0+*) continue ;; esac
    brightest=$(convert "$1" -crop "$bar" +repage -format '%[max]' info:)
    [ "$brightest" = 0 ] || return 1
  done
}

# scaled_picture NAME SIZE [CAPTURE MASK]: the drawing area, of SIZE, shows
# the runner's NAME.png as the game scales it: compared with ImageMagick's
# bilinear interpolation of it into the same place (within a small tolerance
# for the two filters' rounding), the bars black; within 2 s. CAPTURE FILE
# puts the drawing area as shown in FILE (window WID's picture unless
# given); MASK, an ImageMagick drawing, is painted black on both pictures.
scaled_picture() {
  local i error="" expected="expected-$1-$2.png" shown="window-$1-$2.png" capture=${3:-capture_window}
  local mask=()
  [ -z "${4:-}" ] || mask=(-fill black -draw "$4")
  placement "$2"
  convert "$1.png" -interpolate Bilinear -interpolative-resize "${PW}x${PH}!" \
    -background black -extent "$2-$PX-$PY" "${mask[@]}" "$expected"
  for ((i = 0; i < 20; i++)); do
    "$capture" "$shown"
    [ ${#mask[@]} = 0 ] || convert "$shown" "${mask[@]}" "$shown"
    error=$(compare -metric RMSE "$shown" "$expected" null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true)
    awk -v e="$error" 'BEGIN { exit !(e < 0.01) }' && bars_black "$shown" "$2" && return 0
    sleep 0.1
  done
  bars_black "$shown" "$2" || fail "the bars around the frame at $2 are not black"
  fail "the drawing area of $2 does not show $1 scaled (RMSE $error, expected under 0.01)"
}
capture_window() { import -silent -window "$WID" "$1"; }
