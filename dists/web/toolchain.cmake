# Building for the browser with Debian's emscripten:
# cmake -DCMAKE_TOOLCHAIN_FILE=this file (no emcmake needed). Wraps
# emscripten's own platform file and mends two things it gets wrong with the
# machine's node 20. The build's choices for the browser are this folder's
# target.cmake.
set(QUINTAREL_TARGET web)

# The programs that configure checks run go to node without emcmake's
# --experimental-wasm-threads, which node 20 rejects (every check then fails),
# and without node's own fetch, which cannot read the wasm beside the script
# from a file path.
set(CMAKE_CROSSCOMPILING_EMULATOR "/usr/bin/node;--no-experimental-fetch" CACHE STRING
  "Runs the programs built for the browser on this machine")

include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Linking runs emscripten's JavaScript optimiser under node, which finds
# Debian's acorn only through NODE_PATH: set for every link, so that the
# build works from any shell.
foreach(language C CXX)
  set(CMAKE_${language}_LINKER_LAUNCHER /usr/bin/env NODE_PATH=/usr/share/nodejs)
endforeach()
