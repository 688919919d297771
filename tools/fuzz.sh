#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 30).
#   tools/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=build-fuzz
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUINTAREL_FUZZ=ON -DQUINTAREL_SANITIZE=ON -DQUINTAREL_TESTS=OFF
fi
cmake --build "$build" --target fuzz-image fuzz-script fuzz-seeds
corpus=$build/corpus
mkdir -p "$corpus/image" "$corpus/script" "$build/seeds/image" "$build/seeds/script"
"$build/fuzz/fuzz-seeds" "$build/seeds/image" "$build/seeds/script"
for target in image script; do
  echo "fuzz: $target for ${seconds}s"
  "$build/fuzz/fuzz-$target" -max_total_time="$seconds" -rss_limit_mb=512 -malloc_limit_mb=256 \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$build/crash-$target-" "$corpus/$target" "$build/seeds/$target" 2>&1 | tail -n 12
done
