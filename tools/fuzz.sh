#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 30).
#   tools/fuzz.sh [SECONDS [TARGET...]]     TARGET: image, script (default both)
# Each run's whole log is kept in build-fuzz/fuzz-TARGET.log; a crash stops
# the script with its report and leaves the input in build-fuzz/crash-TARGET-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(image script)
build=$(cmake -P cmake/build-folder.cmake fuzz)
QUINTAREL_NO_BUILD=1 tools/setup.sh play sanitize
# Configured once, by its preset (CMake configures it again itself when its
# CMakeLists change).
[ -f "$build/CMakeCache.txt" ] || cmake --preset fuzz
cmake --build --preset fuzz --target fuzz-image fuzz-script fuzz-seeds
corpus=$build/corpus
mkdir -p "$corpus/image" "$corpus/script" "$build/seeds/image" "$build/seeds/script"
"$build/fuzz/fuzz-seeds" "$build/seeds/image" "$build/seeds/script"
# One allocation past 256 MiB is a fault of ours (the largest picture the kit
# takes, 4096 x 4096, is 64 MiB); the whole process has libFuzzer's usual 2 GiB:
# AddressSanitizer holds up to 256 MiB of freed memory in quarantine and a fast
# machine fills it within the run: at 512 MiB a clean run failed there.
for target in "${targets[@]}"; do
  echo "fuzz: $target for ${seconds}s"
  log=$build/fuzz-$target.log
  if ! "$build/fuzz/fuzz-$target" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=256 \
      -timeout=10 -print_final_stats=1 -artifact_prefix="$build/crash-$target-" \
      "$corpus/$target" "$build/seeds/$target" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz: $target failed; its input is in $build/crash-$target-*, the whole log in $log" >&2
    exit 1
  fi
  grep -E '^(Done|stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb))' "$log"
done
