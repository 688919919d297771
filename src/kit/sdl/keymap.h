// From the keys SDL reports (by position, as USB HID scancodes) to the kit's
// key codes (DirectInput scan-code numbers).
#pragma once

#include <SDL_scancode.h>

namespace kit::sdl {

// The kit's key code of a scancode (1 to 255), or 0 for a key that has none.
int KeyCodeOf(SDL_Scancode scancode);

}  // namespace kit::sdl
