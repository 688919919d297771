#include "kit/sdl/web/key_labels.h"

namespace kit::sdl {

SDL_Scancode PlaceOfCode(std::string_view code) {
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
    return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (code[3] - 'A'));
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9')
    return code[5] == '0' ? SDL_SCANCODE_0 : static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (code[5] - '1'));
  return SDL_SCANCODE_UNKNOWN;
}

std::string CodeOfPlace(SDL_Scancode place) {
  if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z) return std::string("Key") + char('A' + (place - SDL_SCANCODE_A));
  if (place >= SDL_SCANCODE_1 && place <= SDL_SCANCODE_9) return std::string("Digit") + char('1' + (place - SDL_SCANCODE_1));
  if (place >= SDL_SCANCODE_F1 && place <= SDL_SCANCODE_F12) return "F" + std::to_string(1 + (place - SDL_SCANCODE_F1));
  switch (place) {
    case SDL_SCANCODE_0: return "Digit0";
    case SDL_SCANCODE_UP: return "ArrowUp";
    case SDL_SCANCODE_DOWN: return "ArrowDown";
    case SDL_SCANCODE_LEFT: return "ArrowLeft";
    case SDL_SCANCODE_RIGHT: return "ArrowRight";
    case SDL_SCANCODE_RETURN: return "Enter";
    case SDL_SCANCODE_KP_ENTER: return "NumpadEnter";
    case SDL_SCANCODE_ESCAPE: return "Escape";
    case SDL_SCANCODE_SPACE: return "Space";
    case SDL_SCANCODE_TAB: return "Tab";
    default: return {};
  }
}

bool LetterPlaces::Learn(std::string_view key, std::string_view code) {
  SDL_Scancode* letter = key == "z" || key == "Z" ? &z : key == "x" || key == "X" ? &x : nullptr;
  const SDL_Scancode place = PlaceOfCode(code);
  if (!letter || place == SDL_SCANCODE_UNKNOWN || *letter == place) return false;
  *letter = place;
  return true;
}

}  // namespace kit::sdl
