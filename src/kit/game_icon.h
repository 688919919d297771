// The program's icon, built into it by the build (cmake/window-icon.cmake,
// from the picture the program installs): the same picture as the installed icon, for a window system
// that takes a window's icon from the window itself (the SDL platform's
// sdl/window_icon.cpp sets it).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kit {

struct GameIcon {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;                  // the kit's pixels, straight alpha, rows end to end
};

std::span<const unsigned char> GameIconPng();    // the PNG file, byte for byte

// Decodes it; false with a short reason when it cannot be.
bool DecodeGameIcon(GameIcon* icon, std::string* reason);

}  // namespace kit
