#!/usr/bin/env bash
# cmake --install into a scratch prefix: the game, its pictures, the desktop
# entry and its icon land in place, and the installed command starts the
# installed game in its data folder from any folder, whatever the caller's
# environment says.
source "$(dirname "$0")/../harness/common.sh"
: "${BUILD_DIR:?}" "${QUINTAREL_HEADLESS:?}" "${QUINTAREL_SOURCE_DIR:?}"

work=$WORK
prefix="$work/a prefix"                     # folders with spaces in their names exist

cmake --install "$BUILD_DIR" --prefix "$prefix" > "$work/install.log" ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }

# The programs, the pictures (the game's 108, not the icon, and their 108
# copies at density 2 in img/2x) and the icon.
for program in bin/quintarel libexec/quintarel/quintarel; do
  [ -f "$prefix/$program" ] && [ -x "$prefix/$program" ] || fail "$program is missing or not executable"
done
diff -rq -x icon.png "$QUINTAREL_SOURCE_DIR/img" "$prefix/share/quintarel/img" >&2 ||
  fail "the installed pictures are not those of img/"
[ "$(find "$prefix/share/quintarel/img" -maxdepth 1 -type f | wc -l)" -eq 108 ] || fail "not 108 pictures installed"
[ "$(find "$prefix/share/quintarel/img/2x" -maxdepth 1 -type f | wc -l)" -eq 108 ] ||
  fail "not 108 pictures installed at density 2"
cmp -s "$QUINTAREL_SOURCE_DIR/img/icon.png" "$prefix/share/icons/hicolor/256x256/apps/quintarel.png" ||
  fail "the icon is not in the hicolor theme"

# The manual page and the AppStream metadata.
for file in share/man/man6/quintarel.6 share/metainfo/org.quintarel.quintarel.metainfo.xml; do
  cmp -s "$QUINTAREL_SOURCE_DIR/dists/linux/install/$(basename "$file")" "$prefix/$file" || fail "$file is not installed"
done

# The desktop entry: valid, starting the installed command, with our icon.
entry="$prefix/share/applications/quintarel.desktop"
[ -f "$entry" ] || fail "no desktop entry"
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$entry" >&2 || fail "the desktop entry is not valid"
else
  echo "install test: desktop-file-validate not found (package desktop-file-utils); not validated"
fi
grep -qx "Exec=\"$prefix/bin/quintarel\"" "$entry" || fail "the entry does not start $prefix/bin/quintarel"
grep -qx "Icon=quintarel" "$entry" || fail "the entry does not name the icon quintarel"

# The launcher, called from elsewhere, directly and through a link, with a
# decoy quintarel first on PATH and start-up files for the shell: it starts
# the installed game, which (no display here) says why on one line and fails.
mkdir "$work/elsewhere" "$work/decoy"
printf '#!/bin/sh\necho decoy >&2\nexit 7\n' > "$work/decoy/quintarel"
chmod +x "$work/decoy/quintarel"
cp "$work/decoy/quintarel" "$work/decoy/rc"
ln -s "$prefix/bin/quintarel" "$work/elsewhere/play"
for command in "$prefix/bin/quintarel" ./play; do
  status=0
  (cd "$work/elsewhere" &&
    env -u DISPLAY -u WAYLAND_DISPLAY PATH="$work/decoy:/usr/bin:/bin" CDPATH="$work" \
      ENV="$work/decoy/rc" BASH_ENV="$work/decoy/rc" "$command") > "$work/out" 2> "$work/err" || status=$?
  [ "$status" -eq 1 ] || fail "$command exited with $status, not 1: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "$command wrote to standard output: $(cat "$work/out")"
  [ "$(wc -l < "$work/err")" -eq 1 ] && grep -q '^kit: ' "$work/err" ||
    fail "$command did not reach the game: $(cat "$work/err")"
done

# In place of the game, a stand-in that shows where it was started: the
# launcher enters the data folder before it starts the game.
printf '#!/bin/sh\npwd\n' > "$prefix/libexec/quintarel/quintarel"
folder=$(cd "$work/elsewhere" && CDPATH="$work" ./play)
[ "$folder" = "$prefix/share/quintarel" ] || fail "the game was started in $folder"

# The installed data folder holds everything the game reads: run there, the
# same game loads every picture and draws the same title.
printf '1\n' > "$work/title.txt"
(cd "$prefix/share/quintarel" && "$QUINTAREL_HEADLESS" --shot "1:$work/installed.png" "$work/title.txt") \
  > /dev/null 2> "$work/err" || fail "the runner failed in the data folder: $(cat "$work/err")"
[ ! -s "$work/err" ] || fail "pictures missing from the data folder: $(head -3 "$work/err")"
(cd "$QUINTAREL_SOURCE_DIR" && "$QUINTAREL_HEADLESS" --shot "1:$work/source.png" "$work/title.txt") > /dev/null
cmp -s "$work/installed.png" "$work/source.png" || fail "the title drawn from the data folder differs"

echo "install test: all files in place; the launcher starts the installed game"
