#!/usr/bin/python3
"""favicon.py ICO OUT: the game's Windows icon cut down to the sizes a
browser shows a page by (up to 64 x 64; its 256 x 256 picture is most of
its bytes), in the same format, the pictures' bytes as they are."""
import struct
import sys

data = open(sys.argv[1], "rb").read()
reserved, kind, count = struct.unpack_from("<HHH", data)
if reserved != 0 or kind != 1:
    sys.exit(f"favicon: {sys.argv[1]} is not an icon")
entries = []
for i in range(count):
    width, height, colours, zero, planes, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
    # 0 stands for 256.
    if 0 < width <= 64 and 0 < height <= 64:
        entries.append(((width, height, colours, zero, planes, bits), data[offset:offset + size]))
if not entries:
    sys.exit(f"favicon: no picture of 64 x 64 or less in {sys.argv[1]}")
out = struct.pack("<HHH", 0, 1, len(entries))
at = 6 + 16 * len(entries)
for fields, picture in entries:
    out += struct.pack("<BBBBHHII", *fields, len(picture), at)
    at += len(picture)
out += b"".join(picture for _, picture in entries)
open(sys.argv[2], "wb").write(out)
