# What the build chooses for Linux, included by CMakeLists.txt before the
# kit's libraries (the names it links resolve when the build is generated):
# the libraries through pkg-config, the kit's POSIX system files, fontconfig's
# faces, the X11 and Wayland sides and their driver table, the entry point
# and the install rules. The runner, the tests and the other optional parts
# are built here too.
set(quintarel_target_parts runner optional)

find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
# The viewporter's client code, made from its description at build time.
pkg_check_modules(WAYLAND_SCANNER REQUIRED wayland-scanner)
pkg_get_variable(WAYLAND_SCANNER wayland-scanner wayland_scanner)
pkg_check_modules(WAYLAND_PROTOCOLS REQUIRED wayland-protocols)
pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
set(viewporter_xml ${WAYLAND_PROTOCOLS_DIR}/stable/viewporter/viewporter.xml)
set(protocols_dir ${CMAKE_BINARY_DIR}/wayland-protocols)
add_custom_command(
  OUTPUT ${protocols_dir}/viewporter-client-protocol.h ${protocols_dir}/viewporter-protocol.c
  COMMAND ${CMAKE_COMMAND} -E make_directory ${protocols_dir}
  COMMAND ${WAYLAND_SCANNER} client-header ${viewporter_xml} ${protocols_dir}/viewporter-client-protocol.h
  COMMAND ${WAYLAND_SCANNER} private-code ${viewporter_xml} ${protocols_dir}/viewporter-protocol.c
  DEPENDS ${viewporter_xml}
  VERBATIM)
add_library(quintarel_wayland_protocols STATIC ${protocols_dir}/viewporter-protocol.c
  ${protocols_dir}/viewporter-client-protocol.h)
target_include_directories(quintarel_wayland_protocols PUBLIC ${protocols_dir})
target_link_libraries(quintarel_wayland_protocols PUBLIC PkgConfig::WAYLAND_CLIENT)
set(kit_system_sources src/kit/system/system_posix.cpp src/kit/system/files_posix.cpp
  src/kit/system/single_copy_posix.cpp)
set(kit_system_libraries "")
# The system's faces: fontconfig's.
set(kit_faces_sources src/kit/text/faces_fontconfig.cpp)
set(kit_faces_libraries PkgConfig::FONTCONFIG)
find_package(Threads REQUIRED)

# The window systems' sides: X11 and Wayland, the plain side for any other.
add_library(quintarel_kit_sdl_x11 STATIC
  src/kit/sdl/x11/x11.cpp
  src/kit/sdl/x11/layout_switches.cpp
  src/kit/sdl/x11/x11_side.cpp
)
target_link_libraries(quintarel_kit_sdl_x11 PUBLIC quintarel_kit_sdl_window_system PkgConfig::X11)
add_library(quintarel_kit_sdl_wayland STATIC
  src/kit/sdl/wayland/wayland_output.cpp
  src/kit/sdl/wayland/wayland_viewport.cpp
  src/kit/sdl/wayland/wayland_side.cpp
)
target_link_libraries(quintarel_kit_sdl_wayland PUBLIC
  quintarel_kit_sdl_window_system quintarel_kit_sdl_plain quintarel_kit_present quintarel_wayland_protocols)
add_library(quintarel_kit_sdl_drivers STATIC src/kit/sdl/drivers/drivers_linux.cpp)
target_link_libraries(quintarel_kit_sdl_drivers PUBLIC
  quintarel_kit_sdl_x11 quintarel_kit_sdl_wayland quintarel_kit_sdl_plain quintarel_kit_sdl_window_system)

# The game's entry point: main(), once for the game and for the benchmark's
# game that draws every frame.
add_library(quintarel_entry OBJECT src/app/main.cpp)
target_link_libraries(quintarel_entry PRIVATE quintarel_game)
add_executable(quintarel $<TARGET_OBJECTS:quintarel_entry>)

# Installed, the game lives in libexec and its pictures in share; the command
# in bin is a launcher that enters the data folder, since the game reads ./img.
# With a data folder fixed at build time, the game itself is the command in
# bin and its pictures are in that folder.
if(QUINTAREL_DATA_DIR)
  set(quintarel_launcher OFF)
  install(TARGETS quintarel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY img DESTINATION ${QUINTAREL_DATA_DIR} PATTERN icon.png EXCLUDE)
else()
  set(quintarel_launcher ON)
  install(TARGETS quintarel RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/quintarel)
  install(DIRECTORY img DESTINATION ${CMAKE_INSTALL_DATADIR}/quintarel PATTERN icon.png EXCLUDE)
endif()
install(FILES img/icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME quintarel.png)
install(FILES dists/linux/install/quintarel.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES dists/linux/install/org.quintarel.quintarel.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(CODE "
  set(QUINTAREL_TEMPLATES \"${CMAKE_SOURCE_DIR}/dists/linux/install\")
  set(QUINTAREL_STAGE \"${CMAKE_BINARY_DIR}/install-stage\")
  set(QUINTAREL_LAUNCHER \"${quintarel_launcher}\")
  set(QUINTAREL_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(QUINTAREL_LIBEXECDIR \"${CMAKE_INSTALL_LIBEXECDIR}\")
  set(QUINTAREL_DATADIR \"${CMAKE_INSTALL_DATADIR}\")")
install(SCRIPT dists/linux/install/launcher.cmake)
