# The portable zip: one folder, Quintarel, with the program, its pictures,
# the font, README.txt and the licences, every entry dated alike; the
# program a GUI program (no console window) whose every DLL is Windows' own
# or lies beside it.
source "$(dirname "$0")/../harness/wine.sh"
need python3 x86_64-w64-mingw32-objdump
need_windows_build
: "${QUINTAREL_SOURCE_DIR:?}"

/usr/bin/python3 - "$WINDOWS_ZIP" >entries.txt <<'PY' || fail "the zip cannot be read"
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    bad = z.testzip()
    if bad:
        sys.exit(f"{bad} is damaged")
    dates = {info.date_time for info in z.infolist()}
    if len(dates) != 1:
        sys.exit(f"the entries have {len(dates)} dates")
    for info in z.infolist():
        print(info.filename)
PY
python3 -m zipfile -e "$WINDOWS_ZIP" unpacked || fail "the zip cannot be unpacked"

# One top folder.
tops=$(sed 's|/.*||' entries.txt | sort -u)
[ "$tops" = Quintarel ] || fail "the zip's top entries are: $(echo $tops)"
game=unpacked/Quintarel

# What must be there: a table of paths.
while read -r path; do
  [ -s "$game/$path" ] || fail "the zip has no $path"
done <<'FILES'
quintarel.exe
README.txt
LICENSE.txt
fonts/quintarel-sans-regular.otf
fonts/quintarel-sans-bold.otf
fonts/LICENSE-OFL.txt
licenses/SDL2.txt
licenses/zlib.txt
licenses/libpng.txt
licenses/libjpeg-turbo.txt
licenses/FreeType.txt
licenses/mingw-w64-runtime.txt
licenses/gcc-runtime.txt
FILES
# Each library of the releases' table (dists/common/libraries.txt) with each
# of its own licence files whole, then Debian's copyright file for its
# source: a row or a file of the table that the release left out is told
# (the texts compared by their lines: the zip's have Windows' line ends).
source "$QUINTAREL_SOURCE_DIR/dists/common/libraries.sh"
libraries=0
while read -r name package _ files; do
  src=$(source_of "$WINDOWS_BUILD/deps" "$package")
  [ -n "$src" ] || fail "no source of $package in $WINDOWS_BUILD/deps"
  [ -s "$game/licenses/$name.txt" ] || fail "the zip has no licenses/$name.txt, for the table's $name"
  for file in $files debian/copyright; do printf '%s\t%s\n' "$game/licenses/$name.txt" "$src/$file"; done
  libraries=$((libraries + 1))
done < <(libraries) >licences.txt
/usr/bin/python3 - licences.txt 2>licences.err <<'PY' || fail "$(tail -n1 licences.err)"
import sys
text = lambda path: open(path, "rb").read().replace(b"\r\n", b"\n")
for shipped, own in (line.rstrip("\n").split("\t") for line in open(sys.argv[1])):
    if text(own) not in text(shipped):
        sys.exit(f"{shipped.split('/Quintarel/')[1]} does not hold {own.split('/src/')[1]}")
PY
echo "ok: the licences of the table's $libraries libraries, each whole"

# Every picture of the game, the same bytes (the icon is in the program).
(cd "$QUINTAREL_SOURCE_DIR/img" && find . -type f ! -name icon.png | sort) >pictures.txt
(cd "$game/img" && find . -type f | sort) >zipped.txt
diff pictures.txt zipped.txt >pictures.diff || fail "the zip's pictures differ from img: $(cat pictures.diff)"
while read -r picture; do
  cmp -s "$QUINTAREL_SOURCE_DIR/img/$picture" "$game/img/$picture" || fail "img/$picture differs"
done <pictures.txt
grep -q 'First extract the whole zip' "$game/README.txt" || fail "README.txt does not say to extract the zip first"
echo "ok: one folder Quintarel with the program, $(wc -l <pictures.txt) pictures, the font, README.txt and the licences"

# A GUI program, PE32+ for x86-64.
x86_64-w64-mingw32-objdump -p "$game/quintarel.exe" >pe.txt || fail "quintarel.exe is not a PE file"
grep -q '^Magic[[:space:]]*020b' pe.txt || fail "quintarel.exe is not a 64-bit program"
grep -qE '^Subsystem[[:space:]]+00000002' pe.txt ||
  fail "quintarel.exe is not a GUI program: $(grep '^Subsystem' pe.txt)"
echo "ok: quintarel.exe is a 64-bit GUI program"

# Its DLLs: those every Windows 10 and 11 has in System32, or one beside it.
windows_own=" advapi32.dll bcrypt.dll cfgmgr32.dll comctl32.dll comdlg32.dll dinput8.dll dwmapi.dll gdi32.dll
  hid.dll imm32.dll kernel32.dll msvcrt.dll ntdll.dll ole32.dll oleaut32.dll setupapi.dll shcore.dll shell32.dll
  shlwapi.dll user32.dll uxtheme.dll version.dll winmm.dll ws2_32.dll xinput1_4.dll "
windows_own=" $(echo $windows_own) "
dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' pe.txt)
[ -n "$dlls" ] || fail "quintarel.exe names no DLL (objdump's output changed?)"
for dll in $dlls; do
  lower=$(echo "$dll" | tr '[:upper:]' '[:lower:]')
  case $windows_own in *" $lower "*) continue ;; esac
  [ -f "$game/$dll" ] || fail "quintarel.exe needs $dll, which is neither Windows' own nor beside it"
done
echo "ok: its DLLs are Windows' own: $(echo $dlls | tr '[:upper:]' '[:lower:]')"
