# shellcheck shell=bash
# The browser's recipes of the libraries, sourced by
# dists/common/build-libraries.sh: built with Debian's emscripten.

# emcc runs its JavaScript optimiser under node, which finds Debian's acorn
# only here; emcc itself runs under Debian's Python, not another python3
# found first on the PATH.
export NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3

recipe_files=("$target/sdl2/CMakeLists.txt")

# zlib: by its own configure and Makefile (its CMake wants a file Debian's
# source leaves out), in a copy of the source, as the configure script
# builds where it stands. Only the static library and its headers.
build_zlib() {
  local build=$dir/build/zlib log=$dir/build-zlib.log
  rm -rf "$build" && mkdir -p "$dir/build" && cp -R "$(source_of "$dir" zlib)" "$build"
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
build_libpng() { build_libpng_static -DPNG_HARDWARE_OPTIMIZATIONS=OFF; }

# libjpeg-turbo: the libjpeg and TurboJPEG libraries without SIMD code.
build_libjpeg_turbo() { build_libjpeg_turbo_static -DWITH_SIMD=OFF; }

# SDL2: its sources with SDL's own emscripten configuration
# (dists/web/sdl2), not SDL's CMake.
build_sdl2() {
  configure_and_build_from libsdl2 "$target/sdl2" -DSDL2_SOURCE_DIR="$(source_of "$dir" libsdl2)"
  build_and_install libsdl2
}
