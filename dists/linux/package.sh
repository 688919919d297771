#!/usr/bin/env bash
# Builds the Debian package with Debian's own tools (dpkg-buildpackage and
# debhelper, from debian/) in a copy of this tree, and prints the path of
# quintarel_VERSION_ARCH.deb as its last line.
#   dists/linux/package.sh [FOLDER]     (default build-deb; made anew each time)
# The package is reproducible: its times are the last commit's (or, outside
# a git checkout, the date in debian/changelog) and no build path is kept,
# so the same commit gives the same bytes in any folder at any time.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

QUINTAREL_NO_BUILD=1 tools/setup.sh play package >&2

out=$(realpath -m "${1:-build-deb}")
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)
rm -rf "$out"
tree=$out/quintarel-$version
mkdir -p "$tree"

# The sources, without the build folders: the files git knows (committed or
# not, ignored ones left out), or everything but build*/ outside git.
if git -C "$root" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}
  git -C "$root" ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar --null -T - -cf - | tar -xf - -C "$tree"
else
  tar --exclude='./build*' --exclude='./.git' -cf - . | tar -xf - -C "$tree"
fi
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -S Timestamp)}
# Every file as old as the commit: a checkout's own times differ from clone
# to clone, and the package keeps the times of the files it installs.
find "$tree" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

log=$out/build.log
if ! (cd "$tree" && dpkg-buildpackage -b -us -uc) > "$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "package: dpkg-buildpackage failed; the whole log is in $log" >&2
  exit 1
fi
deb=$out/quintarel_${version}_$arch.deb
[ -f "$deb" ] || { echo "package: $deb was not made; see $log" >&2; exit 1; }
rm -rf "$tree"
echo "$deb"
