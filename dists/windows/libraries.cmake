# The Windows build's libraries: SDL2, libpng (with zlib), TurboJPEG and
# FreeType, static, from the build folder's deps/prefix (or CMAKE_PREFIX_PATH), built from
# Debian's sources by dists/common/build-libraries.sh. They take the names the Linux
# build gets from pkg-config, so that the kit's targets are the same on both
# systems; fontconfig, X11 and Wayland are Linux's alone, and the sides that
# use them are not built here. The program links everything in: it needs no
# DLL but Windows' own.

include(${CMAKE_CURRENT_LIST_DIR}/../common/prefix-libraries.cmake)

find_package(SDL2 CONFIG REQUIRED)
if(NOT TARGET SDL2::SDL2-static)
  message(FATAL_ERROR "SDL2 was found without its static library (SDL2::SDL2-static) in ${SDL2_DIR}")
endif()

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2-static)
# Our own WinMain is the entry point, not SDL's.
target_compile_definitions(PkgConfig::SDL2 INTERFACE SDL_MAIN_HANDLED)

# No DLL of the compiler's (libstdc++, libgcc, winpthread), no time stamp in
# the program, no trace of the folder it was built in, and (built for
# release) no symbols.
add_link_options(-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp $<$<CONFIG:Release,MinSizeRel>:-s>)
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)

# The program's resources: its icon and version information.
enable_language(RC)
set(QUINTAREL_ICON ${CMAKE_SOURCE_DIR}/src/app/resources/quintarel.ico)
string(REPLACE "." "," QUINTAREL_VERSION_COMMAS "${PROJECT_VERSION}")
string(REGEX MATCHALL "," version_commas "${QUINTAREL_VERSION_COMMAS}")
list(LENGTH version_commas version_parts)
if(version_parts LESS 3)
  foreach(part RANGE ${version_parts} 2)
    string(APPEND QUINTAREL_VERSION_COMMAS ",0")
  endforeach()
endif()
file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE QUINTAREL_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
string(REPLACE "," "." QUINTAREL_VERSION_DOTS "${QUINTAREL_VERSION_COMMAS}")
set(QUINTAREL_MANIFEST ${CMAKE_BINARY_DIR}/quintarel.manifest)
configure_file(${CMAKE_SOURCE_DIR}/src/app/resources/quintarel.manifest ${QUINTAREL_MANIFEST} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/src/app/resources/quintarel.rc.in ${CMAKE_BINARY_DIR}/quintarel.rc @ONLY)
# windres reads both files, which CMake does not see: without this a changed
# manifest or icon is not built into an incremental build's program.
set_source_files_properties(${CMAKE_BINARY_DIR}/quintarel.rc PROPERTIES
  OBJECT_DEPENDS "${QUINTAREL_MANIFEST};${QUINTAREL_ICON}")
