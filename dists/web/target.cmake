# What the build chooses for the browser (toolchain.cmake names it),
# included by CMakeLists.txt before the kit's libraries (the names it links
# resolve when the build is generated): on libraries of its own
# (libraries.cmake), the game only, as a page. Its files are packed with the
# page and read as on Linux; no lock (each page is a copy of its own), no
# threads (a page without cross-origin isolation cannot make one), the faces
# shipped with the page; the web side and its driver table; the page's
# script and wasm. The packed files (data.js, index.data), index.html and
# the rest are build.sh's.
set(quintarel_target_parts "")

include(${CMAKE_CURRENT_LIST_DIR}/libraries.cmake)
# The pixel loops vectorised with WebAssembly's SIMD (every current
# browser has it), as GCC vectorises them on the desktops; the kit's pixels
# in the canvas' byte order (kit/frame/pixel.h), so that a frame goes on it
# as it stands.
add_compile_options(-msimd128)
add_compile_definitions(KIT_PIXELS_RGBA)
set(kit_system_sources src/kit/system/system_web.cpp src/kit/system/files_posix.cpp)
set(kit_system_libraries "")
set(kit_faces_sources src/kit/text/faces_shipped.cpp)
set(kit_faces_libraries "")
add_library(Threads::Threads INTERFACE IMPORTED)

# The window system's side: the page's canvas, on the plain one.
add_library(quintarel_kit_sdl_web STATIC src/kit/sdl/web/web_side.cpp src/kit/sdl/web/key_labels.cpp)
target_link_libraries(quintarel_kit_sdl_web PUBLIC quintarel_kit_sdl_plain)
add_library(quintarel_kit_sdl_drivers STATIC src/kit/sdl/drivers/drivers_web.cpp)
target_link_libraries(quintarel_kit_sdl_drivers PUBLIC quintarel_kit_sdl_web quintarel_kit_sdl_window_system)

# The game's entry point, main(), in the page's script and wasm. The game's
# loop stays as it is: ASYNCIFY lets the pass's end hand the thread back to
# the browser (system::AwaitPass), instrumenting only the calls that
# lead there (no indirect call does).
add_library(quintarel_entry OBJECT src/app/main.cpp)
target_link_libraries(quintarel_entry PRIVATE quintarel_game)
add_executable(quintarel $<TARGET_OBJECTS:quintarel_entry>)
set_target_properties(quintarel PROPERTIES OUTPUT_NAME index SUFFIX .js)
target_link_options(quintarel PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1 -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT=1 -sASYNCIFY_STACK_SIZE=65536)
