#!/usr/bin/env bash
# Sets everything up, then runs the whole test suite: the unit tests, the
# game's real-window tests and the soak; the releases (dists/windows/build.sh
# and dists/web/build.sh, each in its preset's folder; their libraries only
# the first time) with the Windows release's tests on Linux and under Wine
# and the Debian package's; the browser's page played in headless Chromium;
# all of it again under AddressSanitizer and UndefinedBehaviorSanitizer; and
# a short bounded run of each fuzz target. It installs what the tests need
# (every group of tools/setup.sh but the benchmarks) in one go.
#
# The steps below run side by side as soon as what each needs is built: the
# releases, the sanitised build and the fuzz targets build while the Linux
# suites run. The suites without windows run as many tests at once as this
# process may use cores (nproc, which honours taskset); they and the builds
# but the Linux one run at a lower priority than the window suites. The
# suites of window tests (the game on X and Wayland, under Wine, in
# Chromium) watch the game within deadlines, so they share the machine
# less: one such suite at a time below four cores, two from four; each runs
# one test at a time below eight cores, one for every four cores from eight
# (a test that needs the machine to itself is RUN_SERIAL in its suite).
# Each step's output goes to its own log, in test-logs/ of the Linux
# build's folder, shown whole when it fails. The first failing step stops
# the others and the script.
set -euo pipefail
cd "$(dirname "$0")/.."

cores=$(nproc)
export QUINTAREL_JOBS=$cores   # the release scripts' builds
window_suites=$((cores < 4 ? 1 : 2))           # window suites at once
window_jobs=$((cores < 8 ? 1 : cores / 4))     # and tests at once in each

# The suites by their tests' labels.
displays='^(xvfb|renderer|wayland|xwayland|soak)$'   # the game on X and Wayland displays, and the soak
windows='^(windows|wine|package)$'                   # the Windows release, and the Debian package
web='^web$'                                          # the browser's page

groups=(play tests sanitize art package windows web)
QUINTAREL_NO_BUILD=1 tools/setup.sh "${groups[@]}"
build=$(cmake -P cmake/build-folder.cmake default)
asan=$(cmake -P cmake/build-folder.cmake asan)
logs=$build/test-logs
rm -rf "$logs"
mkdir -p "$logs"

# suite BUILD TIMEOUT JOBS CTEST_OPTION...: those tests of that build, JOBS at once.
suite() {
  local build=$1 timeout=$2 jobs=$3
  shift 3
  cd "$build" && ctest --output-on-failure --timeout "$timeout" -j"$jobs" "$@"
}
# yielding COMMAND...: the step from here on below the window suites'
# priority (the builds but the Linux one, and the suites without windows),
# so that a test that watches the game's pace or its use of the processor
# gets the processor first.
yielding() { renice -n 10 -p "$BASHPID" >/dev/null; "$@"; }

# The steps: step NAME NEEDS... (the steps that must have passed first); each
# runs the function step_NAME. window_step NAME NEEDS...: a suite of window
# tests. The suites' steps are the closing count's.
declare -A needs state started pid step_of windowed
steps=()
step() { steps+=("$1"); needs[$1]=${*:2}; state[$1]=waiting; }
window_step() { step "$@"; windowed[$1]=1; }

step linux;           step_linux() { tools/setup.sh "${groups[@]}"; }   # what most suites wait on
step windows_release; step_windows_release() { yielding dists/windows/build.sh; }
step web_release;     step_web_release() { yielding dists/web/build.sh; }
# The sanitised build after the Linux one, and the fuzz targets' after it:
# no more than two large builds at once.
step asan_build linux; step_asan_build() { QUINTAREL_PRESET=asan yielding tools/setup.sh "${groups[@]}"; }
step fuzz asan_build;  step_fuzz() { yielding tools/fuzz.sh "${QUINTAREL_FUZZ_SECONDS:-30}"; }
step unit linux;      step_unit() { yielding suite "$build" 900 "$cores" -LE "$displays|$windows|$web"; }
window_step displays linux
step_displays() { suite "$build" 900 "$window_jobs" -L "$displays"; }
window_step windows linux windows_release
step_windows() { suite "$build" 900 "$window_jobs" -L "$windows"; }
window_step web linux web_release
step_web() { suite "$build" 900 "$window_jobs" -L "$web"; }
# The sanitised build's tests: those without windows, then the window tests.
step asan_unit asan_build
step_asan_unit() { yielding sanitised_suite "$cores" -LE "$displays"; }
window_step asan_displays asan_unit
step_asan_displays() { sanitised_suite "$window_jobs" -L "$displays"; }
sanitised_suite() {
  source tests/harness/common.sh --options   # the sanitisers' options, the tests' own
  suite "$asan" 1800 "$@"
}
suites=(unit displays windows web asan_unit asan_displays)

# Each step in a process group of its own, so that a failure stops it whole.
set -m
stop_all() {
  local s
  for s in "${steps[@]}"; do
    [ "${state[$s]}" != running ] || kill -- "-${pid[$s]}" 2>/dev/null || true
  done
}
trap stop_all EXIT
trap 'exit 143' TERM INT   # a cancelled run stops its steps too

start_ready() {
  local s need ready windows_running=0
  for s in "${steps[@]}"; do
    [ "${state[$s]}" != running ] || [ -z "${windowed[$s]:-}" ] || windows_running=$((windows_running + 1))
  done
  for s in "${steps[@]}"; do
    [ "${state[$s]}" = waiting ] || continue
    [ -z "${windowed[$s]:-}" ] || ((windows_running < window_suites)) || continue
    ready=1
    for need in ${needs[$s]}; do [ "${state[$need]}" = passed ] || ready=0; done
    ((ready)) || continue
    echo "test: $s started (log: $logs/$s.log)"
    ("step_$s") >"$logs/$s.log" 2>&1 </dev/null &
    step_of[$!]=$s
    pid[$s]=$!
    started[$s]=$SECONDS
    state[$s]=running
    [ -z "${windowed[$s]:-}" ] || windows_running=$((windows_running + 1))
  done
}

start_ready
while [[ " ${state[*]} " == *" running "* ]]; do
  rc=0
  wait -n -p done || rc=$?
  s=${step_of[$done]}
  if ((rc)); then
    state[$s]=failed
    cat "$logs/$s.log"
    echo "test: $s failed (status $rc) after $((SECONDS - started[$s])) s; its log: $logs/$s.log" >&2
    exit 1
  fi
  state[$s]=passed
  echo "test: $s passed in $((SECONDS - started[$s])) s ($SECONDS s so far)"
  start_ready
done

# Every suite passed (a failure has ended the script above): one closing count.
total=$(for s in "${suites[@]}"; do cat "$logs/$s.log"; done |
  sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' | awk '{ n += $1 } END { print n + 0 }')
echo "suites: $total passed, 0 failed"
