# Draws every picture into a fresh folder and compares it, byte for byte, with
# the committed one. Arguments: ART (the program), OUT (a scratch folder), IMG.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${ART} ${OUT} RESULT_VARIABLE drawn)
if(NOT drawn EQUAL 0)
  message(FATAL_ERROR "quintarel-art failed (${drawn})")
endif()

# The denser sets' folders (2x/) included, file by file.
file(GLOB_RECURSE made RELATIVE ${OUT} ${OUT}/*)
file(GLOB_RECURSE committed RELATIVE ${IMG} ${IMG}/*)
list(SORT made)
list(SORT committed)
if(NOT made STREQUAL committed)
  message(FATAL_ERROR "img/ holds other files than the program draws:\n"
                      "drawn: ${made}\ncommitted: ${committed}")
endif()

set(differing "")
foreach(name ${made})
  file(SHA256 ${OUT}/${name} drawnHash)
  file(SHA256 ${IMG}/${name} committedHash)
  if(NOT drawnHash STREQUAL committedHash)
    list(APPEND differing ${name})
  endif()
endforeach()
if(differing)
  message(FATAL_ERROR "these pictures differ from what the program draws "
                      "(run: cmake --build build --target pictures): ${differing}")
endif()
list(LENGTH made count)
message(STATUS "all ${count} pictures match")
