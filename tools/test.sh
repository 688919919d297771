#!/usr/bin/env bash
# Sets everything up, then runs the whole test suite: once in the normal
# build, once under AddressSanitizer and UndefinedBehaviorSanitizer, then a
# short bounded run of each fuzz target. It installs what the tests need:
# every group of tools/setup.sh but the benchmarks. The Windows release is
# built first (tools/windows.sh, in build-windows/; its libraries only the
# first time), for the normal suite's Windows and Wine tests.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# run_suite BUILD TIMEOUT: the whole suite in that build; its log is kept for
# the closing count.
run_suite() {
  (cd "$1" && ctest --output-on-failure --timeout "$2" -j2) | tee "$1/ctest.log"
}

groups=(play tests sanitize art package windows)
tools/setup.sh "${groups[@]}"
tools/windows.sh
tools/web.sh   # the browser's page, in build-web/, for the web tests
run_suite build 900

QUINTAREL_BUILD=build-asan tools/setup.sh "${groups[@]}" -DQUINTAREL_SANITIZE=ON
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite build-asan 1800

tools/fuzz.sh "${QUINTAREL_FUZZ_SECONDS:-30}"

# Both suites passed (a failure has ended the script above): one closing count.
total=$(cat build/ctest.log build-asan/ctest.log | sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' |
  awk '{ n += $1 } END { print n + 0 }')
echo "suites: $total passed, 0 failed"
