#!/usr/bin/python3
"""icons.py ICO FOLDER: the game's Windows icon's pictures of 96 x 96 and
up as FOLDER/icon-SIZE.png, for the web app manifest (a phone's home
screen, an installed app's window), their bytes as they are (the icon holds
PNGs)."""
import os
import struct
import sys

data = open(sys.argv[1], "rb").read()
reserved, kind, count = struct.unpack_from("<HHH", data)
if reserved != 0 or kind != 1:
    sys.exit(f"icons: {sys.argv[1]} is not an icon")
made = 0
for i in range(count):
    width, height, _, _, _, _, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
    width, height = width or 256, height or 256   # 0 stands for 256
    picture = data[offset:offset + size]
    if width == height and width >= 96 and picture.startswith(b"\x89PNG\r\n\x1a\n"):
        open(os.path.join(sys.argv[2], f"icon-{width}.png"), "wb").write(picture)
        made += 1
if not made:
    sys.exit(f"icons: no PNG picture of 96 x 96 or more in {sys.argv[1]}")
