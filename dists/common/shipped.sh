# shellcheck shell=bash
# Sourced by the releases' build scripts (dists/windows/build.sh,
# dists/web/build.sh), run from the checkout's top: what the releases ship
# alike, made from the same sources.

# shellcheck source=libraries.sh
. dists/common/libraries.sh

# release_date WHO: SOURCE_DATE_EPOCH (the commit's time unless given),
# exported, for every date the release holds.
release_date() {
  if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) ||
      { echo "$1: not a git checkout: give SOURCE_DATE_EPOCH" >&2; exit 1; }
  fi
  export SOURCE_DATE_EPOCH
}

# shipped_font BUILD WHO: the font cut from Noto Sans CJK (font.sh) in
# BUILD/fonts, made again only when its recipe or the texts change; WHO
# names the script in its line.
shipped_font() {
  local key
  key=$({
    find dists/common/font.sh src/render src/scenes src/kit/text -type f | sort | xargs cat
    dpkg-query -W -f='${Version}\n' fonts-noto-cjk fonttools
  } | sha256sum | cut -c1-16)
  [ "$(cat "$1/fonts/.key" 2>/dev/null)" != "$key" ] || return 0
  echo "$2: making the font"
  rm -rf "$1/fonts"
  dists/common/font.sh "$1/fonts"
  echo "$key" >"$1/fonts/.key"
}

# library_licenses BUILD FOLDER: each library's own licence files, then
# Debian's copyright file for its source package, one file a library in FOLDER
# (the libraries built in BUILD/deps).
library_licenses() {
  local build=$1 folder=$2 name package files src file
  while read -r name package _ files; do
    src=$(source_of "$build/deps" "$package")
    {
      for file in $files; do
        cat "$src/$file"
        printf '\n\n'
      done
      echo "--- Debian's copyright file for its source package, $(basename "$src") $(cat "$src/.debian-version" 2>/dev/null):"
      echo
      cat "$src/debian/copyright"
    } >"$folder/$name.txt"
  done < <(libraries)
}
