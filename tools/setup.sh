#!/usr/bin/env bash
# Installs what is missing from Debian's packages, then configures and builds
# the game, the headless runner and the tests in ./build. Running it again
# does only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake g++ make ninja-build pkg-config
  libsdl2-dev libx11-dev libpng-dev libturbojpeg0-dev libfreetype-dev libfontconfig-dev fonts-noto-cjk fonts-dejavu-core
  libcairo2-dev libpango1.0-dev
  libgtest-dev nlohmann-json3-dev libbenchmark-dev clang libsfml-dev liballegro5-dev libxtst-dev
  xvfb xdotool x11-utils imagemagick desktop-file-utils libxdamage-dev openbox
  libwayland-dev weston libdecor-0-plugin-1-cairo
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

build=${QUINTAREL_BUILD:-build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
cmake --build "$build"
