#!/usr/bin/env bash
# Remakes the README's screenshots in docs/screens with the headless runner.
# The scripts below and seed 1 give the same pictures every time.
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(cmake -P cmake/build-folder.cmake default)
[ -f "$build/build.ninja" ] || tools/setup.sh play
cmake --build "$build" --target quintarel-headless > /dev/null
runner="$build/quintarel-headless"
out=docs/screens
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shot NAME PASS SCENE SCRIPT: the picture of pass PASS, which must show SCENE.
shot() {
  local name=$1 pass=$2 scene=$3 script=$4
  printf '%s' "$script" > "$work/script.txt"
  "$runner" --seed 1 --states "$work/states.jsonl" --shot "$pass:$out/$name.png" "$work/script.txt" > /dev/null
  sed -n "${pass}p" "$work/states.jsonl" | grep -q "\"scene\":\"$scene\"" ||
    { echo "screenshots: pass $pass of $name does not show $scene" >&2; exit 1; }
  echo "screenshots: $out/$name.png"
}

# Enemies gather for 330 passes, then the ship moves and fires; in pass 483
# five enemies, the ship's shots, the enemies' shots and an item are in view.
# The pause comes 30 passes later, when the middle of the field is clear.
busy='1 RETURN
330
20 LEFT
40 Z
20 RIGHT
20 Z RIGHT
40 Z
12 RIGHT
'

# A game that shoots the wrong numbers down to -150, then flies up among the
# falling enemies and sweeps from side to side until they have rammed it to
# 0 hit points; the game-over screen stays until a key is pressed.
over='1 Z
100 Z LEFT
200 Z RIGHT
200 Z LEFT
200 Z RIGHT
110 UP
'
for sweep in $(seq 25); do over+=$'100 RIGHT\n100 LEFT\n'; done

shot title 1 Title $'1\n'
shot how-to-play 2 HowToPlay $'1 DOWN\n1 RETURN\n'
shot playing 483 Playing "$busy"
shot paused 513 Paused "$busy"$'18 RIGHT\n11 Z\n1 X\n'
shot game-over "$(awk '{ n += $1 } END { print n }' <<< "$over")" GameOver "$over"
