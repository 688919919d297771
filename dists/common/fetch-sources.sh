#!/usr/bin/env bash
# dists/common/fetch-sources.sh DIR: the Debian source packages of the
# libraries (libraries.txt), at the versions the Linux build links, unpacked
# under DIR/src/NAME-VERSION/. apt works in a private folder of its own
# (DIR/apt: its sources list, lists and cache) with deb-src entries made from
# the machine's own apt sources, which are only read. A package already
# unpacked is not fetched again.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=$1
mkdir -p "$dir/apt/lists/partial" "$dir/apt/cache/archives/partial" "$dir/src"
dir=$(cd "$dir" && pwd)

# shellcheck source=libraries.sh
. "$here/libraries.sh"
# Each library's Linux development package: its source package and version.
readarray -t binaries < <(libraries | awk '{ print $3 }')

apt_private=(
  -o Dir::Etc::SourceList="$dir/apt/sources.list"
  -o Dir::Etc::SourceParts=/dev/null
  -o Dir::State::Lists="$dir/apt/lists"
  -o Dir::Cache="$dir/apt/cache"
  -o APT::Sandbox::User=root
  -o Debug::NoLocking=true
)

updated=""
for binary in "${binaries[@]}"; do
  read -r name version < <(dpkg-query -W -f='${source:Package} ${source:Version}\n' "$binary" 2>/dev/null) ||
    { echo "fetch-sources: $binary is not installed (the Linux build's version is the one built)" >&2; exit 1; }
  upstream=${version#*:}
  upstream=${upstream%-*}
  [ -d "$dir/src/$name-$upstream" ] && continue
  if [ -z "$updated" ]; then
    python3 "$here/deb-src.py" >"$dir/apt/sources.list"
    apt-get "${apt_private[@]}" -q update
    updated=1
  fi
  # The installed revision first; when the archive no longer has it (a
  # security update replaced it) or cannot serve it, the other revisions of
  # the same upstream version, newest first.
  readarray -t candidates < <(
    echo "$version"
    apt-cache "${apt_private[@]}" showsrc "$name" 2>/dev/null | sed -n 's/^Version: //p' |
      while read -r v; do u=${v#*:}; [ "${u%-*}" = "$upstream" ] && [ "$v" != "$version" ] && echo "$v"; done |
      sort -rV | uniq)
  fetched=""
  for candidate in "${candidates[@]}"; do
    # In a scratch folder, so that a run cut short leaves nothing half unpacked.
    rm -rf "$dir/src/.fetch" && mkdir "$dir/src/.fetch"
    if (cd "$dir/src/.fetch" && apt-get "${apt_private[@]}" -q source "$name=$candidate" >"$dir/src/.fetch.log" 2>&1); then
      fetched=$candidate
      break
    fi
    echo "fetch-sources: $name $candidate could not be fetched ($(grep '^E:' "$dir/src/.fetch.log" | head -n1))"
  done
  [ -n "$fetched" ] || { cat "$dir/src/.fetch.log" >&2; exit 1; }
  echo "fetch-sources: $name $fetched"
  unpacked=$(find "$dir/src/.fetch" -mindepth 1 -maxdepth 1 -type d)
  mv "$unpacked" "$dir/src/$name-$upstream"
  echo "$fetched" >"$dir/src/$name-$upstream/.debian-version"
  rm -rf "$dir/src/.fetch" "$dir/src/.fetch.log"
done
