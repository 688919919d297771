# Run by cmake --install, once the prefix is known: writes the launcher and
# the desktop entry with the installed paths in them, then installs both.
# Set by the caller: QUINTAREL_TEMPLATES (this folder), QUINTAREL_STAGE (a
# scratch folder), QUINTAREL_LAUNCHER (OFF when the game itself enters its
# data folder, fixed at build time, and is the command), QUINTAREL_BINDIR,
# QUINTAREL_LIBEXECDIR, QUINTAREL_DATADIR (as GNUInstallDirs gives them:
# relative to the prefix, or absolute).

function(installed_path out dir)
  if(NOT IS_ABSOLUTE "${dir}")
    set(dir "${CMAKE_INSTALL_PREFIX}/${dir}")
  endif()
  get_filename_component(dir "${dir}" ABSOLUTE)
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()

# A word for /bin/sh: single quotes, each ' inside written as '\''.
function(shell_word out text)
  string(REPLACE "'" "'\\''" text "${text}")
  set(${out} "'${text}'" PARENT_SCOPE)
endfunction()

# An Exec argument of a desktop entry: quoted, with \ " ` $ escaped inside
# the quotes and % doubled, then every \ doubled once more for the string.
function(desktop_argument out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "`" "\\`" text "${text}")
  string(REPLACE "$" "\\$" text "${text}")
  string(REPLACE "%" "%%" text "${text}")
  set(text "\"${text}\"")
  string(REPLACE "\\" "\\\\" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

installed_path(bin_dir "${QUINTAREL_BINDIR}")
installed_path(libexec_dir "${QUINTAREL_LIBEXECDIR}")
installed_path(data_dir "${QUINTAREL_DATADIR}")
if(bin_dir MATCHES "\n" OR libexec_dir MATCHES "\n" OR data_dir MATCHES "\n")
  message(FATAL_ERROR "quintarel: an install folder with a line break in its name is not supported")
endif()

if(QUINTAREL_LAUNCHER)
  shell_word(DATA_DIR "${data_dir}/quintarel")
  shell_word(BINARY "${libexec_dir}/quintarel/quintarel")
  configure_file("${QUINTAREL_TEMPLATES}/quintarel.sh.in" "${QUINTAREL_STAGE}/quintarel" @ONLY)
  file(INSTALL DESTINATION "${bin_dir}" TYPE PROGRAM FILES "${QUINTAREL_STAGE}/quintarel")
endif()

desktop_argument(EXEC "${bin_dir}/quintarel")
configure_file("${QUINTAREL_TEMPLATES}/quintarel.desktop.in" "${QUINTAREL_STAGE}/quintarel.desktop" @ONLY)

file(INSTALL DESTINATION "${data_dir}/applications" TYPE FILE FILES "${QUINTAREL_STAGE}/quintarel.desktop")
