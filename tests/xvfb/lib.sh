# Helpers for the real-window tests, sourced by each *_test.sh: a private Xvfb
# with no window manager, the game run from an empty folder (no pictures yet),
# and ways to find, wait for and watch its window. Everything started here is
# ended, and the folder removed, when the test exits.
set -euo pipefail

: "${QUINTAREL:?QUINTAREL must name the game binary}"

# In a sanitised build, the leaks that are not the game's: the one list, with
# whole stacks (one of them starts in a library no longer mapped).
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lsan.supp:print_suppressions=0:fast_unwind_on_malloc=0"

# The checks shared with the Wayland tests and the Windows game's tests under
# Wine (a private Xvfb, waiting for a process to end), the one way these
# tests wait among them.
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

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


# start_window_manager: openbox on that display, once it has taken the screen.
start_window_manager() {
  command -v openbox >/dev/null || { [ "${CI:-}" = true ] && fail "openbox is not installed"; echo "skip: no openbox"; exit 77; }
  openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
  STARTED+=("$!")
  poll 10 "openbox to take the screen" window_manager_named
}
window_manager_named() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
  SEEN=$(tail -n1 "$WORK/openbox.log")
  return 1
}

# start_game [NAME]: the game in the background, stderr in NAME.err; its pid
# in GAME_PID.
start_game() {
  "$QUINTAREL" 2>"$WORK/${1:-game}.err" &
  GAME_PID=$!
  STARTED+=("$GAME_PID")
}

# game_windows: the ids of the mapped windows captioned Quintarel.
game_windows() { xdotool search --onlyvisible --name '^Quintarel$' 2>/dev/null || true; }

# wait_for_window PID: prints the id of the game's window once it is mapped.
wait_for_window() {
  poll 10 "the game's window" window_shown "$1" >&2
  game_windows | head -n1
}
window_shown() {
  [ -n "$(game_windows | head -n1)" ] && return 0
  is_running "$1" || fail "the game ended before showing its window"
  return 1
}

# wait_for_focus WINDOW: until the window has the keyboard focus.
wait_for_focus() { poll 10 "window $1 to get the focus" has_focus "$1"; }
has_focus() {
  SEEN="the focus on $(xdotool getwindowfocus 2>/dev/null || true)"
  [ "${SEEN#the focus on }" = "$1" ]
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
wait_until_running() { poll 10 "the game to make passes" makes_passes "$1"; }
makes_passes() {
  SEEN="$(sleeps_over "$1" 0.2) sleeps in 0.2 s"
  [ "${SEEN%% *}" -gt 5 ]
}

# wait_until_still PID: until the game stands still: its main thread sleeps
# in the event wait and hardly wakes (a running game sleeps some 30 times in
# half a second).
wait_until_still() { poll 5 "the game to stand still" stands_still "$1"; }
stands_still() {
  SEEN="$(sleeps_over "$1" 0.5) sleeps in 0.5 s"
  [ "${SEEN%% *}" -le 2 ]
}

# A game with its window up and focused, making passes: GAME_PID and WID.
start_focused_game() {
  start_game "${1:-game}"
  WID=$(wait_for_window "$GAME_PID")
  wait_for_focus "$WID"
  wait_until_running "$GAME_PID"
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

# start_shimmed_game NAME SHIM_SETTING...: the game as start_game starts it,
# with tests/xvfb/display_shim.c preloaded and its settings (SHIM_...=...),
# logging to NAME.shim.
start_shimmed_game() {
  local name=$1
  shift
  : "${DISPLAY_SHIM:?}"
  env LD_PRELOAD="$DISPLAY_SHIM" SHIM_LOG="$WORK/$name.shim" "$@" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$QUINTAREL" 2>"$WORK/$name.err" &
  GAME_PID=$!
  STARTED+=("$GAME_PID")
}

# shim_lines_over NAME SECONDS [FILE]: the lines the shim logs for game NAME
# over that time; with FILE, what the game wrote on stderr meanwhile, there.
shim_lines_over() {
  local log="$WORK/$1.shim" err="$WORK/$1.err" from errFrom
  from=$(($(stat -c %s "$log") + 1)) errFrom=$(($(stat -c %s "$err") + 1))
  sleep "$2"
  [ -z "${3:-}" ] || tail -c +"$errFrom" "$err" | head -c $(($(stat -c %s "$err") - errFrom + 1)) >"$3"
  tail -c +"$from" "$log" | head -c $(($(stat -c %s "$log") - from + 1))
}

# expect_pace LINES SECONDS FRAMES WHAT [SENT]: over SECONDS, the shim's
# LINES show the pacer's deadlines on a grid of 60 a second (the usual step
# 1/60 s, none closer), some 60 passes a second (each ends with a sleep to
# the next deadline or, when late, with its frame and no sleep; a loaded
# machine may miss a few deadlines), and FRAMES frames a second sent. SENT,
# when given, is the number of frames sent, counted elsewhere. At least
# PACE_LEAST percent of the passes and frames must come.
PACE_LEAST=75
expect_pace() {
  local passes frames closest usual
  read -r passes frames < <(awk '
    /^sleep/ && $2 != deadline { passes++; framed = 0; deadline = $2 }   # a sleep begun again after a signal counts once
    /^frame/ { frames++; if (framed) passes++; framed = 1 }
    END { print passes + 0, frames + 0 }' <<<"$1")
  frames=${5:-$frames}
  read -r closest usual < <(awk '/^sleep/ { if (last && $2 > last) print $2 - last; last = $2 }' <<<"$1" | sort -n |
    awk '{ gap[NR] = $1 } END { print gap[1] + 0, gap[int((NR + 1) / 2)] + 0 }')
  echo "$4: over $2 s, $passes passes (deadlines usually $((usual / 1000)) us apart, at least $((closest / 1000))), $frames frames sent"
  [ "$closest" -ge 16666666 ] || fail "$4: deadlines $closest ns apart, closer than 60 a second"
  [ "$usual" -le 16666667 ] || fail "$4: deadlines usually $usual ns apart, not 60 a second"
  [ "$passes" -ge $((60 * $2 * PACE_LEAST / 100)) ] && [ "$passes" -le $((60 * $2 * 11 / 10 + 2)) ] ||
    fail "$4: $passes passes in $2 s, not 60 a second"
  [ "$frames" -ge $(($3 * $2 * PACE_LEAST / 100)) ] && [ "$frames" -le $(($3 * $2 * 11 / 10 + 1)) ] ||
    fail "$4: $frames frames sent in $2 s, not $3 a second"
}
