# shellcheck shell=bash
# Sourced by tools/windows.sh and tools/web.sh, run from the checkout's top:
# what both releases ship alike, made from the same sources.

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
    find tools/windows/font.sh src/render src/scenes src/kit/text -type f | sort | xargs cat
    dpkg-query -W -f='${Version}\n' fonts-noto-cjk fonttools
  } | sha256sum | cut -c1-16)
  [ "$(cat "$1/fonts/.key" 2>/dev/null)" != "$key" ] || return 0
  echo "$2: making the font"
  rm -rf "$1/fonts"
  tools/windows/font.sh "$1/fonts"
  echo "$key" >"$1/fonts/.key"
}

# source_of BUILD PACKAGE: the unpacked Debian source of a library (deps.sh's).
source_of() { find "$1/deps/src" -mindepth 1 -maxdepth 1 -type d -name "$2-*" | head -n1; }

# library_licenses BUILD FOLDER: each library's own licence files, then
# Debian's copyright file for its source package, one file a library in FOLDER.
library_licenses() {
  local build=$1 folder=$2 name package files src file
  while read -r name package files; do
    src=$(source_of "$build" "$package")
    {
      for file in $files; do
        cat "$src/$file"
        printf '\n\n'
      done
      echo "--- Debian's copyright file for its source package, $(basename "$src") $(cat "$src/.debian-version" 2>/dev/null):"
      echo
      cat "$src/debian/copyright"
    } >"$folder/$name.txt"
  done <<'LIBRARIES'
SDL2 libsdl2 LICENSE.txt
zlib zlib LICENSE
libpng libpng1.6 LICENSE
libjpeg-turbo libjpeg-turbo LICENSE.md README.ijg
FreeType freetype LICENSE.TXT docs/FTL.TXT
LIBRARIES
}
