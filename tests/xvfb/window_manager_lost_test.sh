# The window manager killed under the game, as a desktop's is when it
# crashes or restarts, in a window and in full screen, with TERM (it lets
# its windows go) and with KILL (the X server takes them back): the game
# goes on, its next frames show, and a window manager started again takes
# it back. Then the X server killed, with the window manager back (after
# TERM) or just killed again (after KILL): the game ends with its line and
# status 1, using next to no processor time meanwhile (it never spins).
source "$(dirname "$0")/../harness/x11.sh"
: "${QUINTAREL_SOURCE_DIR:?}"
cp -r "$QUINTAREL_SOURCE_DIR/img" "$WORK/img"
ticks_per_second=$(getconf CLK_TCK)

# wm_window: the window that the running window manager names on the root
# (a killed one leaves its name behind, naming a window that is gone).
wm_window() {
  local id
  id=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ { print $NF }')
  [ -n "$id" ] && xwininfo -id "$id" >/dev/null 2>&1 && echo "$id"
}
wm_back() {
  SEEN="window manager's window ${WM_WINDOW:-none}"
  [ -n "$(wm_window)" ]
}

# kill_window_manager SIGNAL: ends the one running, and waits for it.
kill_window_manager() {
  kill -s "$1" "$WM_PID"
  wait "$WM_PID" 2>/dev/null || true
}
restart_window_manager() {
  start_window_manager
  WM_PID=${STARTED[-1]}
  wait_until 10 "the new window manager to name itself" wm_back
}

# shows NAME [SECONDS]: within SECONDS (20), the window shows the runner's
# NAME.png, exact at 800 x 600, scaled with black bars at any other size it
# is at (a window manager that goes or comes may size it again meanwhile).
shows() { wait_until "${2:-20}" "the window to show $1" shows_at_its_size "$1"; }
shows_at_its_size() {
  local size expected
  size=$(window_size)
  if [ "$size" = 800x600 ]; then
    shows_picture "$1" "$1.png"
    return
  fi
  expected="expected-$1-$size.png"
  SCALE_MASK=()
  [ -f "$expected" ] || scaled_expected "$1" "$size"
  shows_scaled capture_window "window-$1-$size.png" "$expected" "$size" || { SEEN="$SEEN, at $size"; return 1; }
}

# goes_on NAME KEY BEFORE WHAT: the game, given the focus (away and back, as
# a player's clicks would: a window manager that takes the window back may
# leave X's focus on it while SDL saw it go), makes passes, and KEY brings
# the runner's NAME.png to the window. A press that reached the window
# before SDL heard of its focus is dropped, as any key of an inactive
# window is: while the window still shows BEFORE.png, the player presses
# again, as a player would.
goes_on() {
  is_running "$GAME_PID" || fail "$4: the game ended ($(cat "$WORK/$GAME_NAME.err"))"
  xdotool windowfocus --sync "$(root_window)"
  xdotool windowfocus --sync "$WID"
  wait_for_focus "$WID"
  wait_until_running "$GAME_PID"
  local tries
  for tries in 1 2 3; do
    press "$2"
    wait_until 5 - shows_at_its_size "$1" && break
    shows_at_its_size "$3" || break   # not unheard, only slow: wait on below
  done
  shows "$1"
  echo "ok: $4: the game goes on and shows $1"
}

# ended_sampling PID: has_ended, keeping in LAST_TICKS the process's
# processor time as last seen alive (a game that spins shows it there).
ended_sampling() {
  local ticks
  ticks=$(cpu_ticks "$1" 2>/dev/null) && LAST_TICKS=$ticks
  has_ended "$1"
}

runner_made=false
for state in window "full screen"; do
  for signal in TERM KILL; do
    what="$state, window manager killed with $signal"
    GAME_NAME="game-${state// /-}-$signal"
    start_xvfb 1280x720
    start_window_manager
    WM_PID=${STARTED[-1]}
    start_game "$GAME_NAME"
    WID=$(wait_for_window "$GAME_PID")
    wait_for_focus "$WID"
    wait_until_running "$GAME_PID"
    $runner_made || runner_title_pictures
    runner_made=true
    if [ "$state" = "full screen" ]; then
      press F11
      wait_for_size 1280x720
    fi
    shows title

    kill_window_manager "$signal"
    goes_on down Down title "$what"
    restart_window_manager
    [ "$state" = window ] || wait_for_size 1280x720
    goes_on title Up down "$what, then started again"

    # The X server killed: with the window manager there, or just after it.
    [ "$signal" = TERM ] || kill_window_manager KILL
    before=$(cpu_ticks "$GAME_PID")
    LAST_TICKS=$before
    kill -s KILL "$XVFB_PID"
    wait_until 5 "the game to end after its X server" ended_sampling "$GAME_PID"
    used=$((LAST_TICKS - before))
    wait_exit "$GAME_PID" 1
    [ "$EXIT_STATUS" = 1 ] || fail "$what, X server killed: exit status $EXIT_STATUS, expected 1"
    grep -q '^kit: the connection to the display was lost$' "$WORK/$GAME_NAME.err" ||
      fail "$what, X server killed: no line about the lost display ($(cat "$WORK/$GAME_NAME.err"))"
    ((used * 1000 / ticks_per_second < 300)) ||
      fail "$what, X server killed: $((used * 1000 / ticks_per_second)) ms of processor time until the end: it spun"
    echo "ok: $what, X server killed: status 1, $((used * 1000 / ticks_per_second)) ms of processor time until the end"
    wait "$XVFB_PID" 2>/dev/null || true
    wait "$WM_PID" 2>/dev/null || true   # gone with its server
    rm -f "$WORK/displayfd" "/tmp/.X${DISPLAY#:}-lock" "/tmp/.X11-unix/X${DISPLAY#:}"
  done
done
