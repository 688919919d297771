// From the keys SDL reports (by position, as USB HID scancodes) to the kit's
// key codes (DirectInput scan-code numbers).
#pragma once

#include <SDL_scancode.h>

#include <array>
#include <cstdint>

namespace kit::sdl {

// The kit's key code of a scancode by the key's place on a US keyboard
// (1 to 255), or 0 for a key that has none.
int KeyCodeOf(SDL_Scancode scancode);
// The place of a key code on a US keyboard (the first of two that share
// it), or SDL_SCANCODE_UNKNOWN.
SDL_Scancode PlaceOf(int keyCode);

// The keys as the player's layout has them: Z and X are the keys that type
// z and x, every other key keeps its place (as the letters the game never
// reads do). The key a letter moves to gives its own code to the place the
// letter left (QWERTZ's Y, AZERTY's W), so every key keeps a code of its own.
class KeyLayout {
 public:
  KeyLayout();   // a US keyboard's places

  // Z and X on these keys. A letter the layout has nowhere (Cyrillic,
  // Greek: SDL_SCANCODE_UNKNOWN), or only on a key outside the letters,
  // digits and signs (the arrows, Return and Escape never move), stays where
  // a US keyboard has it.
  void PutLetters(SDL_Scancode zKey, SDL_Scancode xKey);
  // The same from the layout SDL knows now: at the start and whenever SDL
  // says that the layout changed.
  void Follow();

  // A key's code under the layout now.
  int CodeOf(SDL_Scancode scancode) const;

  // A key went down (not its auto-repeat): its code now, which it keeps
  // until it goes up, whatever the layout does meanwhile.
  int Down(SDL_Scancode scancode);
  void Up(SDL_Scancode scancode);
  // The code of a key held now: the one it went down with (a key SDL holds
  // without a press that reached us: its code now).
  int HeldCodeOf(SDL_Scancode scancode) const;

 private:
  std::array<uint8_t, SDL_NUM_SCANCODES> codes_;
  std::array<uint8_t, SDL_NUM_SCANCODES> downAs_{};
};

}  // namespace kit::sdl
