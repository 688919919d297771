#!/usr/bin/env bash
# tools/windows/deps.sh DIR: the game's libraries for 64-bit Windows, static,
# built with MinGW-w64 from Debian's own source packages (the versions the
# Linux build links, fetched by fetch-sources.sh) and installed into
# DIR/prefix. Each is built with its own CMake, keeping only what the game
# needs: no tests, tools or shared libraries. A library already built by the
# same recipe is kept, so a second run does nothing. Prints nothing but its
# progress; the prefix is DIR/prefix.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
toolchain=$root/cmake/mingw-w64-x86_64.cmake
mkdir -p "$1"
dir=$(cd "$1" && pwd)
prefix=$dir/prefix
jobs=${QUINTAREL_JOBS:-2}

"$here/fetch-sources.sh" "$dir"

# shellcheck source=steps.sh
. "$here/steps.sh"
start_recipe "$toolchain" "$0"

# zlib: its CMake builds a shared and a static library together; only the
# static one is built, and installed by hand as libz.a, the name the other
# libraries look for.
zlib() {
  configure_and_build zlib
  build_targets zlib zlibstatic
  install -D -m 644 "$dir/build/zlib/libzlibstatic.a" "$prefix/lib/libz.a"
  install -D -m 644 -t "$prefix/include" "$(source_of zlib)/zlib.h" "$dir/build/zlib/zconf.h"
}

# libjpeg-turbo: with its SIMD code (NASM), as on Linux.
libjpeg_turbo() { build_libjpeg_turbo -DREQUIRE_SIMD=ON; }

# SDL2: the static library and SDL2main, no tests.
sdl2() {
  configure_and_build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF \
    -DSDL2_DISABLE_UNINSTALL=ON
  build_and_install libsdl2
}

step zlib zlib
step libpng1.6 build_libpng
step libjpeg-turbo libjpeg_turbo
step freetype build_freetype
step libsdl2 sdl2
