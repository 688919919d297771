# Helpers for the real-window tests, sourced by each *_test.sh: a private Xvfb
# with no window manager, the game run from an empty folder (no pictures yet),
# and ways to find, wait for and watch its window. Everything started here is
# ended, and the folder removed, when the test exits.
set -euo pipefail

: "${QUINTAREL:?QUINTAREL must name the game binary}"

# The checks shared with the Windows game's tests under Wine.
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# In a sanitised build, leaks of system libraries are not the game's.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(dirname "${BASH_SOURCE[0]}")/lsan.supp:print_suppressions=0}

WORK=$(mktemp -d /tmp/quintarel-xvfb.XXXXXX)
# A lock folder of the test's own: a copy the user is playing doesn't count.
export XDG_RUNTIME_DIR=$WORK/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
cd "$WORK"

STARTED=()
cleanup() {
  local pid
  for pid in "${STARTED[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${STARTED[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  local log
  for log in "$WORK"/*.err; do
    [ -s "$log" ] || continue
    echo "--- $(basename "$log") (image lines left out):" >&2
    grep -v 'cannot load image' "$log" >&2 || true
  done
  exit 1
}

# start_xvfb [WIDTHxHEIGHT]: Xvfb on a free display of its choosing, with a
# screen of that size (1024x768 unless given); exports DISPLAY.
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

# start_window_manager: openbox on that display, once it has taken the screen.
start_window_manager() {
  command -v openbox >/dev/null || { [ "${CI:-}" = true ] && fail "openbox is not installed"; echo "skip: no openbox"; exit 77; }
  openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
  STARTED+=("$!")
  local i
  for ((i = 0; i < 100; i++)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  fail "openbox did not start: $(cat "$WORK/openbox.log")"
}

# start_game [NAME]: the game in the background, stderr in NAME.err; its pid
# in GAME_PID.
start_game() {
  "$QUINTAREL" 2>"$WORK/${1:-game}.err" &
  GAME_PID=$!
  STARTED+=("$GAME_PID")
}

# is_running PID: true while the process lives (a zombie has ended).
is_running() {
  [ -r "/proc/$1/stat" ] || return 1
  [ "$(sed 's/.*) //' "/proc/$1/stat" | cut -d' ' -f1)" != Z ]
}

# game_windows: the ids of the mapped windows captioned Quintarel.
game_windows() { xdotool search --onlyvisible --name '^Quintarel$' 2>/dev/null || true; }

# wait_for_window PID: prints the id of the game's window once it is mapped.
wait_for_window() {
  local i wid
  for ((i = 0; i < 100; i++)); do
    wid=$(game_windows | head -n1)
    if [ -n "$wid" ]; then
      echo "$wid"
      return 0
    fi
    is_running "$1" || fail "the game ended before showing its window"
    sleep 0.1
  done
  fail "no window within 10 s"
}

# wait_for_focus WINDOW: until the window has the keyboard focus.
wait_for_focus() {
  local i
  for ((i = 0; i < 100; i++)); do
    [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "window $1 did not get the focus within 10 s"
}

# wait_exit PID SECONDS: waits for the process to end and puts its exit
# status in EXIT_STATUS; fails when it is still running after SECONDS.
wait_exit() {
  local i
  for ((i = 0; i < $2 * 20; i++)); do
    if ! is_running "$1"; then
      EXIT_STATUS=0
      wait "$1" || EXIT_STATUS=$?
      return 0
    fi
    sleep 0.05
  done
  fail "process $1 still running after $2 s"
}

# expect_exit PID SECONDS STATUS WHAT: the process ends in time with STATUS.
expect_exit() {
  wait_exit "$1" "$2"
  [ "$EXIT_STATUS" = "$3" ] || fail "$4: exit status $EXIT_STATUS, expected $3"
}

# cpu_ticks PID: user and system time so far, in clock ticks, all threads.
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

# cpu_ns PID: time on the processor so far, in nanoseconds, all its threads,
# as the scheduler counts it (the clock ticks above are only sampled, and a
# process that runs in short bursts is charged by chance). Mended: summed
# with %.0f, for awk's %d stops at 2^31 ns, past 2.1 s of a process's time.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%.0f\n", sum }'; }

# sleeps_of PID: how often the main thread has given up the processor (each
# paced pass sleeps at least once; a waiting game hardly ever wakes).
sleeps_of() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/status"; }

# sleeps_over PID SECONDS: the main thread's sleeps over that time.
sleeps_over() {
  local before
  before=$(sleeps_of "$1")
  sleep "$2"
  echo $(($(sleeps_of "$1") - before))
}

root_window() { xwininfo -root | awk '/Window id:/ { print $4 }'; }

# wait_until_running PID: until the game makes passes. X gives the window the
# focus before SDL takes it (SDL lets a focus settle for a moment first), and
# a key that comes in between reaches a window that is not active yet.
wait_until_running() {
  local i
  for ((i = 0; i < 50; i++)); do
    [ "$(sleeps_over "$1" 0.2)" -gt 5 ] && return 0
  done
  fail "the game makes no passes"
}

# A game with its window up and focused, making passes: GAME_PID and WID.
start_focused_game() {
  start_game "${1:-game}"
  WID=$(wait_for_window "$GAME_PID")
  wait_for_focus "$WID"
  wait_until_running "$GAME_PID"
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
      sleep 0.3
    fi
    "$2" || fail "$3: could not close the window"
    expect_exit "$GAME_PID" "$1" 0 "$3 while $when"
    echo "ok: $3 ends it with 0 while $when"
  done
}
