#!/usr/bin/env python3
"""zip.py ARCHIVE FOLDER EPOCH [flat]: FOLDER (its own name as the archive's
one top folder; with `flat`, FOLDER's contents at the archive's top, as a
games page wants a web game's index.html) zipped into ARCHIVE, the same bytes
every time: the entries in a fixed order (by path), every time stamp EPOCH
(seconds, as SOURCE_DATE_EPOCH), fixed permissions, nothing of the build
machine's user or clock."""
import os
import sys
import time
import zipfile

archive, folder, epoch = sys.argv[1], sys.argv[2].rstrip("/"), int(sys.argv[3])
# A zip stores a date from 1980 on, in no time zone: the epoch's UTC.
stamp = time.gmtime(max(epoch, 315532800))[:6]
flat = sys.argv[4:] == ["flat"]
top = "" if flat else os.path.basename(folder) + "/"

paths = []
for parent, folders, files in os.walk(folder):
    folders.sort()
    relative = os.path.relpath(parent, folder)
    base = top if relative == "." else top + relative.replace(os.sep, "/") + "/"
    if base:
        paths.append((base, None))
    for name in sorted(files):
        paths.append((base + name, os.path.join(parent, name)))
paths.sort(key=lambda entry: entry[0])

temporary = archive + ".part"
with zipfile.ZipFile(temporary, "w") as out:
    for name, source in paths:
        info = zipfile.ZipInfo(name, date_time=stamp)
        info.create_system = 0  # as a Windows zip: no Unix owner or modes
        if source is None:
            info.external_attr = 0x10  # a folder
            out.writestr(info, b"")
        else:
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0x20  # a file, to be archived
            with open(source, "rb") as data:
                out.writestr(info, data.read(), compresslevel=9)
os.replace(temporary, archive)
