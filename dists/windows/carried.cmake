# quintarel_carry(TARGET NAME FILE [NAME FILE]...): TARGET's program carries
# each FILE inside itself as NAME, the relative path that the program's
# folders give it ("img/title.png"), for the program to play as it should
# look where its folders are not beside it (src/kit/system/carried_windows.cpp
# reads them): RCDATA resources numbered from 1 in the order given, and
# CARRIED_FILES, their names one a line. The resources' object depends on
# every FILE, so that an incremental build carries what changed.
function(quintarel_carry target)
  set(index "")
  set(resources "// Written by CMake (dists/windows/carried.cmake): the files ${target} carries.\n")
  set(number 0)
  set(files "")
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs name file)
    if(NOT file OR name MATCHES "[\n\"\\\\]" OR file MATCHES "[\n\"\\\\]")
      message(FATAL_ERROR "quintarel_carry: \"${name}\" \"${file}\" cannot be carried")
    endif()
    math(EXPR number "${number} + 1")
    string(APPEND index "${name}\n")
    string(APPEND resources "${number} RCDATA \"${file}\"\n")
    list(APPEND files ${file})
  endwhile()
  set(stem ${CMAKE_CURRENT_BINARY_DIR}/${target}-carried)
  string(APPEND resources "CARRIED_FILES RCDATA \"${stem}.txt\"\n")
  # Written only when they change, so that an unchanged list rebuilds nothing.
  file(WRITE ${stem}.txt.new "${index}")
  configure_file(${stem}.txt.new ${stem}.txt COPYONLY)
  file(WRITE ${stem}.rc.new "${resources}")
  configure_file(${stem}.rc.new ${stem}.rc COPYONLY)
  target_sources(${target} PRIVATE ${stem}.rc)
  set_source_files_properties(${stem}.rc PROPERTIES OBJECT_DEPENDS "${files};${stem}.txt")
endfunction()
