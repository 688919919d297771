# The test harness's X11 desktop, sourced by the X11 tests (and by the
# Wayland and Wine files, on top of which they build): a private Xvfb, with
# openbox when a test wants a window manager; the game started, its window
# found, focused and watched; the display shim's record of the game's pace;
# keys as a person presses them, the runner's pictures and the window's
# picture and size against them, also scaled with bars.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
[ -z "${HARNESS_X11:-}" ] || return 0
HARNESS_X11=1

# press KEY: a key held for 100 ms, longer than a frame, as a person would.
press() { xdotool key --delay 200 "$1"; }

# start_xvfb [WIDTHxHEIGHT]: Xvfb on a free display of its choosing, with a
# screen of that size (1024x768 unless given), its pid in XVFB_PID; exports
# DISPLAY.
start_xvfb() {
  rm -f "$WORK/displayfd"
  mkfifo "$WORK/displayfd"
  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "${1:-1024x768}x24" 3>"$WORK/displayfd" 2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  STARTED+=("$XVFB_PID")
  local number=""
  read -r -t 20 number <"$WORK/displayfd" || true
  [ -n "$number" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  export DISPLAY=":$number"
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

# same_picture NAME [EXPECTED [SECONDS]]: the picture of window WID equals
# EXPECTED (the runner's NAME.png unless given), within SECONDS (5 unless
# given); fails at once should the game (GAME_PID) end first.
same_picture() { wait_until "${3:-5}" "the window to show ${2:-$1.png}" shows_picture "$1" "${2:-$1.png}"; }
shows_picture() {
  if import -silent -window "$WID" "window-$1.png" 2>/dev/null; then
    SEEN="$(compare -metric AE "window-$1.png" "$2" null: 2>&1 || true) pixels differ"
    [ "$SEEN" = "0 pixels differ" ] && return 0
  fi
  [ -z "${GAME_PID:-}" ] || is_running "$GAME_PID" || fail "the game ended"
  return 1
}

# window_size: the size of window WID's drawing area, as WIDTHxHEIGHT.
window_size() { xwininfo -id "$WID" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }

# wait_for_size SIZE: until window WID's drawing area is that size, within 5 s.
wait_for_size() { wait_until 5 "the window to be $1" has_size "$1"; }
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
  scaled_expected "$1" "$2"
  wait_until 5 "the drawing area of $2 to show $1 scaled, with black bars" \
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
# scaled_expected NAME SIZE: the runner's NAME.png as the game scales it
# into a drawing area of SIZE, with black bars and SCALE_MASK painted, in
# expected-NAME-SIZE.png.
scaled_expected() {
  placement "$2"
  convert "$1.png" -interpolate Bilinear -interpolative-resize "${PW}x${PH}!" \
    -background black -extent "$2-$PX-$PY" "${SCALE_MASK[@]}" "expected-$1-$2.png"
}
capture_window() { import -silent -window "$WID" "$1"; }

# runner_game_over: the runner's whole game with the ship left where it is
# until its hit points are gone: the pass of its game over in OVER, and its
# picture in game-over.png (with a score of 0, the same in every run).
# GAME_OVER_SECONDS: the bound for the real game's, whose moment its own
# random numbers choose (the runner's is at some 80 s).
GAME_OVER_SECONDS=480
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
  wait_until 5 "the picture to change in play" moves playing
  echo "ok: playing"

  press x
  wait_until 3 "the pause menu to stand" settled paused-1
  sleep 0.5                                 # a while in the pause menu, where nothing moves
  snap paused-2
  [ "$(differing paused-1 paused-2)" = 0 ] || fail "the picture changes in the pause menu"
  [ "$(differing playing-2 paused-2)" != 0 ] || fail "no pause menu"
  press Return                              # "ゲーム再開", the row it opens on
  wait_until 2 "play to go on after the pause menu" shows_other_than resumed paused-2
  echo "ok: the pause menu, and back to play"
}

# settled NAME: two snaps a fifth of a second apart are the same, the last
# in NAME.png: a screen that stands (for wait_until).
settled() {
  snap "$1-before"
  sleep 0.2
  snap "$1"
  SEEN="$(differing "$1-before" "$1") pixels changed in 0.2 s"
  [ "${SEEN%% *}" = 0 ]
}

# moves NAME: two snaps a fifth of a second apart differ, the last in
# NAME-2.png: a screen in motion (for wait_until).
moves() {
  snap "$1-1"
  sleep 0.2
  snap "$1-2"
  SEEN="$(differing "$1-1" "$1-2") pixels changed in 0.2 s"
  [ "${SEEN%% *}" != 0 ]
}

# shows_other_than NAME OTHER: the drawing area, snapped now into NAME.png,
# differs from OTHER.png (for wait_until).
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

# start_window_manager: openbox on that display, once it has taken the screen.
start_window_manager() {
  need openbox
  openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
  STARTED+=("$!")
  wait_until 10 "openbox to take the screen" window_manager_named
}
window_manager_named() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
  SEEN=$(tail -n1 "$WORK/openbox.log")
  return 1
}

# start_game [NAME]: the game in the background, stderr in NAME.err; its pid
# in GAME_PID.
start_game() {
  : "${QUINTAREL:?QUINTAREL must name the game binary}"
  if [ -n "${THROUGH_RENDERER:-}" ]; then
    start_shimmed_game "${1:-game}" SHIM_DIRECT_RENDERING=1 "${GAME_SHIM_SETTINGS[@]}"
    return
  fi
  "$QUINTAREL" 2>"$WORK/${1:-game}.err" &
  GAME_PID=$!
  STARTED+=("$GAME_PID")
}

# game_windows: the ids of the mapped windows captioned Quintarel.
game_windows() { xdotool search --onlyvisible --name '^Quintarel$' 2>/dev/null || true; }

# wait_for_window PID [CAPTION [SECONDS]]: prints the id of the first mapped
# window captioned CAPTION (Quintarel unless given) once it shows, within
# SECONDS (30 unless given: Wine's first start in a prefix is slow); fails
# early if process PID ends first (PID - : a program started by another,
# which is not waited for).
wait_for_window() {
  local caption=${2:-Quintarel}
  wait_until "${3:-30}" "a window captioned $caption" window_shown "$1" "$caption" >&2
  echo "$SHOWN_WINDOW"
}
window_shown() {
  SHOWN_WINDOW=$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | head -n1 || true)
  [ -n "$SHOWN_WINDOW" ] && return 0
  [ "$1" = - ] || is_running "$1" || fail "$2 ended before showing its window"
  return 1
}

# wait_for_focus WINDOW: until the window has the keyboard focus.
wait_for_focus() { wait_until 10 "window $1 to get the focus" has_focus "$1"; }
has_focus() {
  SEEN="the focus on $(xdotool getwindowfocus 2>/dev/null || true)"
  [ "${SEEN#the focus on }" = "$1" ]
}

root_window() { xwininfo -root | awk '/Window id:/ { print $4 }'; }

# wait_until_running PID: until the game makes passes. X gives the window the
# focus before SDL takes it (SDL lets a focus settle for a moment first), and
# a key that comes in between reaches a window that is not active yet.
wait_until_running() { wait_until 10 "the game to make passes" makes_passes "$1"; }
makes_passes() {
  SEEN="$(sleeps_over "$1" 0.2) sleeps in 0.2 s"
  [ "${SEEN%% *}" -gt 5 ]
}

# wait_until_still PID: until the game stands still: its main thread sleeps
# in the event wait and hardly wakes (a running game sleeps some 30 times in
# half a second).
wait_until_still() { wait_until 5 "the game to stand still" stands_still "$1"; }
stands_still() {
  SEEN="$(sleeps_over "$1" 0.5) sleeps in 0.5 s"
  [ "${SEEN%% *}" -le 2 ]
}

# expect_still PID WHAT: within 5 s (another window may take its time to
# come up), the game's main thread sleeps in the event wait and does not
# wake for passes, nor use the processor, over a second watched.
expect_still() {
  wait_until_still "$1"
  local sleeps ticks
  ticks=$(cpu_ticks "$1")
  sleeps=$(sleeps_over "$1" 1)
  ticks=$(($(cpu_ticks "$1") - ticks))
  [ "$sleeps" -le 3 ] || fail "$2: the game still makes passes ($sleeps sleeps in 1 s)"
  [ "$ticks" -le 2 ] || fail "$2: the game still uses the processor ($ticks ticks in 1 s)"
  echo "ok: $2: standing still ($sleeps sleeps, $ticks ticks in 1 s)"
}

# A game with its window up and focused, making passes: GAME_PID and WID.
start_focused_game() {
  start_game "${1:-game}"
  WID=$(wait_for_window "$GAME_PID")
  wait_for_focus "$WID"
  wait_until_running "$GAME_PID"
}

# with_title_pictures: the game's pictures beside the test (the source's
# img) and the runner's pictures of the title drawn from them.
with_title_pictures() {
  : "${QUINTAREL_HEADLESS:?}" "${QUINTAREL_SOURCE_DIR:?}"
  cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
  runner_title_pictures
}

# start_game_on_title [WIDTHxHEIGHT]: Xvfb with a screen of that size
# (1024x768 unless given), the game focused in it (start_focused_game), and
# the runner's pictures of the title (runner_title_pictures, from the
# source's img) with the window showing title.png.
start_game_on_title() {
  : "${QUINTAREL_SOURCE_DIR:?}"
  cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
  start_xvfb "${1:-}"
  start_focused_game
  runner_title_pictures
  same_picture title
}

# ends_both_ways SECONDS HOW WHAT: for a game left running, then for one
# standing still without the focus, calls the function HOW (which closes
# window WID) and expects the game to end with 0 within SECONDS.
ends_both_ways() {
  local when
  for when in running "standing still"; do
    start_focused_game
    if [ "$when" = "standing still" ]; then
      xdotool windowfocus --sync "$(root_window)"
      wait_until_still "$GAME_PID"
    fi
    "$2" || fail "$3: could not close the window"
    expect_exit "$GAME_PID" "$1" 0 "$3 while $when"
    echo "ok: $3 ends it with 0 while $when"
  done
}

# start_preloaded_game SHIM NAME SHIM_SETTING...: the game as start_game
# starts it, with the shim SHIM preloaded and its settings (SHIM_...=...),
# logging to NAME.shim.
start_preloaded_game() {
  local shim=$1 name=$2
  shift 2
  env LD_PRELOAD="$shim" SHIM_LOG="$WORK/$name.shim" "$@" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$QUINTAREL" 2>"$WORK/$name.err" &
  GAME_PID=$!
  STARTED+=("$GAME_PID")
}

# start_shimmed_game NAME SHIM_SETTING...: with tests/shims/display_shim.c.
start_shimmed_game() { start_preloaded_game "${DISPLAY_SHIM:?}" "$@"; }

# shim_record NAME SECONDS [FILE]: from now, until the shim's log of game
# NAME holds the game's own deadlines over SECONDS s of the game's clock
# (however long the test itself takes to see them), the lines it logged
# meanwhile; with FILE, what the game wrote on stderr meanwhile, cut at the
# same moment, there.
shim_record() {
  local log="$WORK/$1.shim" err="$WORK/$1.err"
  RECORD_FROM=$(($(stat -c %s "$log") + 1)) RECORD_ERR_FROM=$(($(stat -c %s "$err") + 1))
  wait_until "$(awk -v s="$2" 'BEGIN { printf "%d", 20 * s + 20 }')" "$2 s of the game's own clock in its record" \
    record_spans "$1" "$(awk -v s="$2" 'BEGIN { printf "%.0f", s * 1e9 - 1e6 }')" "${3:-}"
  echo "$RECORD"
}
record_spans() {
  local log="$WORK/$1.shim" err="$WORK/$1.err" to err_to span
  to=$(stat -c %s "$log") err_to=$(stat -c %s "$err")
  RECORD=$(tail -c +"$RECORD_FROM" "$log" | head -c $((to - RECORD_FROM + 1)))
  span=$(awk '/^sleep/ { if (!first) first = $2; last = $2 } END { printf "%.0f\n", last - first }' <<<"$RECORD")
  SEEN="deadlines over $((span / 1000000)) ms"
  ((span >= $2)) || return 1
  [ -z "$3" ] || tail -c +"$RECORD_ERR_FROM" "$err" | head -c $((err_to - RECORD_ERR_FROM + 1)) >"$3"
}

# start_refusing_game NAME SHIM_SETTING...: with tests/shims/x_refusals.c:
# X requests refused as they are made, the X server gone during teardown.
start_refusing_game() { start_preloaded_game "${X_REFUSALS:?}" "$@"; }

# rate_told NAME RATE FROM: game NAME, since byte FROM of its shim's log,
# has asked the display's rate and been told RATE (SHIM_REFRESH_RATE_FILE;
# for wait_until).
rate_told() {
  SEEN="told $(tail -c +"$3" "$WORK/$1.shim" | awk '/^rate-told/ { print $2 }' | sort -u | tr '\n' ' ')since"
  tail -c +"$3" "$WORK/$1.shim" | grep -qx "rate-told $2"
}

# sends_frames NAME: game NAME sends frame after frame through SDL, as in
# play (for wait_until).
sends_frames() {
  SEEN="$(shim_record "$1" 0.2 | grep -c '^frame' || true) frames sent in 0.2 s of the game's clock"
  [ "${SEEN%% *}" -ge 5 ]
}

# expect_pace LINES FRAMES WHAT [SENT]: the shim's LINES (shim_record) show
# the game's pace by its own clock: its deadlines on a grid of 60 a second
# (the usual step 1/60 s, none closer); some 60 passes a second of that
# clock between its first and last deadline (each pass ends with a sleep to
# the next deadline or, when late, with its frame and no sleep; a loaded
# machine may make the game miss a few); and FRAMES frames sent for every 60
# passes. SENT, when given, is the number of frames sent over the same
# record, counted elsewhere. At least PACE_LEAST percent of the passes and
# frames must come.
PACE_LEAST=75
expect_pace() {
  local passes span all_passes frames closest usual steps
  read -r passes span all_passes frames < <(awk '
    { line[NR] = $0 }
    /^sleep/ { last = NR; last_deadline = $2 }
    END {
      for (i = 1; i <= NR; i++) {
        split(line[i], f, " ")
        pass = 0
        if (f[1] == "sleep" && f[2] != deadline) {    # a sleep begun again after a signal counts once
          pass = 1; framed = 0; deadline = f[2]; if (!first) first = f[2]
        } else if (f[1] == "frame") {
          frames++; pass = framed; framed = 1
        }
        if (pass) { all++; if (first && i <= last) passes++ }
      }
      printf "%d %.0f %d %d\n", passes, last_deadline - first, all, frames
    }' <<<"$1")
  frames=${4:-$frames}
  read -r closest usual < <(awk '/^sleep/ { if (last && $2 > last) print $2 - last; last = $2 }' <<<"$1" | sort -n |
    awk '{ gap[NR] = $1 } END { print gap[1] + 0, gap[int((NR + 1) / 2)] + 0 }')
  steps=$((span / 16666667 + 1))
  echo "$3: $passes passes over $((span / 1000000)) ms of the game's clock ($steps deadlines' worth; deadlines usually $((usual / 1000)) us apart, at least $((closest / 1000))), $frames frames sent in $all_passes passes"
  [ "$closest" -ge 16666666 ] || fail "$3: deadlines $closest ns apart, closer than 60 a second"
  [ "$usual" -le 16666667 ] || fail "$3: deadlines usually $usual ns apart, not 60 a second"
  [ "$passes" -ge $((steps * PACE_LEAST / 100)) ] && [ "$passes" -le $((steps * 11 / 10 + 2)) ] ||
    fail "$3: $passes passes in $((span / 1000000)) ms of the game's clock, not 60 a second"
  [ "$frames" -ge $(($2 * all_passes * PACE_LEAST / 6000)) ] && [ "$frames" -le $(($2 * all_passes * 11 / 600 + 1)) ] ||
    fail "$3: $frames frames sent in $all_passes passes, not $2 in 60"
}

# through_renderer: from now on the game is started (start_game) with the
# display shim saying that the X server has direct rendering, so that the
# kit takes SDL's accelerated renderer with its vsync, which Mesa draws
# with llvmpipe through GLX, the way an X11 desktop with a graphics card
# shows the game. GAME_SHIM_SETTINGS: the shim's further settings.
through_renderer() {
  # In a sanitised build, stacks on malloc taken by the fast unwinder:
  # llvmpipe's JIT registers its unwind tables under libgcc's lock, and a
  # slow unwind of a malloc made there waits on that lock for ever. And no
  # leak check: Mesa leaves blocks behind in its driver, which SDL has
  # unloaded by the end, so that no suppression can name them (the game's
  # own code is leak-checked on the window surface's path and by the unit
  # tests).
  sanitizer_options ""
  export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
  # llvmpipe draws each frame on the processor, some 13 ms of it on an idle
  # core: on a loaded machine passes come late, and many are missed (at a
  # load of 10 on 2 cores, half). The pacer's grid is checked exactly all
  # the same.
  PACE_LEAST=33
  THROUGH_RENDERER=1
}
GAME_SHIM_SETTINGS=()

# expect_renderer [NAME]: the game took SDL's OpenGL renderer with its vsync.
expect_renderer() {
  local made
  made=$(grep -m1 '^renderer' "$WORK/${1:-game}.shim" || true)
  [ "$made" = "renderer opengl vsync" ] || fail "the game did not take the accelerated renderer (${made:-none made})"
}

# snap NAME: window WID's picture as $WORK/NAME.png (under Wayland, once
# find_game_area has found it, the game's drawing area on the compositor's
# output); differing A B: the number of pixels in which two of them differ.
snap() {
  if [ -n "${WESTON_WINDOW:-}" ] && [ -n "${GX:-}" ]; then
    screenshot "$WORK/screen.png"
    convert "$WORK/screen.png" -crop "800x600+$GX+$GY" +repage "$WORK/$1.png"
  else
    import -silent -window "$WID" "$WORK/$1.png"
  fi
}
differing() { compare -metric AE "$WORK/$1.png" "$WORK/$2.png" null: 2>&1 || true; }

# stays NAME WHAT: the drawing area still shows the runner's NAME.png a
# moment later (a key that does nothing, watched).
stays() {
  sleep 0.4
  snap "still-$1"
  local differ
  differ=$(compare -metric AE "$WORK/still-$1.png" "$1.png" null: 2>&1 || true)
  [ "$differ" = 0 ] || fail "$2: the window no longer shows $1 ($differ pixels differ)"
}

# walk WHAT Z X NOT_Z NOT_X: on the title, the cursor moved to the how-to
# row; the keys NOT_Z and NOT_X (xdotool's names or X key codes; - for none)
# do nothing, Z opens the how-to page, X leaves it. Keys are pressed by the
# command in PRESS, pictures checked by the one in SHOWS (same_picture
# unless set).
PRESS=press
SHOWS=same_picture
walk() {
  local what=$1 z=$2 x=$3 not_z=$4 not_x=$5
  $SHOWS title
  $PRESS Down
  $SHOWS down
  if [ "$not_z" != - ]; then
    $PRESS "$not_z"
    stays down "$what: $not_z"
  fi
  $PRESS "$z"
  $SHOWS howto
  if [ "$not_x" != - ]; then
    $PRESS "$not_x"
    stays howto "$what: $not_x"
  fi
  $PRESS "$x"
  $SHOWS down
  $PRESS Up
  local idle=""
  [ "$not_z" = - ] || idle+=" $not_z"
  [ "$not_x" = - ] || idle+=" $not_x"
  echo "ok: $what: $z opens the how-to page and $x leaves it${idle:+;$idle: nothing}"
}
