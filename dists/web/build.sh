#!/usr/bin/env bash
# Builds the game for the browser on Debian and makes its artefact, in the
# `web` preset's folder (or $QUINTAREL_WEB_BUILD):
#
#   quintarel-VERSION-web.zip   index.html at its top, with its script, the
#                               wasm and the packed files: for any static web
#                               server or a games page (an HTML game)
#
# and prints its absolute path as its last line. It installs what it needs
# from Debian's packages (tools/setup.sh's `web` group, with `windows` for
# the sources' tools and the font's), builds the libraries from Debian's
# sources with emscripten once (kept in its deps/), the font once (the
# Windows release's), then the game. The same commit gives the same bytes in
# any folder: source paths mapped away, the packed files in a fixed order,
# SOURCE_DATE_EPOCH (the commit's time unless given) for every date in the zip.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${QUINTAREL_WEB_BUILD:-$(cmake -P cmake/build-folder.cmake web)}
mkdir -p "$build"
build=$(cd "$build" && pwd)
jobs=${QUINTAREL_JOBS:-2}
# emcc under Debian's Python (python3 on the PATH may be another), its
# optimiser under node with Debian's acorn.
export EMSDK_PYTHON=/usr/bin/python3 NODE_PATH=/usr/share/nodejs

QUINTAREL_NO_BUILD=1 tools/setup.sh web

# shellcheck source=../common/shipped.sh
. dists/common/shipped.sh
release_date web
version=$(sed -n 's/^project(Quintarel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "web: no version in CMakeLists.txt's project()" >&2; exit 1; }

# The libraries, static, from Debian's sources (a second run keeps them).
dists/common/build-libraries.sh web "$build/deps"

# The font, the Windows release's cut (no fontconfig in a page), made again
# only when its recipe or the texts change.
shipped_font "$build" web

# The game: index.js and index.wasm, configured once by its preset in the
# build folder, on the libraries in its deps/prefix.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake --preset web -B "$build" >"$build/game-configure.log" 2>&1 ||
    { tail -n 40 "$build/game-configure.log" >&2; exit 1; }
fi
cmake --build "$build" -j"$jobs" --target quintarel

# The folder the page is served from: the page, the game, its packed files
# (the pictures and the font, in the order of their names, read by data.js
# into the game's files before it starts), the favicon (the game's icon) and
# the licences.
stage=$build/stage/quintarel
rm -rf "$build/stage" "$build/data"
mkdir -p "$stage/licenses" "$build/data/img" "$build/data/fonts"
install -m 644 -t "$stage" dists/web/page/index.html dists/web/page/quintarel.js dists/web/page/quintarel.css \
  "$build/index.js" "$build/index.wasm"
/usr/bin/python3 dists/web/favicon.py src/app/resources/quintarel.ico "$stage/favicon.ico"
# Offline play: the manifest, its icons (the game's icon's larger pictures)
# and the service worker; the files' digests are written into it and the
# page's script last (dists/web/release.py).
install -m 644 -t "$stage" dists/web/page/manifest.webmanifest dists/web/page/sw.js dists/web/page/sw-register.js
/usr/bin/python3 dists/web/icons.py src/app/resources/quintarel.ico "$stage"
find img -maxdepth 1 -type f ! -name icon.png -exec install -m 644 -t "$build/data/img" {} +
install -m 644 -t "$build/data/fonts" "$build/fonts"/*.otf
(
  cd "$build/data"
  mapfile -t files < <(find img fonts -type f | LC_ALL=C sort)
  # The package by its name alone: data.js names it as it is given.
  /usr/share/emscripten/tools/file_packager index.data --preload "${files[@]}" \
    --js-output="$stage/data.js" >"$build/data.log" 2>&1 || { cat "$build/data.log" >&2; exit 1; }
  mv index.data "$stage/index.data"
)
# The packager names the package with a random UUID (for a cache the page
# does not use): one from the packed bytes instead.
uuid=$(sha256sum "$stage/index.data" | sed -E 's/^(.{8})(.{4})(.{4})(.{4})(.{12}).*/\1-\2-\3-\4-\5/')
sed -i -E "s/\"package_uuid\": *\"[0-9a-f-]{36}\"/\"package_uuid\": \"$uuid\"/" "$stage/data.js"
grep -q "\"package_uuid\": \"$uuid\"" "$stage/data.js" || { echo "web: no package UUID in data.js" >&2; exit 1; }

library_licenses "$build" "$stage/licenses"
cp /usr/share/doc/emscripten/copyright "$stage/licenses/emscripten-runtime.txt"
cp "$build/fonts/LICENSE-OFL.txt" "$stage/licenses/font-OFL.txt"
cp LICENSE "$stage/LICENSE.txt"
/usr/bin/python3 dists/web/release.py "$stage" "$version"

find "$build/stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
zip=$build/quintarel-$version-web.zip
/usr/bin/python3 dists/common/zip.py "$zip" "$stage" "$SOURCE_DATE_EPOCH" flat
echo "$zip"
