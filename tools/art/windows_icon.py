#!/usr/bin/env python3
"""The Windows program's icon: img/icon.png at the sizes Explorer, the task
bar and the title bar ask for, packed into one .ico (every size stored as
PNG, which Windows reads from Vista on).

    tools/art/windows_icon.py img/icon.png src/app/resources/quintarel.ico

ImageMagick's convert scales; the PNGs carry no time or other metadata, so
the same picture always gives the same bytes."""
import struct
import subprocess
import sys

SIZES = (16, 20, 24, 32, 40, 48, 64, 96, 128, 256)


def scaled_png(source, size):
    return subprocess.run(
        ["convert", source, "-strip", "-filter", "Lanczos", "-resize", f"{size}x{size}",
         "-define", "png:exclude-chunks=date,time", "-define", "png:compression-level=9",
         f"PNG32:-"],
        check=True, stdout=subprocess.PIPE).stdout


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: windows_icon.py ICON.png OUT.ico")
    source, out = sys.argv[1:]
    images = [(size, scaled_png(source, size)) for size in SIZES]
    header = struct.pack("<HHH", 0, 1, len(images))     # reserved, type 1 (icon), count
    offset = len(header) + 16 * len(images)
    entries, data = b"", b""
    for size, png in images:
        side = size % 256                                # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(png), offset + len(data))
        data += png
    with open(out, "wb") as f:
        f.write(header + entries + data)


if __name__ == "__main__":
    main()
