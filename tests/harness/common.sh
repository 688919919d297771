# The test harness's common part, sourced through the desktop's file
# (x11.sh, wayland.sh, wine.sh) or alone by a test that needs no display:
# failing and skipping, the one way every test waits (wait_until), the
# processes a test starts (ended, and its folder removed, when it exits),
# and the sanitisers' options. Every test finds the harness one way:
#   source "$(dirname "$0")/../harness/FILE.sh"
#
# tools/test.sh takes the sanitisers' options alone, for the unit tests too:
#   source tests/harness/common.sh --options
set -euo pipefail
[ -z "${HARNESS_COMMON:-}" ] || return 0
HARNESS_COMMON=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The sanitisers' options, for a sanitised build's programs (the runtime
# reads them only there): leaks checked, the first fault ends the program,
# whole stacks (one of the leaks that are not the game's starts in a
# library no longer mapped), and the one list of those leaks.
sanitizer_options() {
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  export LSAN_OPTIONS="suppressions=$HARNESS_COMMON/../lsan.supp:print_suppressions=0${1-:fast_unwind_on_malloc=0}"
}
if [ "${1:-}" = --options ]; then
  sanitizer_options ""   # the unit tests' stacks need no slow unwinding
  unset HARNESS_COMMON
  return 0
fi
sanitizer_options

# The test's own folder, its working folder, removed at exit; a lock folder
# of its own in it (a copy of the game the user is playing doesn't count).
WORK=$(mktemp -d /tmp/quintarel-test.XXXXXX)
export XDG_RUNTIME_DIR=$WORK/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
cd "$WORK"

# STARTED: the pids ended at exit; AT_EXIT: commands run first then.
STARTED=()
AT_EXIT=()
cleanup() {
  local pid command
  for pid in "${STARTED[@]}"; do kill "$pid" 2>/dev/null || true; done
  for command in "${AT_EXIT[@]}"; do eval "$command" 2>/dev/null || true; done
  for pid in "${STARTED[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

# fail WHAT: the test fails, saying WHAT, with the end of every program's
# stderr kept in the test's folder (NAME.err; the lines about pictures not
# found left out, since most tests run the game without them).
fail() {
  echo "FAIL: $*" >&2
  local log
  for log in "$WORK"/*.err; do
    [ -s "$log" ] || continue
    echo "--- $(basename "$log") (image lines left out):" >&2
    grep -v 'cannot load image' "$log" | tail -n 40 >&2 || true
  done
  exit 1
}

# skip_unless_ready WHAT: skips the test (status 77), saying WHAT is
# missing; in CI (CI=true) a failure instead.
skip_unless_ready() {
  [ "${CI:-}" = true ] && fail "$1"
  echo "skip: $1"
  exit 77
}

# need TOOL...: skips the test unless every tool is there.
need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || skip_unless_ready "$tool is not installed (tools/setup.sh installs it)"
  done
}

# wait_until SECONDS WHAT COMMAND...: runs COMMAND until it succeeds, a
# tenth of a second apart; after SECONDS, fails saying what it waited for,
# and what was seen last (COMMAND may say so in SEEN); with WHAT -, returns
# false instead (for a step the test tries again). The one way the tests
# wait.
wait_until() {
  local seconds=$1 what=$2 deadline
  shift 2
  SEEN=""
  deadline=$(($(date +%s%N) + seconds * 1000000000))
  until "$@"; do
    if (($(date +%s%N) >= deadline)); then
      [ "$what" != - ] || return 1
      fail "waited $seconds s for $what${SEEN:+ (last: $SEEN)}"
    fi
    sleep 0.1
  done
}

# is_running PID: true while the process lives (a zombie has ended).
is_running() {
  [ -r "/proc/$1/stat" ] || return 1
  [ "$(sed 's/.*) //' "/proc/$1/stat" | cut -d' ' -f1)" != Z ]
}
has_ended() { ! is_running "$1"; }

# wait_exit PID SECONDS: waits for the process to end and puts its exit
# status in EXIT_STATUS; fails when it is still running after SECONDS.
wait_exit() {
  wait_until "$2" "process $1 to end" has_ended "$1"
  EXIT_STATUS=0
  wait "$1" || EXIT_STATUS=$?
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

# sleeps_over PID SECONDS: the main thread's sleeps over that time (the
# game's stillness, or its running, watched).
sleeps_over() {
  local before
  before=$(sleeps_of "$1")
  sleep "$2"
  echo $(($(sleeps_of "$1") - before))
}
