# What the build chooses for Windows (toolchain.cmake names it), included by
# CMakeLists.txt before the kit's libraries (the names it links resolve when
# the build is generated): cross-built with MinGW-w64 on libraries of its own
# (libraries.cmake), the kit's Windows system files, the faces shipped beside
# the program, the Windows side and its driver table, the program's own
# WinMain and resources. The game and the runner, no tests; the zip and the
# installer are build.sh's.
set(quintarel_target_parts runner)

include(${CMAKE_CURRENT_LIST_DIR}/libraries.cmake)
set(kit_system_sources src/kit/system/system_windows.cpp src/kit/system/single_copy_windows.cpp
  src/kit/system/carried_windows.cpp)
# timeBeginPeriod (winmm) and the user's SID (advapi32).
set(kit_system_libraries winmm advapi32)
# The system's faces: those shipped beside the program.
set(kit_faces_sources src/kit/text/faces_shipped.cpp)
set(kit_faces_libraries "")
find_package(Threads REQUIRED)

# The window system's side: Windows', on the plain one.
add_library(quintarel_kit_sdl_windows INTERFACE)
target_link_libraries(quintarel_kit_sdl_windows INTERFACE quintarel_kit_sdl_plain)
add_library(quintarel_kit_sdl_drivers STATIC src/kit/sdl/drivers/drivers_windows.cpp)
target_link_libraries(quintarel_kit_sdl_drivers PUBLIC quintarel_kit_sdl_windows quintarel_kit_sdl_window_system PkgConfig::SDL2)

# The game's entry point: its own WinMain, which the C runtime calls, in a
# program with a window and no console.
add_executable(quintarel WIN32 ${CMAKE_BINARY_DIR}/quintarel.rc)
target_link_options(quintarel PRIVATE -Wl,--undefined=WinMain)

# The program carries what its folders img and fonts ship (build.sh's
# stage: the pictures but the icon, which is in the program already, those
# of img/2x where it exists, the font that build.sh makes in the build
# folder's fonts), and plays alone as it should look. The lists are looked
# at again at each build: a file added or removed configures the build again.
include(${CMAKE_CURRENT_LIST_DIR}/carried.cmake)
file(GLOB carried_pictures LIST_DIRECTORIES false CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
  ${CMAKE_SOURCE_DIR}/img/* ${CMAKE_SOURCE_DIR}/img/2x/*)
list(REMOVE_ITEM carried_pictures img/icon.png)
file(GLOB carried_faces LIST_DIRECTORIES false CONFIGURE_DEPENDS RELATIVE ${CMAKE_BINARY_DIR}
  ${CMAKE_BINARY_DIR}/fonts/*.otf)
set(carried "")
foreach(name ${carried_pictures})
  list(APPEND carried ${name} ${CMAKE_SOURCE_DIR}/${name})
endforeach()
foreach(name ${carried_faces})
  list(APPEND carried ${name} ${CMAKE_BINARY_DIR}/${name})
endforeach()
quintarel_carry(quintarel ${carried})

# The kit's Windows system side tried on Windows itself (tests/wine),
# built with the game, so that every Windows build can be tried.
add_executable(quintarel-system-test tests/windows/system_test.cpp)
target_link_libraries(quintarel-system-test PRIVATE quintarel_kit_system)
set(fixture ${CMAKE_SOURCE_DIR}/tests/windows/carried)
quintarel_carry(quintarel-system-test
  pack/only-carried.txt ${fixture}/only-carried.txt
  pack/both.txt ${fixture}/both.txt
  pack/deeper/inner.txt ${fixture}/inner.txt)
add_dependencies(quintarel quintarel-system-test)
