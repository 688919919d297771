#!/usr/bin/env bash
# Sets everything up, then runs the whole test suite: once in the normal
# build, once under AddressSanitizer and UndefinedBehaviorSanitizer, then a
# short bounded run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

tools/setup.sh
(cd build && ctest --output-on-failure --timeout 900 -j2)

QUINTAREL_BUILD=build-asan tools/setup.sh -DQUINTAREL_SANITIZE=ON
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure --timeout 1800 -j2)

tools/fuzz.sh "${QUINTAREL_FUZZ_SECONDS:-30}"
