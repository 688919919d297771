# The steps that build the game's libraries from their Debian sources, the
# same for every target: sourced by build-libraries.sh, after it sets dir
# (the deps folder, its sources fetched into dir/src), prefix (where the
# libraries go) and jobs, and before the target's own recipes
# (dists/TARGET/libraries.sh), which use them.

# shellcheck source=libraries.sh
. "$(dirname "${BASH_SOURCE[0]}")/libraries.sh"

# start_recipe TOOLCHAIN FILE...: the recipe is the CMake toolchain file,
# the other files given, the table, the fetcher and these scripts. A change
# in any of them builds every library again, from scratch. Every library's
# CMake is then given the toolchain, the prefix and the prefix map below.
start_recipe() {
  local here recipe
  cmake_common=(
    -G Ninja
    -DCMAKE_TOOLCHAIN_FILE="$1"
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_PREFIX_PATH="$prefix"
    -DCMAKE_FIND_ROOT_PATH="$prefix"
    -DCMAKE_C_FLAGS="$prefix_map"
    -DCMAKE_CXX_FLAGS="$prefix_map"
    -DBUILD_SHARED_LIBS=OFF
  )
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  recipe=$(cat "$@" "$here"/{steps.sh,build-libraries.sh,libraries.sh,libraries.txt,fetch-sources.sh,deb-src.py} |
    sha256sum | cut -c1-16)
  mkdir -p "$dir/stamps"
  if [ "$(cat "$dir/stamps/recipe" 2>/dev/null)" != "$recipe" ]; then
    rm -rf "$prefix" "$dir/build" "$dir/stamps"
    mkdir -p "$dir/stamps"
    echo "$recipe" >"$dir/stamps/recipe"
  fi
}

# The paths of the sources and builds are written into the libraries (in
# assertion messages): mapped to fixed names, so that the folder the build
# runs in leaves no trace. Quoted for the shell that runs the compiler, as
# the folder's name may hold spaces.
prefix_map="\"-ffile-prefix-map=$dir/src=/deps/src\" \"-ffile-prefix-map=$dir/build=/deps/build\""

# configure_and_build_from NAME SOURCE [CMAKE_OPTION...]: configures SOURCE
# in DIR/build/NAME; configure_and_build NAME [CMAKE_OPTION...]: NAME's own
# source. The caller builds and installs it.
configure_and_build_from() {
  local name=$1 src=$2
  shift 2
  rm -rf "$dir/build/$name"
  cmake -S "$src" -B "$dir/build/$name" "${cmake_common[@]}" "$@" >"$dir/build-$name.log" 2>&1 ||
    { tail -n 30 "$dir/build-$name.log" >&2; exit 1; }
}
configure_and_build() {
  local name=$1
  shift
  configure_and_build_from "$name" "$(source_of "$dir" "$name")" "$@"
}

# build_targets NAME [TARGET...]: builds those targets of NAME's build (all with none).
build_targets() {
  local name=$1
  shift
  local targets=()
  (($#)) && targets=(--target "$@")
  cmake --build "$dir/build/$name" -j"$jobs" "${targets[@]}" >>"$dir/build-$name.log" 2>&1 ||
    { tail -n 30 "$dir/build-$name.log" >&2; exit 1; }
}

build_and_install() {
  build_targets "$1"
  cmake --install "$dir/build/$1" >>"$dir/build-$1.log" 2>&1 || { tail -n 30 "$dir/build-$1.log" >&2; exit 1; }
}

# step NAME FUNCTION: runs the library's recipe unless it is done; reports its time.
step() {
  local name=$1 started
  [ -f "$dir/stamps/$name" ] && return 0
  started=$(date +%s)
  echo "deps: building $name ($(cat "$(source_of "$dir" "$name")/.debian-version" 2>/dev/null || echo '?'))"
  "$2"
  touch "$dir/stamps/$name"
  echo "deps: $name done in $(($(date +%s) - started)) s"
}

# build_libpng_static [CMAKE_OPTION...]: the static library only, on the prefix's zlib.
build_libpng_static() {
  configure_and_build libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" "$@"
  build_and_install libpng1.6
}

# build_libjpeg_turbo_static [CMAKE_OPTION...]: the libjpeg and TurboJPEG libraries.
# Its install also wants the command-line tools, which the game has no use
# for: the two libraries and their headers are built and installed alone.
build_libjpeg_turbo_static() {
  configure_and_build libjpeg-turbo -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=ON \
    -DWITH_JAVA=OFF "$@"
  local build=$dir/build/libjpeg-turbo src
  src=$(source_of "$dir" libjpeg-turbo)
  build_targets libjpeg-turbo jpeg-static turbojpeg-static
  install -D -m 644 -t "$prefix/lib" "$build/libjpeg.a" "$build/libturbojpeg.a"
  install -D -m 644 -t "$prefix/include" "$src/jpeglib.h" "$src/jerror.h" "$src/jmorecfg.h" \
    "$src/turbojpeg.h" "$build/jconfig.h"
  install -D -m 644 -t "$prefix/lib/pkgconfig" "$build/pkgscripts/libjpeg.pc" "$build/pkgscripts/libturbojpeg.pc"
}

# FreeType: with zlib (compressed fonts), without bzip2, PNG glyphs,
# HarfBuzz or Brotli.
build_freetype() {
  configure_and_build freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  build_and_install freetype
}
