#!/usr/bin/env bash
# tools/web/deps.sh DIR: the game's libraries for the browser, static,
# built with Debian's emscripten from Debian's own source packages (the
# versions the Linux build links, fetched as for Windows) and installed into
# DIR/prefix. No emscripten port is used (they download). A library already
# built by the same recipe is kept, so a second run does nothing. Prints
# nothing but its progress, with each library's time.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
toolchain=$root/cmake/emscripten-wasm32.cmake
mkdir -p "$1"
dir=$(cd "$1" && pwd)
prefix=$dir/prefix
jobs=${QUINTAREL_JOBS:-2}
# emcc runs its JavaScript optimiser under node, which finds Debian's acorn
# only here; emcc itself runs under Debian's Python, not another python3
# found first on the PATH.
export NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3

"$root/tools/windows/fetch-sources.sh" "$dir"

# shellcheck source=../windows/steps.sh
. "$root/tools/windows/steps.sh"
start_recipe "$toolchain" "$0" "$here/sdl2/CMakeLists.txt"

# zlib: by its own configure and Makefile (its CMake wants a file Debian's
# source leaves out), in a copy of the source, as the configure script
# builds where it stands. Only the static library and its headers.
zlib() {
  local build=$dir/build/zlib log=$dir/build-zlib.log
  rm -rf "$build" && mkdir -p "$dir/build" && cp -R "$(source_of zlib)" "$build"
  {
    (cd "$build" && CC=emcc AR=emar RANLIB=emranlib CFLAGS="-O2 -ffile-prefix-map=$build=/deps/build/zlib" \
      ./configure --static --prefix="$prefix") &&
      make -C "$build" -j"$jobs" libz.a
  } >"$log" 2>&1 || { tail -n 30 "$log" >&2; exit 1; }
  install -D -m 644 "$build/libz.a" "$prefix/lib/libz.a"
  install -D -m 644 -t "$prefix/include" "$build/zlib.h" "$build/zconf.h"
}

# libpng: without the x86 SSE filters (the target is wasm32, which CMake
# calls x86).
libpng() { build_libpng -DPNG_HARDWARE_OPTIMIZATIONS=OFF; }

# libjpeg-turbo: the libjpeg and TurboJPEG libraries without SIMD code.
libjpeg_turbo() { build_libjpeg_turbo -DWITH_SIMD=OFF; }

# SDL2: its sources with SDL's own emscripten configuration
# (tools/web/sdl2), not SDL's CMake.
sdl2() {
  configure_and_build_from libsdl2 "$here/sdl2" -DSDL2_SOURCE_DIR="$(source_of libsdl2)"
  build_and_install libsdl2
}

step zlib zlib
step libpng1.6 libpng
step libjpeg-turbo libjpeg_turbo
step freetype build_freetype
step libsdl2 sdl2
