#!/usr/bin/env bash
# Installs from Debian's packages what the chosen groups need and is missing,
# then configures (CMakePresets.json's preset QUINTAREL_PRESET, `default`
# unless given, in the folder it names) and builds. Running it again does only what
# changed: the build folder is configured once, and CMake configures it
# again itself when its CMakeLists change.
#
#   tools/setup.sh [GROUP...] [CMAKE_OPTION...]
#
# GROUP is one of the groups below; with none, every group but `package`,
# `windows` and `web` (everything a developer uses). CMAKE_OPTION (anything
# starting with -), when given, is passed to CMake with the preset,
# configuring again. With only the `play` group, only the game is built.
# Configuring needs only the `play` group: each optional part (tests, fuzz
# targets, benchmarks, the pictures' generator) is left out, with one line
# saying so, when its group is missing. QUINTAREL_NO_BUILD=1: install the
# packages only.
set -euo pipefail
cd "$(dirname "$0")/.."

# The packages, by purpose: one line adds one to a group. These lists are the
# only ones: the table in docs/architecture.md and debian/control are checked
# against them (tests/unit/project/packages_test.cpp).
declare -A group
# Playing: the compiler, CMake, the game's libraries and its font, the
# title bar libdecor draws on a Wayland desktop whose compositor draws none,
# and the Wayland protocols' descriptions with the scanner that turns the
# viewporter's into code.
group[play]="cmake g++ ninja-build pkg-config
  libsdl2-dev libx11-dev libwayland-dev wayland-protocols libwayland-bin libpng-dev libturbojpeg0-dev
  libfreetype-dev libfontconfig-dev fonts-noto-cjk libdecor-0-plugin-1-cairo"
# The tests: Google Test and a JSON reader, and the tools the real-window
# tests drive and watch the game with: X (with and without a window manager),
# a Wayland compositor nested in it with its Xwayland, Mesa's OpenGL drawn by
# the processor (for the path through SDL's accelerated renderer), and the
# keyboard layouts to switch it to (XTest presses keys in a layout xdotool
# would switch away from); XFixes shows the pointer's picture.
group[tests]="libgtest-dev nlohmann-json3-dev
  xvfb xdotool x11-utils x11-xkb-utils xkb-data imagemagick desktop-file-utils libxdamage-dev libxtst-dev
  libxfixes-dev openbox weston xwayland libgl1-mesa-dri"
# The sanitizers and the fuzz targets: clang and its runtimes (libFuzzer,
# ASan); GCC's sanitizers come with g++.
group[sanitize]="clang libclang-rt-14-dev"
# The pictures' generator (tools/art): Cairo, Pango and the fonts it draws with.
group[art]="libcairo2-dev libpango1.0-dev fonts-dejavu-core"
# The benchmarks (tools/bench.sh): Google Benchmark, a private X server whose
# window damage counts the frames shown and whose XTest sends the keys timed,
# and the peers' libraries (SFML, Allegro 5).
group[bench]="libbenchmark-dev libxdamage-dev libxtst-dev xvfb xdotool x11-utils weston
  libsfml-dev liballegro5-dev"
# The Windows release (dists/windows/build.sh): MinGW-w64 (its POSIX threads flavour,
# for std::thread), NASM for libjpeg-turbo's SIMD code, dpkg-source to unpack
# the libraries' Debian sources, NSIS for the installer, fonttools to cut
# the font; Wine runs its tests.
group[windows]="cmake ninja-build g++-mingw-w64-x86-64-posix mingw-w64-tools nasm dpkg-dev git
  nsis fonttools fonts-noto-cjk python3 wine64 wine"
# The browser's build (dists/web/build.sh) and its tests: Debian's emscripten (with
# its clang and acorn) and the node it runs JavaScript with, CMake and make
# for the libraries' own builds, dpkg-source to unpack their Debian sources,
# fonttools to cut the page's font from Noto Sans CJK, and headless Chromium
# driven over the DevTools protocol by Python's websocket client.
group[web]="emscripten nodejs cmake ninja-build make dpkg-dev python3 fonttools fonts-noto-cjk chromium
  python3-websocket"
# The Debian package (dists/linux/package.sh) and its checks.
group[package]="build-essential git debhelper lintian appstream desktop-file-utils xvfb x11-utils imagemagick"

groups=()
cmake_options=()
for arg in "$@"; do
  case $arg in
    -*) cmake_options+=("$arg") ;;
    *)
      [ -n "${group[$arg]+set}" ] || { echo "setup: no group $arg (groups: ${!group[*]})" >&2; exit 2; }
      groups+=("$arg") ;;
  esac
done
((${#groups[@]})) || groups=(play tests sanitize art bench)

packages=()
for g in "${groups[@]}"; do
  # shellcheck disable=SC2206 # the lists are split into their words
  packages+=(${group[$g]})
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  readarray -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

[ "${QUINTAREL_NO_BUILD:-}" != 1 ] || exit 0

preset=${QUINTAREL_PRESET:-default}
build=$(cmake -P cmake/build-folder.cmake "$preset")
if [ ! -f "$build/CMakeCache.txt" ] || ((${#cmake_options[@]})); then
  mkdir -p "$build"
  log=$build/configure.log
  cmake --preset "$preset" "${cmake_options[@]}" > "$log" || { cat "$log" >&2; exit 1; }
  grep -E '^-- .* not built' "$log" || true
fi

if [ "${groups[*]}" = play ]; then
  cmake --build --preset "$preset" --target quintarel
else
  cmake --build --preset "$preset"
fi
