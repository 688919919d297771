// The window's icon: the game's own (kit/game_icon.h), set on the window
// where the window system does not show the program's own icon resource
// (WindowSystem::ShowsProgramIcon).
#pragma once

struct SDL_Window;

namespace kit::sdl {

// A window that cannot take it keeps the window system's own, with one line
// on stderr when the picture cannot be decoded.
void SetGameIcon(SDL_Window* window);

}  // namespace kit::sdl
