# The libraries that a cross build finds in a prefix of static builds made
# from Debian's sources (dists/common/build-libraries.sh): libpng (with
# zlib), TurboJPEG and FreeType, given the names the Linux build gets from
# pkg-config, so that the kit's targets are the same on every system. Each
# target's libraries.cmake adds SDL2 as it comes there.

# The prefix: the build folder's deps/prefix, where the release's script
# builds them, unless CMAKE_PREFIX_PATH names another.
if(NOT CMAKE_PREFIX_PATH)
  set(CMAKE_PREFIX_PATH ${CMAKE_BINARY_DIR}/deps/prefix)
endif()
# The prefix is searched as a root too, with the toolchain's own.
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})

find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(Freetype REQUIRED)
find_path(TURBOJPEG_INCLUDE_DIR turbojpeg.h REQUIRED)
find_library(TURBOJPEG_LIBRARY NAMES libturbojpeg.a turbojpeg-static turbojpeg REQUIRED)

add_library(PkgConfig::PNG INTERFACE IMPORTED)
target_link_libraries(PkgConfig::PNG INTERFACE PNG::PNG ZLIB::ZLIB)
add_library(PkgConfig::TURBOJPEG INTERFACE IMPORTED)
target_include_directories(PkgConfig::TURBOJPEG INTERFACE ${TURBOJPEG_INCLUDE_DIR})
target_link_libraries(PkgConfig::TURBOJPEG INTERFACE ${TURBOJPEG_LIBRARY})
add_library(PkgConfig::FREETYPE INTERFACE IMPORTED)
target_link_libraries(PkgConfig::FREETYPE INTERFACE Freetype::Freetype ZLIB::ZLIB)
