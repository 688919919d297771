# The browser build's libraries: SDL2, libpng (with zlib), TurboJPEG and
# FreeType, static, from the build folder's deps/prefix (or CMAKE_PREFIX_PATH), built from
# Debian's sources by dists/common/build-libraries.sh. They take the names the Linux
# build gets from pkg-config, so that the kit's targets are the same on
# every system; fontconfig, X11 and Wayland are Linux's alone and name
# nothing here. None of emscripten's ports is used (they download).

include(${CMAKE_CURRENT_LIST_DIR}/../common/prefix-libraries.cmake)

# SDL2 as Linux's pkg-config gives it: its headers' own folder on the path
# (#include <SDL.h>). Not emscripten's port of SDL, nor its SDL 1 in
# JavaScript.
find_path(SDL2_INCLUDE_DIR SDL.h PATH_SUFFIXES SDL2 NO_CMAKE_SYSTEM_PATH REQUIRED)
find_library(SDL2_LIBRARY NAMES libSDL2.a NO_CMAKE_SYSTEM_PATH REQUIRED)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${SDL2_INCLUDE_DIR})
target_link_libraries(PkgConfig::SDL2 INTERFACE ${SDL2_LIBRARY})
target_link_options(PkgConfig::SDL2 INTERFACE -sUSE_SDL=0)

# No trace of the folders the program was built in.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
