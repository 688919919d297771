#!/usr/bin/env bash
# dists/common/font.sh OUTDIR: the game's font for Windows, which may have
# no Japanese face: the two faces of Debian's Noto Sans CJK (fonts-noto-cjk)
# that the Linux game's fontconfig picks for the thicknesses the game asks
# (Regular for up to 5, Bold from 6), each cut down to the characters the
# game can draw: every character of the texts in src/render and src/scenes,
# and printable ASCII for the numbers it formats; with the characters of the
# kit's own text code (src/kit/text): those it tells a Japanese face by, so
# that it takes these, and the tall ideographs it measures a face's top
# with, so that texts stand where the whole faces put them. Hinting, metrics
# and names are kept, so the faces draw as the whole ones do. Writes
# OUTDIR/quintarel-sans-regular.otf, OUTDIR/quintarel-sans-bold.otf and the
# font's licence, OUTDIR/LICENSE-OFL.txt. The same sources give the same bytes.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$1
fonts=/usr/share/fonts/opentype/noto
family="Noto Sans CJK JP"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The characters: those of every string literal in the drawing and scene
# code (the included headers' names are ASCII anyway), the kit's text code's
# character and string literals, and ASCII.
{
  grep -rhoP '"(?:[^"\\]|\\.)*"' "$root/src/render" "$root/src/scenes"
  grep -rhoP "U'[^']+'|U\"[^\"]+\"" "$root/src/kit/text"
  /usr/bin/python3 -c 'print("".join(map(chr, range(0x20, 0x7f))))'
} >"$work/text.txt"

for style in Regular Bold; do
  collection=$fonts/NotoSansCJK-$style.ttc
  [ -f "$collection" ] || { echo "font: $collection is missing (fonts-noto-cjk)" >&2; exit 1; }
  # The collection's face of the family, by its name, as the kit finds it.
  index=$(/usr/bin/python3 - "$collection" "$family" <<'PY'
import sys
from fontTools.ttLib import TTCollection
for i, font in enumerate(TTCollection(sys.argv[1], lazy=True).fonts):
    if font["name"].getDebugName(1) == sys.argv[2]:
        print(i)
        break
else:
    sys.exit(f"font: no face {sys.argv[2]} in {sys.argv[1]}")
PY
  )
  lower=$(echo "$style" | tr '[:upper:]' '[:lower:]')
  # The head table's time stamp is kept as it is in the package's file.
  /usr/bin/pyftsubset "$collection" --font-number="$index" --text-file="$work/text.txt" \
    --layout-features='*' --name-IDs='*' --name-languages='*' --notdef-outline --no-recalc-timestamp \
    --output-file="$out/quintarel-sans-$lower.otf"
done

# The licence: the font's own copyright and licence lines, then the SIL
# Open Font License as Debian's copyright file gives it.
/usr/bin/python3 - "$out/quintarel-sans-regular.otf" /usr/share/doc/fonts-noto-cjk/copyright \
  >"$out/LICENSE-OFL.txt" <<'PY'
import sys
from fontTools.ttLib import TTFont
names = TTFont(sys.argv[1])["name"]
print("quintarel-sans-regular.otf and quintarel-sans-bold.otf are subsets of the")
print("Regular and Bold faces of Noto Sans CJK JP (Debian's package fonts-noto-cjk).")
print()
for number in (0, 5, 7, 13):
    print(names.getDebugName(number))
print()
# The licence's own paragraph: "License: SIL-1.1" followed by its indented text.
lines = open(sys.argv[2], encoding="utf-8").read().splitlines()
for i, line in enumerate(lines):
    if line == "License: SIL-1.1" and i + 1 < len(lines) and lines[i + 1].startswith(" "):
        for text in lines[i + 1:]:
            if not text.startswith(" "):
                break
            print("" if text == " ." else text[1:])
        break
else:
    sys.exit("font: no SIL-1.1 licence text in " + sys.argv[2])
PY
