# shellcheck shell=bash
# The Windows recipes of the libraries, sourced by
# dists/common/build-libraries.sh: built with MinGW-w64, each with its own
# CMake.

# zlib: its CMake builds a shared and a static library together; only the
# static one is built, and installed by hand as libz.a, the name the other
# libraries look for.
build_zlib() {
  configure_and_build zlib
  build_targets zlib zlibstatic
  install -D -m 644 "$dir/build/zlib/libzlibstatic.a" "$prefix/lib/libz.a"
  install -D -m 644 -t "$prefix/include" "$(source_of "$dir" zlib)/zlib.h" "$dir/build/zlib/zconf.h"
}

# libpng as steps.sh builds it.
build_libpng() { build_libpng_static; }

# libjpeg-turbo: with its SIMD code (NASM), as on Linux.
build_libjpeg_turbo() { build_libjpeg_turbo_static -DREQUIRE_SIMD=ON; }

# SDL2: the static library and SDL2main, no tests.
build_sdl2() {
  configure_and_build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF \
    -DSDL2_DISABLE_UNINSTALL=ON
  build_and_install libsdl2
}
