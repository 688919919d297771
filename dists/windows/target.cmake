# What the build chooses for Windows (toolchain.cmake names it), included by
# CMakeLists.txt before the kit's libraries (the names it links resolve when
# the build is generated): cross-built with MinGW-w64 on libraries of its own
# (libraries.cmake), the kit's Windows system files, the faces shipped beside
# the program, the Windows side and its driver table, the program's own
# WinMain and resources. The game and the runner, no tests; the zip and the
# installer are build.sh's.
set(quintarel_target_parts runner)

include(${CMAKE_CURRENT_LIST_DIR}/libraries.cmake)
set(kit_system_sources src/kit/system/system_windows.cpp src/kit/system/single_copy_windows.cpp)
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

# The kit's Windows system side tried on Windows itself (tests/wine),
# built with the game, so that every Windows build can be tried.
add_executable(quintarel-system-test tests/windows/system_test.cpp)
target_link_libraries(quintarel-system-test PRIVATE quintarel_kit_system)
add_dependencies(quintarel quintarel-system-test)
