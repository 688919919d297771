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

# The recipe: this script, the fetcher and the toolchain file. A change in
# any of them builds every library again, from scratch.
recipe=$(cat "$0" "$here/fetch-sources.sh" "$here/deb-src.py" "$toolchain" | sha256sum | cut -c1-16)
mkdir -p "$dir/stamps"
if [ "$(cat "$dir/stamps/recipe" 2>/dev/null)" != "$recipe" ]; then
  rm -rf "$prefix" "$dir/build" "$dir/stamps"
  mkdir -p "$dir/stamps"
  echo "$recipe" >"$dir/stamps/recipe"
fi

source_of() { find "$dir/src" -mindepth 1 -maxdepth 1 -type d -name "$1-*" | head -n1; }

# The paths of the sources and builds are written into the libraries (in
# assertion messages): mapped to fixed names, so that the folder the build
# runs in leaves no trace. Quoted for the shell that runs the compiler, as
# the folder's name may hold spaces.
flags="\"-ffile-prefix-map=$dir/src=/deps/src\" \"-ffile-prefix-map=$dir/build=/deps/build\""
cmake_common=(
  -G Ninja
  -DCMAKE_TOOLCHAIN_FILE="$toolchain"
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix"
  -DCMAKE_C_FLAGS="$flags"
  -DCMAKE_CXX_FLAGS="$flags"
  -DBUILD_SHARED_LIBS=OFF
)

# build NAME [CMAKE_OPTION...]: configures and builds NAME's source in
# DIR/build/NAME; the caller installs it.
configure_and_build() {
  local name=$1 src
  shift
  src=$(source_of "$name")
  rm -rf "$dir/build/$name"
  cmake -S "$src" -B "$dir/build/$name" "${cmake_common[@]}" "$@" >"$dir/build-$name.log" 2>&1 ||
    { tail -n 30 "$dir/build-$name.log" >&2; exit 1; }
}

# step NAME FUNCTION: runs the library's recipe unless it is done; reports its time.
step() {
  local name=$1 started
  [ -f "$dir/stamps/$name" ] && return 0
  started=$(date +%s)
  echo "deps: building $name ($(cat "$(source_of "$name")/.debian-version" 2>/dev/null || echo '?'))"
  "$2" "$name"
  touch "$dir/stamps/$name"
  echo "deps: $name done in $(($(date +%s) - started)) s"
}

# zlib: its CMake builds a shared and a static library together; only the
# static one is built, and installed by hand as libz.a, the name the other
# libraries look for.
zlib() {
  configure_and_build zlib
  cmake --build "$dir/build/zlib" -j"$jobs" --target zlibstatic >>"$dir/build-zlib.log" 2>&1 ||
    { tail -n 30 "$dir/build-zlib.log" >&2; exit 1; }
  install -D -m 644 "$dir/build/zlib/libzlibstatic.a" "$prefix/lib/libz.a"
  install -D -m 644 -t "$prefix/include" "$(source_of zlib)/zlib.h" "$dir/build/zlib/zconf.h"
}

build_and_install() {
  { cmake --build "$dir/build/$1" -j"$jobs" && cmake --install "$dir/build/$1"; } >>"$dir/build-$1.log" 2>&1 ||
    { tail -n 30 "$dir/build-$1.log" >&2; exit 1; }
}

libpng() {
  configure_and_build libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  build_and_install libpng1.6
}

# libjpeg-turbo: the libjpeg and TurboJPEG libraries with their SIMD code
# (NASM), as on Linux. Its install also wants the command-line tools, which
# the game has no use for: the two libraries and their headers are built and
# installed alone.
libjpeg_turbo() {
  configure_and_build libjpeg-turbo -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=ON \
    -DWITH_JAVA=OFF -DREQUIRE_SIMD=ON
  local build=$dir/build/libjpeg-turbo src
  src=$(source_of libjpeg-turbo)
  cmake --build "$build" -j"$jobs" --target jpeg-static turbojpeg-static >>"$dir/build-libjpeg-turbo.log" 2>&1 ||
    { tail -n 30 "$dir/build-libjpeg-turbo.log" >&2; exit 1; }
  install -D -m 644 -t "$prefix/lib" "$build/libjpeg.a" "$build/libturbojpeg.a"
  install -D -m 644 -t "$prefix/include" "$src/jpeglib.h" "$src/jerror.h" "$src/jmorecfg.h" \
    "$src/turbojpeg.h" "$build/jconfig.h"
  install -D -m 644 -t "$prefix/lib/pkgconfig" "$build/pkgscripts/libjpeg.pc" "$build/pkgscripts/libturbojpeg.pc"
}

# FreeType: with zlib (compressed fonts), without bzip2, PNG glyphs,
# HarfBuzz or Brotli.
freetype() {
  configure_and_build freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  build_and_install freetype
}

# SDL2: the static library and SDL2main, no tests.
sdl2() {
  configure_and_build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF \
    -DSDL2_DISABLE_UNINSTALL=ON
  build_and_install libsdl2
}

step zlib zlib
step libpng1.6 libpng
step libjpeg-turbo libjpeg_turbo
step freetype freetype
step libsdl2 sdl2
