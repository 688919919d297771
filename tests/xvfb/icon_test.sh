# The window carries the game's icon (_NET_WM_ICON, which window managers
# and task bars show): the picture of img/icon.png, the installed icon,
# pixel for pixel.
source "$(dirname "$0")/../harness/x11.sh"
: "${QUINTAREL_SOURCE_DIR:?}"
start_xvfb
start_focused_game

xprop -len 1000000 -id "$WID" -notype 32c _NET_WM_ICON >icon.txt 2>/dev/null || fail "xprop cannot read the window"
grep -q '^_NET_WM_ICON = ' icon.txt || fail "the window has no icon: $(head -c 200 icon.txt)"
# One or more pictures of WIDTH, HEIGHT, then ARGB pixels: the first one as RGBA bytes.
/usr/bin/python3 - icon.txt icon.rgba >icon.size <<'PY' || fail "the window's icon cannot be read"
import struct, sys
values = [int(v) for v in open(sys.argv[1]).read().split("=", 1)[1].replace(",", " ").split()]
width, height = values[0], values[1]
pixels = values[2:2 + width * height]
assert len(pixels) == width * height, "the icon holds fewer pixels than its size says"
with open(sys.argv[2], "wb") as out:
    for argb in pixels:
        out.write(struct.pack("BBBB", (argb >> 16) & 255, (argb >> 8) & 255, argb & 255, argb >> 24))
print(f"{width}x{height}")
PY
size=$(cat icon.size)
expected=$(identify -format '%wx%h' "$QUINTAREL_SOURCE_DIR/img/icon.png")
[ "$size" = "$expected" ] || fail "the window's icon is $size, img/icon.png $expected"
convert -size "$size" -depth 8 rgba:icon.rgba icon.png
differ=$(compare -metric AE icon.png "$QUINTAREL_SOURCE_DIR/img/icon.png" null: 2>&1 || true)
[ "$differ" = 0 ] || fail "the window's icon differs from img/icon.png in $differ pixels"
echo "ok: the window's icon is img/icon.png's picture, $size"
