# The checks of a game's window that the X11 tests and the Windows game's
# tests under Wine share, sourced by their helpers: a private Xvfb, waiting
# for a process to end, keys as a person presses them, the runner's pictures
# of the title, and window WID's picture and size against them, also scaled
# with bars. A failure calls the helpers' own `fail`; `snap` and `differing`
# are theirs too, and so are WORK, the test's folder, and STARTED, the pids
# ended when the test exits.

# press KEY: a key held for 100 ms, longer than a frame, as a person would.
press() { xdotool key --delay 200 "$1"; }

# poll SECONDS WHAT COMMAND...: runs COMMAND until it succeeds, a tenth of a
# second apart; after SECONDS, fails saying what it waited for, and what was
# seen last (COMMAND may say so in SEEN). The one way these tests wait.
poll() {
  local seconds=$1 what=$2 deadline
  shift 2
  SEEN=""
  deadline=$(($(date +%s%N) + seconds * 1000000000))
  until "$@"; do
    (($(date +%s%N) < deadline)) || fail "waited $seconds s for $what${SEEN:+ (last: $SEEN)}"
    sleep 0.1
  done
}

# start_xvfb [WIDTHxHEIGHT]: Xvfb on a free display of its choosing, with a
# screen of that size (1024x768 unless given), its pid in XVFB_PID; exports
# DISPLAY.
start_xvfb() {
  mkfifo "$WORK/displayfd"
  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "${1:-1024x768}x24" 3>"$WORK/displayfd" 2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  STARTED+=("$XVFB_PID")
  local number=""
  read -r -t 20 number <"$WORK/displayfd" || true
  [ -n "$number" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  export DISPLAY=":$number"
}

# is_running PID: true while the process lives (a zombie has ended).
is_running() {
  [ -r "/proc/$1/stat" ] || return 1
  [ "$(sed 's/.*) //' "/proc/$1/stat" | cut -d' ' -f1)" != Z ]
}

# wait_exit PID SECONDS: waits for the process to end and puts its exit
# status in EXIT_STATUS; fails when it is still running after SECONDS.
wait_exit() {
  poll "$2" "process $1 to end" has_ended "$1"
  EXIT_STATUS=0
  wait "$1" || EXIT_STATUS=$?
}
has_ended() { ! is_running "$1"; }

# expect_exit PID SECONDS STATUS WHAT: the process ends in time with STATUS.
expect_exit() {
  wait_exit "$1" "$2"
  [ "$EXIT_STATUS" = "$3" ] || fail "$4: exit status $EXIT_STATUS, expected $3"
}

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

# down_and_howto [CHECK]: from the title, Down moves the cursor and Return
# opens the how-to page: the runner's down.png, then howto.png, as the
# function CHECK NAME sees them (same_picture unless given).
down_and_howto() {
  local check=${1:-same_picture}
  press Down
  "$check" down
  press Return
  "$check" howto
}

# same_picture NAME [EXPECTED]: the picture of window WID equals EXPECTED
# (the runner's NAME.png unless given), within 5 s.
same_picture() { poll 5 "the window to show ${2:-$1.png}" shows_picture "$1" "${2:-$1.png}"; }
shows_picture() {
  import -silent -window "$WID" "window-$1.png"
  SEEN="$(compare -metric AE "window-$1.png" "$2" null: 2>&1 || true) pixels differ"
  [ "$SEEN" = "0 pixels differ" ]
}

# window_size: the size of window WID's drawing area, as WIDTHxHEIGHT.
window_size() { xwininfo -id "$WID" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }

# wait_for_size SIZE: until window WID's drawing area is that size, within 5 s.
wait_for_size() { poll 5 "the window to be $1" has_size "$1"; }
has_size() {
  SEEN="$(window_size)"
  [ "$SEEN" = "$1" ]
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
# for the two filters' rounding), the bars black; within 5 s. CAPTURE FILE
# puts the drawing area as shown in FILE (window WID's picture unless
# given); MASK, an ImageMagick drawing, is painted black on both pictures.
scaled_picture() {
  local expected="expected-$1-$2.png"
  SCALE_MASK=()
  [ -z "${4:-}" ] || SCALE_MASK=(-fill black -draw "$4")
  placement "$2"
  convert "$1.png" -interpolate Bilinear -interpolative-resize "${PW}x${PH}!" \
    -background black -extent "$2-$PX-$PY" "${SCALE_MASK[@]}" "$expected"
  poll 5 "the drawing area of $2 to show $1 scaled, with black bars" \
    shows_scaled "${3:-capture_window}" "window-$1-$2.png" "$expected" "$2"
}
shows_scaled() {
  local error
  "$1" "$2"
  [ ${#SCALE_MASK[@]} = 0 ] || convert "$2" "${SCALE_MASK[@]}" "$2"
  error=$(compare -metric RMSE "$2" "$3" null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true)
  SEEN="RMSE $error, expected under 0.01"
  bars_black "$2" "$4" || SEEN="bars not black; $SEEN"
  awk -v e="$error" 'BEGIN { exit !(e < 0.01) }' && bars_black "$2" "$4"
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
  poll 3 "the pause menu to stand" settled paused-1
  sleep 0.5                                 # a while in the pause menu, where nothing moves
  snap paused-2
  [ "$(differing paused-1 paused-2)" = 0 ] || fail "the picture changes in the pause menu"
  [ "$(differing playing-2 paused-2)" != 0 ] || fail "no pause menu"
  press Return                              # "ゲーム再開", the row it opens on
  poll 2 "play to go on after the pause menu" shows_other_than resumed paused-2
  echo "ok: the pause menu, and back to play"
}

# settled NAME: two snaps a fifth of a second apart are the same, the last
# in NAME.png: a screen that stands (for poll).
settled() {
  snap "$1-before"
  sleep 0.2
  snap "$1"
  SEEN="$(differing "$1-before" "$1") pixels changed in 0.2 s"
  [ "${SEEN%% *}" = 0 ]
}

# shows_other_than NAME OTHER: the drawing area, snapped now into NAME.png,
# differs from OTHER.png (for poll).
shows_other_than() {
  snap "$1"
  SEEN="$(differing "$1" "$2") pixels differ"
  [ "${SEEN%% *}" != 0 ]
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
