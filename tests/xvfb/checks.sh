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

# runner_game_over: the runner's whole game with the ship left where it is
# until its hit points are gone: the pass of its game over in OVER, and its
# picture in game-over.png (with a score of 0, the same in every run).
runner_game_over() {
  "$QUINTAREL_HEADLESS" --states states.jsonl - >/dev/null 2>runner.err <<'KEYS' ||
1 RETURN
6000
KEYS
  fail "the runner failed: $(cat runner.err)"
  OVER=$(grep -m1 '"scene":"GameOver"' states.jsonl | sed 's/{"pass":\([0-9]*\).*/\1/')
  [ -n "$OVER" ] || fail "no game over in the runner's game"
  "$QUINTAREL_HEADLESS" --shot "$OVER:game-over.png" - >/dev/null 2>runner.err <<KEYS ||
1 RETURN
$OVER
KEYS
  fail "the runner failed: $(cat runner.err)"
}

# play_and_pause: in a game on its title, play starts and moves, the pause
# menu stands still, and play goes on after it. The helpers' own `snap NAME`
# takes the window's picture as $WORK/NAME.png, and `differing A B` counts
# the pixels in which two of them differ.
play_and_pause() {
  press Return
  sleep 0.5
  snap playing-1
  sleep 0.2
  snap playing-2
  [ "$(differing playing-1 playing-2)" != 0 ] || fail "the picture does not change in play"
  echo "ok: playing"

  press x
  sleep 0.3
  snap paused-1
  sleep 0.5
  snap paused-2
  [ "$(differing paused-1 paused-2)" = 0 ] || fail "the picture changes in the pause menu"
  [ "$(differing playing-2 paused-2)" != 0 ] || fail "no pause menu"
  press Return                              # "ゲーム再開", the row it opens on
  sleep 0.3
  snap resumed
  [ "$(differing paused-2 resumed)" != 0 ] || fail "play does not go on after the pause menu"
  echo "ok: the pause menu, and back to play"
}

# full_screen_and_back SIZE: from the title at 800 x 600, F11 and Alt+Return
# switch to full screen (SIZE) and back, showing the frame scaled there and
# exact again here, with the game's keys working and neither F11 nor that
# Return reaching the game. It ends back at 800 x 600 on the title's second
# row (down.png).
full_screen_and_back() {
  press F11
  wait_for_size "$1"
  scaled_picture title "$1"
  press Down                      # the game's keys still work in full screen
  scaled_picture down "$1"
  xdotool key --delay 200 alt+Return
  wait_for_size 800x600
  same_picture down
  xdotool keydown alt keydown Return   # held for many frames: never the game's
  sleep 0.3
  xdotool keyup Return keyup alt
  wait_for_size "$1"
  scaled_picture down "$1"
  press F11
  wait_for_size 800x600
  same_picture down
}
