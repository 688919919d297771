#!/usr/bin/env bash
# Builds the game for 64-bit Windows on Debian and makes its two release
# artefacts, in the `windows` preset's folder (or $QUINTAREL_WINDOWS_BUILD):
#
#   quintarel-VERSION-windows-x64.zip   one folder, Quintarel, to unzip and play
#   quintarel-VERSION-setup.exe         an installer for the current user (NSIS)
#
# and prints their absolute paths as its last two lines. It installs what it
# needs from Debian's packages (tools/setup.sh's `play` and `windows`
# groups), builds the libraries from Debian's sources once (kept in its
# deps/), the font once, then the game with MinGW-w64. The same
# commit gives the same bytes in any folder at any time: no time stamps in
# the programs, source paths mapped away, SOURCE_DATE_EPOCH (the commit's
# time unless given) for every date in the zip and the installer.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
build=${QUINTAREL_WINDOWS_BUILD:-$(cmake -P cmake/build-folder.cmake windows)}
mkdir -p "$build"
build=$(cd "$build" && pwd)
jobs=${QUINTAREL_JOBS:-2}

QUINTAREL_NO_BUILD=1 tools/setup.sh play windows

# shellcheck source=../common/shipped.sh
. dists/common/shipped.sh
release_date windows

# The libraries, static, from Debian's sources (a second run keeps them).
dists/common/build-libraries.sh windows "$build/deps"

# The font, made again only when its recipe or the texts change.
shipped_font "$build" windows

# The game's build, configured once by its preset in the build folder (its
# flags, the static linking and the paths mapped away are
# dists/windows/libraries.cmake's), on the libraries in its deps/prefix.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake --preset windows -B "$build" >"$build/game-configure.log" 2>&1 ||
    { tail -n 40 "$build/game-configure.log" >&2; exit 1; }
fi
# The version as the program's resources have it: four numbers.
version4=$(sed -n 's/^FILEVERSION //p' "$build/quintarel.rc" | tr , .)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] && [ -n "$version4" ] || { echo "windows: no version in $build's configuration" >&2; exit 1; }

# The game. QUINTAREL_WINDOWS_EXE names a program to package instead, to try
# the packaging alone.
if [ -n "${QUINTAREL_WINDOWS_EXE:-}" ]; then
  exe=$QUINTAREL_WINDOWS_EXE
else
  cmake --build "$build" -j"$jobs" --target quintarel
  exe=$build/quintarel.exe
fi
[ -f "$exe" ] || { echo "windows: no $exe" >&2; exit 1; }

# The folder the player gets, Quintarel: the program, its pictures (the
# icon is in the program; img/2x at twice the density), the font, README.txt and the licences.
stage=$build/stage/Quintarel
rm -rf "$build/stage"
mkdir -p "$stage/img" "$stage/fonts" "$stage/licenses"
install -m 644 "$exe" "$stage/quintarel.exe"
find img -maxdepth 1 -type f ! -name icon.png -exec install -m 644 -t "$stage/img" {} +
# The same pictures drawn at twice the density, for displays at 125 % and over.
mkdir -p "$stage/img/2x"
find img/2x -maxdepth 1 -type f -exec install -m 644 -t "$stage/img/2x" {} +
install -m 644 -t "$stage/fonts" "$build/fonts"/*.otf "$build/fonts/LICENSE-OFL.txt"

# crlf FILE...: to Windows' line ends, for Notepad.
crlf() { sed -i 's/\r*$/\r/' "$@"; }
library_licenses "$build" "$stage/licenses"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/licenses/mingw-w64-runtime.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licenses/gcc-runtime.txt"
cp LICENSE "$stage/LICENSE.txt"

# README.txt, with FreeType's credit line as its licence words it.
freetype=$(source_of "$build/deps" freetype)
year=$(sed -n 's/.*Copyright (C) [0-9]*-\([0-9]*\) by.*/\1/p' "$freetype/include/freetype/freetype.h" | head -n1)
credit=$(sed -n '/Portions of this software are copyright/,/reserved\./p' "$freetype/docs/FTL.TXT" |
  sed 's/^ *//' | tr '\n' ' ' | sed "s/<year>/$year/;s/ *\$//")
sed -e "s/@VERSION@/$version/" -e "s|@FREETYPE_CREDIT@|$credit|" dists/windows/README.txt >"$stage/README.txt"
crlf "$stage/README.txt" "$stage/LICENSE.txt" "$stage"/licenses/*.txt "$stage/fonts/LICENSE-OFL.txt"

# Every file and folder dated from the commit.
find "$build/stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

zip=$build/quintarel-$version-windows-x64.zip
/usr/bin/python3 dists/common/zip.py "$zip" "$stage" "$SOURCE_DATE_EPOCH"

# The installer: the staged files listed for installing and, the other way
# round, for removing.
files=$build/installer-files.nsh
{
  echo '!ifdef INSTALL_FILES'
  (cd "$stage" && find . -type d | sort) | while read -r folder; do
    windows=${folder#.}
    echo "SetOutPath \"\$INSTDIR${windows//\//\\}\""
    (cd "$stage/$folder" && find . -maxdepth 1 -type f | sort) | while read -r file; do
      echo "File \"$stage/${folder#./}/${file#./}\"" | sed 's|/\./|/|g'
    done
  done
  echo '!endif'
  echo '!ifdef UNINSTALL_FILES'
  (cd "$stage" && find . -type f | sort) | while read -r file; do
    windows=${file#./}
    echo "Delete \"\$INSTDIR\\${windows//\//\\}\""
  done
  (cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r folder; do
    windows=${folder#./}
    echo "RMDir \"\$INSTDIR\\${windows//\//\\}\""
  done
  echo '!endif'
} >"$files"
size_kb=$(( ($(find "$stage" -type f -printf '%s\n' | awk '{ n += $1 } END { print n }') + 1023) / 1024 ))
setup=$build/quintarel-$version-setup.exe
icon=()
[ -f src/app/resources/quintarel.ico ] && icon=(-DICON="$root/src/app/resources/quintarel.ico")
makensis -V2 -NOCD -DVERSION="$version" -DVERSION4="$version4" -DOUTFILE="$setup" \
  -DFILES="$files" -DSIZE_KB="$size_kb" "${icon[@]}" dists/windows/installer.nsi

echo "$zip"
echo "$setup"
