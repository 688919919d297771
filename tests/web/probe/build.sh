#!/usr/bin/env bash
# tests/web/probe/build.sh DEPS OUT: builds the probe page into OUT
# (index.html, index.js, index.wasm) with CMake, on the libraries that
# dists/common/build-libraries.sh installed into DEPS/prefix, found as the game's build
# finds them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
prefix=$(cd "$1/prefix" && pwd)
export EMSDK_PYTHON=/usr/bin/python3
cmake -S "$here" -B "$2" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/dists/web/toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$2"
