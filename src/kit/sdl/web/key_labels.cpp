#include "kit/sdl/web/key_labels.h"

namespace kit::sdl {

SDL_Scancode PlaceOfCode(std::string_view code) {
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
    return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (code[3] - 'A'));
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9')
    return code[5] == '0' ? SDL_SCANCODE_0 : static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (code[5] - '1'));
  return SDL_SCANCODE_UNKNOWN;
}

bool LetterPlaces::Learn(std::string_view key, std::string_view code) {
  SDL_Scancode* letter = key == "z" || key == "Z" ? &z : key == "x" || key == "X" ? &x : nullptr;
  const SDL_Scancode place = PlaceOfCode(code);
  if (!letter || place == SDL_SCANCODE_UNKNOWN || *letter == place) return false;
  *letter = place;
  return true;
}

}  // namespace kit::sdl
