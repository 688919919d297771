#!/usr/bin/env bash
# dists/common/build-libraries.sh TARGET DIR: the game's libraries
# (libraries.txt) for a release's target, static, built from Debian's own
# source packages (the versions the Linux build links, fetched by
# fetch-sources.sh) with the target's toolchain (dists/TARGET/toolchain.cmake)
# and installed into DIR/prefix. Each is built by its recipe, build_NAME
# (NAME as the table names it, in lower case, - as _): steps.sh's, or the
# target's own in dists/TARGET/libraries.sh, which also gives the options
# the shared recipes take, keeping only what the game needs: no tests, tools
# or shared libraries. No emscripten port is used (they download). A library
# already built by the same recipe is kept, so a second run does nothing.
# Prints nothing but its progress, with each library's time; the prefix is
# DIR/prefix.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
(($# == 2)) || { echo "usage: build-libraries.sh TARGET DIR" >&2; exit 2; }
target=$root/dists/$1
[ -f "$target/libraries.sh" ] || { echo "build-libraries: no target $1 (no $target/libraries.sh)" >&2; exit 2; }
toolchain=$target/toolchain.cmake
mkdir -p "$2"
dir=$(cd "$2" && pwd)
prefix=$dir/prefix
jobs=${QUINTAREL_JOBS:-2}

"$here/fetch-sources.sh" "$dir"

# shellcheck source=steps.sh
. "$here/steps.sh"
# The target's recipes, and recipe_files: the files besides this script's
# that they build from.
recipe_files=()
# shellcheck source=/dev/null
. "$target/libraries.sh"
start_recipe "$toolchain" "$target/libraries.sh" "${recipe_files[@]}"

while read -r name source _; do
  recipe=build_$(echo "$name" | tr '[:upper:]-' '[:lower:]_')
  declare -F "$recipe" >/dev/null || { echo "build-libraries: no recipe $recipe for $1" >&2; exit 1; }
  step "$source" "$recipe"
done < <(libraries)
