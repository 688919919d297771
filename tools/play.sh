#!/usr/bin/env bash
# Installs what playing needs and is missing (the compiler, CMake, the game's
# libraries and its font), builds the game alone, then plays. The game reads
# its pictures from ./img, so it runs in this folder.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh play
exec "$(cmake -P cmake/build-folder.cmake default)/quintarel"
