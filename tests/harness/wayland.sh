# The test harness's Wayland desktop, sourced by the Wayland and Xwayland
# tests: on top of the X11 desktop (x11.sh), weston nested in the test's
# private Xvfb (its x11 backend has a keyboard and a pointer, which xdotool
# drives), the game run as a Wayland client with no X display, and weston's
# Xwayland, the way a GNOME or KDE Wayland session runs an SDL2 game.
source "$(dirname "${BASH_SOURCE[0]}")/x11.sh"
[ -z "${HARNESS_WAYLAND:-}" ] || return 0
HARNESS_WAYLAND=1
need weston

# The compositor's output, and its plain background: the game's window is
# found as what stands out from it.
OUTPUT_WIDTH=1000
OUTPUT_HEIGHT=720
BACKGROUND='srgb(16,32,48)'

# The pointer, and the cursor weston draws for it, in the corner of weston's
# output that the game's window leaves free; pictures of the whole output
# leave that corner out.
park_pointer() { xdotool mousemove 2 $((OUTPUT_HEIGHT - 40)); }


# Writes weston's configuration for the tests into $WORK/weston.ini,
# followed by what standard input holds (a test's own sections).
write_weston_ini() {
  {
    cat <<'INI'
[core]
idle-time=0

[shell]
panel-position=none
background-color=0xff102030
# Pictures are compared as soon as they show: nothing fades in or out.
startup-animation=none
close-animation=none
INI
    cat
  } >"$WORK/weston.ini"
}

# Starts Xvfb and weston in it, with a configuration of the test's own and
# any further options given; exports WAYLAND_DISPLAY and keeps DISPLAY for
# xdotool and import. weston's pid in WESTON_PID. XVFB_SIZE: the Xvfb's
# screen (start_xvfb's unless given).
start_weston() {
  start_xvfb "${XVFB_SIZE:-}"
  write_weston_ini </dev/null
  weston --config="$WORK/weston.ini" --backend=x11-backend.so --use-pixman --socket="$WESTON_SOCKET" \
    --width=$OUTPUT_WIDTH --height=$OUTPUT_HEIGHT "$@" >"$WORK/weston.log" 2>&1 &
  WESTON_PID=$!
  STARTED+=("$WESTON_PID")
  wait_until 10 "weston to start" weston_listens
  xdotool windowfocus --sync "$WESTON_WINDOW"   # its keyboard is the X focus
  # weston moves its cursor by how far it sees the pointer move, and misses
  # moves made before it listens, so its cursor can be off where the pointer
  # is; pushed into two opposite corners, where weston stops it, it is back
  # with the pointer. Until it shows where the pointer is parked.
  wait_until 15 "weston's cursor to show where the pointer is parked" cursor_parked
  export WAYLAND_DISPLAY=$WESTON_SOCKET
}
WESTON_SOCKET=wayland-test
weston_listens() {
  WESTON_WINDOW=$(xwininfo -root -children 2>/dev/null | awk '/"Weston Compositor/ { print $1; exit }' || true)
  [ -n "$WESTON_WINDOW" ] && [ -S "$XDG_RUNTIME_DIR/$WESTON_SOCKET" ] && return 0
  is_running "$WESTON_PID" || fail "weston did not start: $(tail -n5 "$WORK/weston.log")"
  SEEN=$(tail -n1 "$WORK/weston.log")
  return 1
}
cursor_parked() {
  xdotool mousemove 0 0 sleep 0.05 mousemove $((OUTPUT_WIDTH - 1)) $((OUTPUT_HEIGHT - 1)) sleep 0.05
  park_pointer
  sleep 0.05   # weston draws the move
  screenshot "$WORK/start.png"
  SEEN="$(compare -fuzz 2% -metric AE "$WORK/start.png[30x45+0+$((OUTPUT_HEIGHT - 45))]" -size 30x45 \
    "xc:$BACKGROUND" null: 2>&1 || true) pixels of the cursor"
  [ "${SEEN%% *}" -gt 20 ]
}

# start_wayland_game [NAME [PROGRAM ARGUMENT...]]: the game (or PROGRAM) as
# a Wayland client alone (no X display to fall back on), stderr in NAME.err;
# its pid in GAME_PID. With GAME_PRELOAD set, that library preloaded into
# the game alone.
start_wayland_game() {
  local name=${1:-game} preload=()
  shift $(($# ? 1 : 0))
  # A sanitised game wants its runtime loaded first, which a preload is not.
  [ -z "${GAME_PRELOAD:-}" ] ||
    preload=("LD_PRELOAD=$GAME_PRELOAD" "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
  env -u DISPLAY "${preload[@]}" "${@:-$QUINTAREL}" 2>"$WORK/$name.err" &
  GAME_PID=$!
  STARTED+=("$GAME_PID")
}

# screenshot FILE: weston's output as it shows now.
screenshot() { import -silent -window "$WESTON_WINDOW" "$1"; }

# window_box: the box of what differs from the background on weston's
# output as it shows now, as "WIDTH HEIGHT X Y" (X and Y one more than its
# left and top: the mask is bordered by a pixel). It is found by the columns
# and rows of the output that mostly differ, so that weston's cursor,
# wherever weston draws it, does not count.
window_box() {
  local w h x y
  screenshot "$WORK/find.png"
  convert "$WORK/find.png" -fuzz 2% -fill white +opaque "$BACKGROUND" -fill black -opaque "$BACKGROUND" "$WORK/mask.png"
  read -r w x < <(convert "$WORK/mask.png" -scale "${OUTPUT_WIDTH}x1!" -threshold 15% -bordercolor black -border 1 \
    -trim -format '%w %X\n' info: 2>/dev/null || echo 0 0)
  read -r h y < <(convert "$WORK/mask.png" -scale "1x${OUTPUT_HEIGHT}!" -threshold 15% -bordercolor black -border 1 \
    -trim -format '%h %Y\n' info: 2>/dev/null || echo 0 0)
  echo "$w $h $x $y"
}

# find_game_area PID [SCALE]: waits for the game's window and sets GX and
# GY, the top left of its 800 x 600 drawing area on weston's output (in
# pixels: 800 x 600 times SCALE, the output's scale, 1 unless given), and
# TITLE_BAR, the height of its title bar. The window is the box that
# differs from the background (window_box): its title bar above the drawing
# area, and a shadow of the same width all round.
find_game_area() {
  GAME_BOX=""
  wait_until 20 "the game's window on weston's output" game_area_settled "$1" "${2:-1}"
}
game_area_settled() {
  local last=$GAME_BOX w h x y aw=$((800 * $2)) ah=$((600 * $2))
  GAME_BOX=$(window_box)
  read -r w h x y <<<"$GAME_BOX"
  SEEN="a box of $w x $h at $x, $y"
  # The same box twice running: the window has settled where it stays.
  if [ "$GAME_BOX" = "$last" ] && [ "$w" -gt "$aw" ] && [ "$w" -lt "$OUTPUT_WIDTH" ] && [ "$h" -gt "$ah" ]; then
    SHADOW=$(((w - aw) / 2))
    GX=$((x - 1 + SHADOW))
    GY=$((y - 1 + h - SHADOW - ah))
    TITLE_BAR=$((h - 2 * SHADOW - ah))
    return 0
  fi
  is_running "$1" || fail "the game ended before showing its window"
  return 1
}

# title_bar_corner: after find_game_area on an output of a scale above 1,
# GX and GY placed by the title bar's sharp corner. The shadow round the
# window is faint there, and how far it is seen from weston's background
# varies from run to run, so the box found by it may stand a few pixels off:
# the area is placed by the bar's first pixel of its own colour along a row
# and down a column.
title_bar_corner() {
  local bar_y=$((GY - TITLE_BAR / 2)) bar_x=$((GX + 24)) colour   # left of the title's text
  screenshot "$WORK/corner.png"
  colour=$(convert "$WORK/corner.png" -crop "1x1+$bar_x+$bar_y" +repage txt:- | awk 'NR == 2 { print $3 }')
  first_of_colour() { convert "$WORK/corner.png" -crop "$1" +repage txt:- |
    awk -v c="$colour" -v axis="$2" 'NR > 1 && $3 == c { split($1, at, "[,:]"); print at[axis]; exit }'; }
  local left top
  left=$(first_of_colour "40x1+$((GX - 20))+$bar_y" 1)
  top=$(first_of_colour "1x$((TITLE_BAR + 20))+$bar_x+$((GY - TITLE_BAR - 20))" 2)
  [ -n "$left" ] && [ -n "$top" ] || fail "no title bar of one colour ($colour) near $GX, $((GY - TITLE_BAR))"
  GX=$((GX - 20 + left))
  GY=$((GY - TITLE_BAR - 20 + top + TITLE_BAR))
}

# exact_area_picture EXPECTED SIZE X Y: weston's output shows, in a drawing
# area of SIZE at X,Y, the picture EXPECTED pixel for pixel, within 5 s.
exact_area_picture() {
  AREA="$2+$3+$4"
  wait_until 5 "the drawing area of $2 at $3,$4 to show $1 pixel for pixel" area_is "$1"
}
area_is() {
  capture_area "$WORK/exact.png"
  SEEN="$(compare -metric AE "$WORK/exact.png" "$1" null: 2>&1 || true) pixels differ"
  [ "$SEEN" = "0 pixels differ" ]
}

# resized_area PID: after find_game_area, waits up to 5 s for the window to
# settle at another size, and sets GX, GY and AREA_SIZE (WxH), its drawing
# area's place and size on weston's output; false if it does not.
resized_area() {
  RESIZED_BOX=""
  wait_until 5 - area_resized "$1"
}
area_resized() {
  local last=${RESIZED_BOX:-} w h x y
  RESIZED_BOX=$(window_box)
  read -r w h x y <<<"$RESIZED_BOX"
  if [ "$RESIZED_BOX" = "$last" ] && [ "$((w - 2 * SHADOW))x$((h - 2 * SHADOW - TITLE_BAR))" != 800x600 ]; then
    GX=$((x - 1 + SHADOW))
    GY=$((y - 1 + SHADOW + TITLE_BAR))
    AREA_SIZE="$((w - 2 * SHADOW))x$((h - 2 * SHADOW - TITLE_BAR))"
    return 0
  fi
  is_running "$1" || fail "the game ended while its window was resized: $(cat "$WORK/game.err")"
  return 1
}

# frame_buffers PID: the sizes in bytes of the game's frame buffers in
# shared memory, one a line: three frames' worth for each size it has.
frame_buffers() {
  local range rest
  grep 'memfd:kit-frames' "/proc/$1/maps" | while read -r range rest; do
    echo $((16#${range#*-} - 16#${range%-*}))
  done
}

# buffers_for WxH: the bytes three buffers of that size take, in whole pages.
buffers_for() {
  local w=${1%x*} h=${1#*x} page
  page=$(getconf PAGESIZE)
  echo $(((w * h * 4 * 3 + page - 1) / page * page))
}

# expect_frame_buffers PID SIZE WHAT: the game's frame buffers are of SIZE
# and of no other (buffers of an old size go once weston gives them back:
# within 2 s).
expect_frame_buffers() { wait_until 2 "$3: frame buffers of $2 frames only" frame_buffers_are "$1" "$2"; }
frame_buffers_are() {
  SEEN="$(frame_buffers "$1" | sort -u | tr '\n' ' ')bytes"
  [ "$SEEN" = "$(buffers_for "$2") bytes" ]
}


# same_area_picture NAME [EXPECTED [SECONDS]]: the drawing area shows
# EXPECTED (the runner's NAME.png unless given) within SECONDS (5 unless given).
same_area_picture() { wait_until "${3:-5}" "the drawing area to show ${2:-$1.png}" area_shows "$1" "${2:-$1.png}"; }
area_shows() {
  snap "window-$1"
  SEEN="$(compare -metric AE "$WORK/window-$1.png" "$2" null: 2>&1 || true) pixels differ"
  [ "$SEEN" = "0 pixels differ" ]
}

# scaled_area_picture NAME SIZE X Y: weston's output shows, in a drawing
# area of SIZE at X,Y, the runner's NAME.png scaled as the X11 tests expect,
# the bars black; weston's cursor, in its corner of the output, is left out
# of both pictures.
scaled_area_picture() {
  AREA="$2+$3+$4"
  scaled_picture "$1" "$2" capture_area "rectangle $((0 - $3)),$((OUTPUT_HEIGHT - 45 - $4)) $((30 - $3)),$((OUTPUT_HEIGHT - $4))"
}
capture_area() {
  screenshot "$WORK/screen.png"
  convert "$WORK/screen.png" -crop "$AREA" +repage "$1"
}

# full_screen_and_maximised FRAMES: F11 fills weston's output (not 4:3), the
# maximise button fills it below the title bar, and either way the whole
# frame shows at the largest 4:3 size that fits, smoothly scaled, with black
# bars; back in the window, it is pixel for pixel once more. In full screen
# the frame buffers are of FRAMES ("output": the output's size; or WxH).
# The runner's pictures title, down and down2 are in the test's folder.
full_screen_and_maximised() {
  local frames=$1
  [ "$frames" = output ] && frames="${OUTPUT_WIDTH}x${OUTPUT_HEIGHT}"
  start_weston
  start_wayland_game
  find_game_area "$GAME_PID"
  same_area_picture title
  wait_until_running "$GAME_PID"

  local full_screen="${OUTPUT_WIDTH}x${OUTPUT_HEIGHT}"
  press F11
  scaled_area_picture title "$full_screen" 0 0
  press Down           # the game's keys still work in full screen
  scaled_area_picture down "$full_screen" 0 0
  expect_frame_buffers "$GAME_PID" "$frames" "full screen"
  echo "ok: full screen shows the frame scaled, bars black, from frames of $frames"

  press F11
  park_pointer
  find_game_area "$GAME_PID"
  same_area_picture down
  echo "ok: back in a window, pixel for pixel"

  # Maximised: the title bar stays on top, its buttons at the output's right.
  click_title_bar_button 2
  local maximised="${OUTPUT_WIDTH}x$((OUTPUT_HEIGHT - TITLE_BAR))"
  scaled_area_picture down "$maximised" 0 "$TITLE_BAR"
  press Down
  scaled_area_picture down2 "$maximised" 0 "$TITLE_BAR"
  echo "ok: maximised ($maximised) shows the frame scaled, bars black"

  xdotool mousemove $((OUTPUT_WIDTH - 32 * 2 + 16)) $((TITLE_BAR / 2)) click 1
  park_pointer
  find_game_area "$GAME_PID"
  same_area_picture down2
  echo "ok: restored, pixel for pixel"

  press Escape
  expect_exit "$GAME_PID" 5 0 "Escape after full screen"
  [ ! -s "$WORK/game.err" ] || fail "the game wrote on stderr: $(cat "$WORK/game.err")"
}

# runner_full_screen_pictures: the runner's title (title.png), and the title
# with the cursor moved down once (down.png) and twice (down2.png).
runner_full_screen_pictures() {
  "$QUINTAREL_HEADLESS" --shot 1:title.png --shot 2:down.png --shot 4:down2.png - >/dev/null 2>runner.err <<'KEYS' ||
1
1 DOWN
1
1 DOWN
KEYS
    fail "the runner failed: $(cat runner.err)"
}

# start_wayland_game_on_title: the runner's pictures of the title
# (runner_title_pictures, from the source's img), weston, and the game in it
# as a Wayland client, its window showing title.png: GAME_PID, GX, GY,
# SHADOW and TITLE_BAR.
start_wayland_game_on_title() {
  : "${QUINTAREL_SOURCE_DIR:?}"
  cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
  runner_title_pictures
  start_weston
  start_wayland_game
  find_game_area "$GAME_PID"
  same_area_picture title
}

# A game with its window up, making passes (it has the keyboard): GAME_PID,
# GX and GY.
start_playing_game() {
  start_wayland_game "${1:-game}"
  find_game_area "$GAME_PID"
  wait_until_running "$GAME_PID"
}

# click_title_bar_button N: the Nth button from the right of the window's
# title bar (1 close, 2 maximise, 3 minimise), 32 pixels apart.
click_title_bar_button() {
  xdotool mousemove $((GX + 800 - 32 * $1 + 16)) $((GY - 12)) click 1
  park_pointer
}

# take_focus: another window comes up and takes the keyboard (its pid in
# OTHER_PID); give_focus_back: it goes, and the keyboard goes back.
take_focus() {
  weston-flower >/dev/null 2>"$WORK/other.err" &
  OTHER_PID=$!
  STARTED+=("$OTHER_PID")
}
give_focus_back() {
  kill "$OTHER_PID"
  wait "$OTHER_PID" 2>/dev/null || true
}


# start_xwayland: weston with Xwayland, which it starts for the first X
# client; XWAYLAND_DISPLAY names it. DISPLAY stays the Xvfb's, for xdotool
# and import.
start_xwayland() {
  need Xwayland
  start_weston --xwayland
  wait_until 10 "weston to start Xwayland" xwayland_listens
}
xwayland_listens() {
  XWAYLAND_DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$WORK/weston.log" | head -n1)
  SEEN=$(tail -n1 "$WORK/weston.log")
  [ -n "$XWAYLAND_DISPLAY" ]
}

# start_xwayland_game [NAME [SHIM_SETTING...]]: the game on Xwayland, with
# the display shim preloaded (logging to NAME.shim); its pid in GAME_PID.
start_xwayland_game() {
  local name=${1:-game} x_display=$DISPLAY
  shift || true
  export DISPLAY=$XWAYLAND_DISPLAY
  start_shimmed_game "$name" "$@"
  export DISPLAY=$x_display
}

# A game on Xwayland with its window up, making passes: GAME_PID, GX and GY.
start_playing_xwayland_game() {
  start_xwayland_game "$@"
  find_game_area "$GAME_PID"
  wait_until_running "$GAME_PID"
  # Xwayland's root is weston's output: the window's place there is exact,
  # whatever the frame round it.
  local wid
  wid=$(DISPLAY=$XWAYLAND_DISPLAY game_windows | head -n1)
  [ -n "$wid" ] || fail "no window of the game's on Xwayland's display"
  read -r GX GY < <(DISPLAY=$XWAYLAND_DISPLAY xwininfo -id "$wid" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }')
  grep -q '^frame surface' "$WORK/${1:-game}.shim" || fail "the game did not show its frames on an X11 window's surface"
}

# click_close_button: the close button of the frame weston's window manager
# draws round an X11 window, at the right end of its title bar.
click_close_button() {
  xdotool mousemove $((GX + 786)) $((GY - 13)) click 1
  park_pointer
}
