# The window's icon, built into the program: the same picture as the
# installed icon (img/icon.png), which the installed game cannot read from
# its pictures' folder (the icon is installed among the desktop's icons).
# Made again whenever img/icon.png changes.
set(quintarel_icon_png ${CMAKE_SOURCE_DIR}/img/icon.png)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${quintarel_icon_png})
file(READ ${quintarel_icon_png} icon_hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," icon_bytes "${icon_hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" icon_bytes "${icon_bytes}")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/game_icon_png.cpp CONTENT "// Made by cmake/window-icon.cmake from img/icon.png: the bytes of the game's icon.
#include \"kit/game_icon.h\"

namespace kit {
namespace {
const unsigned char kIconPng[] = {
@icon_bytes@};
}  // namespace

std::span<const unsigned char> GameIconPng() { return kIconPng; }

}  // namespace kit
" @ONLY)
