#include "kit/sdl/keymap.h"

#include <gtest/gtest.h>

#include <SDL_keyboard.h>

#include <cctype>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "kit/keycodes.h"

namespace {

using kit::sdl::KeyCodeOf;

struct KeyCase {
  SDL_Scancode scancode;
  int keyCode;
};

// A case reads as the key's name: SDL's, without its spaces and signs.
std::string KeyName(SDL_Scancode scancode) {
  std::string name;
  for (const char* c = SDL_GetScancodeName(scancode); *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name.empty() ? "Scancode" + std::to_string(scancode) : name;
}

void PrintTo(const KeyCase& c, std::ostream* out) { *out << KeyName(c.scancode) << " gives " << c.keyCode; }

class KeyMap : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyMap, GivesTheScanCodeNumber) { EXPECT_EQ(KeyCodeOf(GetParam().scancode), GetParam().keyCode); }

// The game's keys first, then keys that are easy to mix up.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMap,
    testing::Values(KeyCase{SDL_SCANCODE_ESCAPE, 0x01}, KeyCase{SDL_SCANCODE_Z, 0x2C}, KeyCase{SDL_SCANCODE_X, 0x2D},
                    KeyCase{SDL_SCANCODE_RETURN, 0x1C}, KeyCase{SDL_SCANCODE_UP, 0xC8},
                    KeyCase{SDL_SCANCODE_DOWN, 0xD0}, KeyCase{SDL_SCANCODE_LEFT, 0xCB},
                    KeyCase{SDL_SCANCODE_RIGHT, 0xCD},
                    KeyCase{SDL_SCANCODE_KP_ENTER, 0x9C},   // not Return
                    KeyCase{SDL_SCANCODE_KP_8, 0x48},       // not Up
                    KeyCase{SDL_SCANCODE_RCTRL, 0x9D}, KeyCase{SDL_SCANCODE_RALT, 0xB8},
                    KeyCase{SDL_SCANCODE_KP_DIVIDE, 0xB5}, KeyCase{SDL_SCANCODE_SLASH, 0x35},
                    KeyCase{SDL_SCANCODE_A, 0x1E}, KeyCase{SDL_SCANCODE_Q, 0x10}, KeyCase{SDL_SCANCODE_M, 0x32},
                    KeyCase{SDL_SCANCODE_0, 0x0B}, KeyCase{SDL_SCANCODE_F12, 0x58},
                    KeyCase{SDL_SCANCODE_INTERNATIONAL3, 0x7D},  // ¥
                    KeyCase{SDL_SCANCODE_NONUSHASH, 0x2B},      // where the ANSI backslash sits
                    KeyCase{SDL_SCANCODE_NONUSBACKSLASH, 0x56}),
    [](const testing::TestParamInfo<KeyCase>& info) { return KeyName(info.param.scancode); });

TEST(KeyMap, KnowsNothingOfKeysWithoutACodeOrOutsideTheRange) {
  EXPECT_EQ(KeyCodeOf(SDL_SCANCODE_UNKNOWN), 0);
  EXPECT_EQ(KeyCodeOf(SDL_SCANCODE_F24), 0);
  EXPECT_EQ(KeyCodeOf(SDL_NUM_SCANCODES), 0);
  EXPECT_EQ(KeyCodeOf(static_cast<SDL_Scancode>(-1)), 0);
}

// The 110 keys of a full keyboard (ANSI, ISO and Japanese layouts together):
// every one has a code of its own.
TEST(KeyMap, EveryKeyOfAFullKeyboardHasACodeOfItsOwn) {
  std::vector<SDL_Scancode> keys;
  auto range = [&](SDL_Scancode first, SDL_Scancode last) {
    for (int s = first; s <= last; ++s) keys.push_back(static_cast<SDL_Scancode>(s));
  };
  range(SDL_SCANCODE_A, SDL_SCANCODE_BACKSLASH);    // letters, digits, Return to backslash
  range(SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_UP);   // ; ' ` , . / CapsLock F1-F12 and the block above the arrows
  range(SDL_SCANCODE_NUMLOCKCLEAR, SDL_SCANCODE_APPLICATION);  // the numpad, the ISO key, the menu key
  range(SDL_SCANCODE_INTERNATIONAL1, SDL_SCANCODE_INTERNATIONAL5);
  range(SDL_SCANCODE_LCTRL, SDL_SCANCODE_RGUI);
  ASSERT_EQ(keys.size(), 110u);

  std::map<int, SDL_Scancode> owner;
  for (SDL_Scancode key : keys) {
    const int code = KeyCodeOf(key);
    EXPECT_NE(code, 0) << SDL_GetScancodeName(key);
    const auto [it, fresh] = owner.emplace(code, key);
    EXPECT_TRUE(fresh || code == 0) << SDL_GetScancodeName(key) << " shares code " << code << " with "
                                    << SDL_GetScancodeName(it->second);
  }
}

TEST(KeyMap, EveryCodeFitsTheSnapshot) {
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
    const int code = KeyCodeOf(static_cast<SDL_Scancode>(s));
    EXPECT_TRUE(code >= 0 && code < 256) << s;
  }
}

}  // namespace
