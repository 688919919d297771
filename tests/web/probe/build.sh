#!/usr/bin/env bash
# tests/web/probe/build.sh DEPS OUT: builds the probe page into OUT
# (index.html, index.js, index.wasm) on the libraries that
# tools/web/deps.sh installed into DEPS/prefix.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(cd "$1/prefix" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
export NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3
# -o index.js with a page of our own: emcc's -o index.html crashes its
# minifier at -O2. No port (-sUSE_SDL=0): SDL2 is the prefix's. No threads.
emcc -O2 -Wall -Wextra "-ffile-prefix-map=$here=probe" -I"$prefix/include" -I"$prefix/include/freetype2" \
  "$here/probe.c" -L"$prefix/lib" -lSDL2 -lturbojpeg -lpng16 -lfreetype -lz \
  -sUSE_SDL=0 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -o "$out/index.js"
cp "$here/index.html" "$out/index.html"
