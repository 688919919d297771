// The window's icon: the game's own, the same picture as the installed icon
// (img/icon.png, built into the program by cmake/window-icon.cmake), set on
// the window where the window system does not take it from the program
// itself (X11, Wayland; a Windows window shows the program's icon resource).
#pragma once

#include <span>

struct SDL_Window;

namespace kit::sdl {

// The icon's PNG file, byte for byte.
std::span<const unsigned char> WindowIconPng();

// Sets it on the window; a window that cannot take it keeps the window
// system's own, with one line on stderr when the picture cannot be decoded.
void SetGameIcon(SDL_Window* window);

}  // namespace kit::sdl
