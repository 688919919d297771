#!/usr/bin/env bash
# The Debian package: dists/linux/package.sh builds it twice, in two folders at two
# times, and the bytes are the same; unpacked into a scratch root, its files
# are where Debian puts a game's, its metadata passes Debian's and
# freedesktop's checks, and the game as unpacked, entering its data folder
# where the package put it, starts from another folder and shows the title
# the headless runner draws.
source "$(dirname "$0")/../harness/x11.sh"   # everything it starts is ended at exit, $WORK removed
: "${QUINTAREL_SOURCE_DIR:?}" "${QUINTAREL_HEADLESS:?}" "${INSTALLED_ROOT_SHIM:?}"

# What this needs (tools/setup.sh package tests installs it).
need dpkg-buildpackage dh lintian man file appstreamcli desktop-file-validate git Xvfb xdotool import compare

# The game as the package has it, unpacked into a scratch root, with the
# system's libraries and fonts: the folder under /usr that it enters at
# start-up (/usr/share/games/quintarel) is the scratch root's, through a
# preloaded shim. Nothing is mounted (a mount over /usr needs a namespace
# of its own, which a chroot cannot make private, and privileges).
scratch=$WORK/package
mkdir "$scratch"
root=$scratch/root
cp "$INSTALLED_ROOT_SHIM" "$scratch/installed_root.so"   # LD_PRELOAD splits a path at spaces
cat > "$scratch/installed-game" << EOF
#!/bin/sh
INSTALLED_ROOT="$root" LD_PRELOAD="$scratch/installed_root.so" exec "$root/usr/games/quintarel"
EOF
chmod +x "$scratch/installed-game"
export QUINTAREL=$scratch/installed-game

# Two builds, in two folders, a second apart: the same bytes.
package=$QUINTAREL_SOURCE_DIR/dists/linux/package.sh
"$package" "$scratch/first" > "$scratch/first.out" 2>&1 || fail "package.sh failed: $(tail -20 "$scratch/first.out")"
sleep 1
"$package" "$scratch/second/folder" > "$scratch/second.out" 2>&1 ||
  fail "package.sh failed the second time: $(tail -20 "$scratch/second.out")"
deb=$(tail -n1 "$scratch/first.out")
[[ "$deb" = "$scratch/first/quintarel_"*"_$(dpkg --print-architecture).deb" && -f "$deb" ]] ||
  fail "package.sh's last line is not the package's path: $deb"
cmp "$deb" "$(tail -n1 "$scratch/second.out")" || fail "two builds of the same sources differ"

# The files, where Debian puts a game's; nothing else outside its folders.
dpkg-deb -x "$deb" "$root"
for file in usr/games/quintarel; do
  [ -x "$root/$file" ] && file -b "$root/$file" | grep -q '^ELF' || fail "$file is not an executable program"
done
for file in \
  usr/share/applications/quintarel.desktop \
  usr/share/icons/hicolor/256x256/apps/quintarel.png \
  usr/share/metainfo/org.quintarel.quintarel.metainfo.xml \
  usr/share/man/man6/quintarel.6.gz \
  usr/share/doc/quintarel/copyright \
  usr/share/doc/quintarel/changelog.gz; do
  [ -f "$root/$file" ] || fail "$file is missing"
done
diff -rq -x icon.png "$QUINTAREL_SOURCE_DIR/img" "$root/usr/share/games/quintarel/img" >&2 ||
  fail "the installed pictures are not those of img/"
cmp -s "$QUINTAREL_SOURCE_DIR/img/icon.png" "$root/usr/share/icons/hicolor/256x256/apps/quintarel.png" ||
  fail "the icon is not img/icon.png"
strays=$(cd "$root" && find . -type f | grep -Ev '^\./usr/(games/quintarel|share/(games/quintarel/img/(2x/)?[^/]+|applications/quintarel\.desktop|icons/hicolor/256x256/apps/quintarel\.png|metainfo/org\.quintarel\.quintarel\.metainfo\.xml|man/man6/quintarel\.6\.gz|doc/quintarel/(copyright|changelog\.gz)))$' || true)
[ -z "$strays" ] || fail "files out of place: $strays"

# Nothing that could leave a file behind at removal: dpkg's own lists only.
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep . | sort | tr '\n' ' ')
[ "$control" = "control md5sums " ] || fail "the package has maintainer scripts or more: $control"

# Depends: the libraries the game links, computed, and the font; nothing to build with.
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libc6 libsdl2-2.0-0 libpng16-16 libturbojpeg0 libfreetype6 libfontconfig1 libx11-6 libwayland-client0 fonts-noto-cjk; do
  grep -Eq "(^|, )$needed( |,|$)" <<< "$depends" || fail "Depends lacks $needed: $depends"
done
! grep -Eq -- '-dev\b|\b(gcc|g\+\+|clang|cmake)\b' <<< "$depends" || fail "Depends names a build tool: $depends"

# The metadata, as Debian and the desktops check it.
appstreamcli validate --no-net "$root/usr/share/metainfo/org.quintarel.quintarel.metainfo.xml" >&2 ||
  fail "appstreamcli rejects the metadata"
desktop-file-validate "$root/usr/share/applications/quintarel.desktop" >&2 || fail "the desktop entry is not valid"
grep -qx 'Exec="/usr/games/quintarel"' "$root/usr/share/applications/quintarel.desktop" ||
  fail "the desktop entry does not start /usr/games/quintarel"
grep -q '^Categories=Game;' "$root/usr/share/applications/quintarel.desktop" || fail "the desktop entry is not a game's"
LC_ALL=C.UTF-8 MANWIDTH=80 man -l --warnings "$root/usr/share/man/man6/quintarel.6.gz" > "$scratch/man.txt" 2> "$scratch/man.err" ||
  fail "the manual page does not format: $(cat "$scratch/man.err")"
[ ! -s "$scratch/man.err" ] || fail "the manual page has faults: $(cat "$scratch/man.err")"
for section in CONTROLS FILES 'EXIT STATUS'; do
  grep -q "^$section" "$scratch/man.txt" || fail "the manual page has no $section"
done
lintian --fail-on error,warning "$deb" > "$scratch/lintian.txt" 2>&1 ||
  fail "lintian: $(cat "$scratch/lintian.txt")"
sed -n '/^[EW]: /p' "$scratch/lintian.txt" >&2

# The installed game, from another folder (this test's empty $WORK), shows
# the title the runner draws from the sources.
(cd "$QUINTAREL_SOURCE_DIR" && "$QUINTAREL_HEADLESS" --shot "1:$WORK/title.png" - <<< 1) > /dev/null ||
  fail "the runner failed"
start_xvfb
start_focused_game installed
same_picture title
press Escape
expect_exit "$GAME_PID" 10 0 "the installed game, after Escape"
echo "ok: the package builds the same twice, its files and metadata are in place, and the installed game shows its title"
