# What quintarel.exe carries inside itself, to play alone as it should look
# (RCDATA resources numbered from 1, CARRIED_FILES naming them one a line):
# every file of the zip's img folder and every font of its fonts folder,
# byte for byte, and nothing else; in the build's program and in the zip's.
# A file left out, or one carried as an incremental build left it (its
# resources not built again when the file changed), fails here.
source "$(dirname "$0")/../harness/wine.sh"
need python3
need_windows_build
: "${QUINTAREL_SOURCE_DIR:?}"

for exe in "$WINDOWS_BUILD/quintarel.exe" "$WINDOWS_GAME_DIR/quintarel.exe"; do
  PYTHONPATH=$QUINTAREL_SOURCE_DIR/tests/harness /usr/bin/python3 - "$exe" "$WINDOWS_GAME_DIR" <<'PY' ||
import os, sys
from pe_resources import resources

exe, game = sys.argv[1], sys.argv[2]
found = resources(exe)
RCDATA = 10
index = found.get((RCDATA, "CARRIED_FILES"))
if index is None:
    sys.exit("no CARRIED_FILES")
names = index.decode("utf-8").split("\n")
if names[-1] != "":
    sys.exit("CARRIED_FILES does not end with a line's end")
names = names[:-1]
carried = {}
for number, name in enumerate(names, 1):
    if (RCDATA, number) not in found:
        sys.exit(f"{name}: no resource {number}")
    carried[name] = found[(RCDATA, number)]
extra = sorted(number for kind, number in found if kind == RCDATA and isinstance(number, int) and number > len(names))
if extra:
    sys.exit(f"resources {extra} are in no line of CARRIED_FILES")

shipped = {}
for folder, wanted in (("img", lambda name: True), ("fonts", lambda name: name.endswith(".otf"))):
    for top, _, files in os.walk(os.path.join(game, folder)):
        for file in files:
            path = os.path.join(top, file)
            name = os.path.relpath(path, game).replace(os.sep, "/")
            if wanted(name):
                shipped[name] = open(path, "rb").read()
wrong = [f"{name}: not carried" for name in sorted(shipped.keys() - carried.keys())]
wrong += [f"{name}: carried, not shipped" for name in sorted(carried.keys() - shipped.keys())]
wrong += [f"{name}: carried as other bytes" for name in sorted(shipped.keys() & carried.keys()) if shipped[name] != carried[name]]
if not any(name.startswith("img/") for name in carried) or not any(name.startswith("fonts/") for name in carried):
    wrong.append(f"carries {len(carried)} files, not both folders' files")
if wrong:
    sys.exit("; ".join(wrong))
print(f"{len(carried)} files, {sum(map(len, carried.values()))} bytes")
PY
    fail "$exe does not carry the zip's pictures and font as they are"
  echo "ok: $exe carries every picture and font the zip ships, as they are, and nothing else"
done
