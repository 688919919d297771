#include "kit/sdl/web/key_labels.h"

#include <cstdint>

namespace kit::sdl {
namespace {

// The one character a label in UTF-8 holds (of two or three bytes: every
// script a keyboard types without Latin letters is there), or 0.
char32_t OnlyCharacterOf(std::string_view label) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(label[i]); };
  const auto follows = [&](size_t i) { return (byte(i) & 0xc0) == 0x80; };
  if (label.size() == 2 && (byte(0) & 0xe0) == 0xc0 && follows(1))
    return (char32_t{byte(0) & 0x1fu} << 6) | (byte(1) & 0x3fu);
  if (label.size() == 3 && (byte(0) & 0xf0) == 0xe0 && follows(1) && follows(2))
    return (char32_t{byte(0) & 0x0fu} << 12) | ((byte(1) & 0x3fu) << 6) | (byte(2) & 0x3fu);
  return 0;
}

}  // namespace

bool IsOfAnotherScript(std::string_view label) {
  const char32_t c = OnlyCharacterOf(label);
  // Greek to Mongolian and Georgian's last; Coptic, Tifinagh, Ethiopic's
  // extensions; kana, Bopomofo, Hangul's letters, the CJK ideographs, Yi;
  // Hangul's syllables. The same ranges as the page's script.
  return (c >= 0x0370 && c <= 0x1cff) || (c >= 0x2c80 && c <= 0x2dff) || (c >= 0x3040 && c <= 0xa4cf) ||
         (c >= 0xac00 && c <= 0xd7a3);
}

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
  const SDL_Scancode place = PlaceOfCode(code);
  if (place == SDL_SCANCODE_UNKNOWN) return false;
  // A layout without Latin letters (Russian, Greek, Hebrew, Arabic): Z and
  // X where a US keyboard has them, whatever a Latin layout before it said.
  if (IsOfAnotherScript(key)) {
    const bool moved = z != SDL_SCANCODE_Z || x != SDL_SCANCODE_X;
    z = SDL_SCANCODE_Z;
    x = SDL_SCANCODE_X;
    return moved;
  }
  SDL_Scancode* letter = key == "z" || key == "Z" ? &z : key == "x" || key == "X" ? &x : nullptr;
  if (!letter || *letter == place) return false;
  *letter = place;
  return true;
}

}  // namespace kit::sdl
