#!/usr/bin/env bash
# Sets everything up, then runs the whole test suite: the quick Linux part
# first (the unit tests, then the game's real-window tests and the soak),
# then the releases (dists/windows/build.sh and dists/web/build.sh, each in
# its preset's folder; their libraries only the first time) with the
# Windows release's tests on Linux and under Wine and the Debian package's,
# then the browser's page played in headless Chromium, then all of it again
# under AddressSanitizer and UndefinedBehaviorSanitizer, then a short
# bounded run of each fuzz target. It installs what the tests need: every
# group of tools/setup.sh but the benchmarks. The first failing suite ends
# it.
set -euo pipefail
cd "$(dirname "$0")/.."

# run_suite BUILD PART TIMEOUT CTEST_OPTION...: those tests of that build;
# the log is kept for the closing count.
run_suite() {
  local build=$1 part=$2 timeout=$3
  shift 3
  echo "test: $build, $part"
  (cd "$build" && ctest --output-on-failure --timeout "$timeout" -j2 "$@") | tee "$build/ctest-$part.log"
}
# The suites by their tests' labels.
displays='^(xvfb|renderer|wayland|xwayland|soak)$'   # the game on X and Wayland displays, and the soak
windows='^(windows|wine|package)$'                   # the Windows release, and the Debian package
web='^web$'                                          # the browser's page

groups=(play tests sanitize art package windows)
tools/setup.sh "${groups[@]}"
build=$(cmake -P cmake/build-folder.cmake default)
run_suite "$build" unit 900 -LE "$displays|$windows|$web"
run_suite "$build" linux 900 -L "$displays"
dists/windows/build.sh
dists/web/build.sh
run_suite "$build" windows 900 -L "$windows"
run_suite "$build" web 900 -L "$web"

QUINTAREL_PRESET=asan tools/setup.sh "${groups[@]}"
asan=$(cmake -P cmake/build-folder.cmake asan)
source tests/harness/common.sh --options   # the sanitisers' options, the tests' own
run_suite "$asan" all 1800

tools/fuzz.sh "${QUINTAREL_FUZZ_SECONDS:-30}"

# Every suite passed (a failure has ended the script above): one closing count.
total=$(cat "$build"/ctest-{unit,linux,windows,web}.log "$asan/ctest-all.log" |
  sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' | awk '{ n += $1 } END { print n + 0 }')
echo "suites: $total passed, 0 failed"
