#include "kit/sdl/keymap.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <initializer_list>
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

//------------------------------------------------------------------------------
// The layout: Z and X where the keys that type them are
//------------------------------------------------------------------------------
using kit::sdl::KeyLayout;

// A layout as SDL tells it: the keys that type z and x (SDL_SCANCODE_UNKNOWN
// for a layout that has none), and keys with the code each must give.
struct LayoutCase {
  const char* name;
  SDL_Scancode zKey;
  SDL_Scancode xKey;
  std::vector<KeyCase> keys;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

KeyLayout LayoutOf(const LayoutCase& c) {
  KeyLayout layout;
  layout.PutLetters(c.zKey, c.xKey);
  return layout;
}

class Layout : public testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, PutsZAndXOnTheKeysThatTypeThem) {
  const KeyLayout layout = LayoutOf(GetParam());
  for (const KeyCase& key : GetParam().keys)
    EXPECT_EQ(layout.CodeOf(key.scancode), key.keyCode) << KeyName(key.scancode);
}

// Whatever the letters do, the game's other keys stay, and each key of a
// full keyboard still has a code of its own: Z and X each on one key.
TEST_P(Layout, MovesNoOtherKeyOfTheGameAndGivesNoCodeTwice) {
  const KeyLayout layout = LayoutOf(GetParam());
  for (SDL_Scancode key : {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT,
                           SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_SPACE})
    EXPECT_EQ(layout.CodeOf(key), KeyCodeOf(key)) << KeyName(key);
  std::map<int, int> owners;
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s)
    if (s != SDL_SCANCODE_NONUSHASH) ++owners[layout.CodeOf(static_cast<SDL_Scancode>(s))];
  owners.erase(0);
  for (const auto& [code, count] : owners) EXPECT_EQ(count, 1) << "code " << code;
  EXPECT_EQ(owners.count(KEY_INPUT_Z) + owners.count(KEY_INPUT_X), 2u);
}

// (KEY_INPUT_ values, so that a case reads as the keyboard's labels.)
INSTANTIATE_TEST_SUITE_P(
    Layouts, Layout,
    testing::Values(
        LayoutCase{"US", SDL_SCANCODE_Z, SDL_SCANCODE_X,
                   {{SDL_SCANCODE_Z, KEY_INPUT_Z}, {SDL_SCANCODE_X, KEY_INPUT_X}, {SDL_SCANCODE_Y, KEY_INPUT_Y}}},
        // QWERTZ: Z and Y trade places.
        LayoutCase{"German", SDL_SCANCODE_Y, SDL_SCANCODE_X,
                   {{SDL_SCANCODE_Y, KEY_INPUT_Z}, {SDL_SCANCODE_Z, KEY_INPUT_Y}, {SDL_SCANCODE_X, KEY_INPUT_X}}},
        // AZERTY: Z and W trade places (A and Q too, which the game never reads: they stay).
        LayoutCase{"French", SDL_SCANCODE_W, SDL_SCANCODE_X,
                   {{SDL_SCANCODE_W, KEY_INPUT_Z},
                    {SDL_SCANCODE_Z, KEY_INPUT_W},
                    {SDL_SCANCODE_X, KEY_INPUT_X},
                    {SDL_SCANCODE_A, KEY_INPUT_A},
                    {SDL_SCANCODE_Q, KEY_INPUT_Q}}},
        // Dvorak: z on the slash's place, x on B's; both places left give up theirs.
        LayoutCase{"Dvorak", SDL_SCANCODE_SLASH, SDL_SCANCODE_B,
                   {{SDL_SCANCODE_SLASH, KEY_INPUT_Z},
                    {SDL_SCANCODE_B, KEY_INPUT_X},
                    {SDL_SCANCODE_Z, KEY_INPUT_SLASH},
                    {SDL_SCANCODE_X, KEY_INPUT_B}}},
        // Cyrillic and Greek: no z or x anywhere, a US keyboard's places.
        LayoutCase{"NoLatinLetters", SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_UNKNOWN,
                   {{SDL_SCANCODE_Z, KEY_INPUT_Z}, {SDL_SCANCODE_X, KEY_INPUT_X}}},
        LayoutCase{"OnlyZSomewhereElse", SDL_SCANCODE_Y, SDL_SCANCODE_UNKNOWN,
                   {{SDL_SCANCODE_Y, KEY_INPUT_Z}, {SDL_SCANCODE_Z, KEY_INPUT_Y}, {SDL_SCANCODE_X, KEY_INPUT_X}}},
        // The two letters on each other's keys, and in a ring of three.
        LayoutCase{"ZAndXTraded", SDL_SCANCODE_X, SDL_SCANCODE_Z,
                   {{SDL_SCANCODE_X, KEY_INPUT_Z}, {SDL_SCANCODE_Z, KEY_INPUT_X}}},
        LayoutCase{"ZOnXsKeyAndXOnCs", SDL_SCANCODE_X, SDL_SCANCODE_C,
                   {{SDL_SCANCODE_X, KEY_INPUT_Z}, {SDL_SCANCODE_C, KEY_INPUT_X}, {SDL_SCANCODE_Z, KEY_INPUT_C}}},
        LayoutCase{"ZOnTheISOKey", SDL_SCANCODE_NONUSBACKSLASH, SDL_SCANCODE_X,
                   {{SDL_SCANCODE_NONUSBACKSLASH, KEY_INPUT_Z}, {SDL_SCANCODE_Z, KEY_INPUT_OEM_102}}},
        // Letters said to be on keys that are the same everywhere, or none
        // of the keyboard's: they stay where a US keyboard has them.
        LayoutCase{"LettersOnKeysThatNeverMove", SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_1,
                   {{SDL_SCANCODE_Z, KEY_INPUT_Z},
                    {SDL_SCANCODE_X, KEY_INPUT_X},
                    {SDL_SCANCODE_RETURN, KEY_INPUT_RETURN},
                    {SDL_SCANCODE_KP_1, KEY_INPUT_NUMPAD1}}},
        LayoutCase{"LettersOutsideTheKeyboard", SDL_NUM_SCANCODES, SDL_NUM_SCANCODES,
                   {{SDL_SCANCODE_Z, KEY_INPUT_Z}, {SDL_SCANCODE_X, KEY_INPUT_X}}},
        // Should SDL ever name one key for both, Z keeps it.
        LayoutCase{"BothOnOneKey", SDL_SCANCODE_Y, SDL_SCANCODE_Y,
                   {{SDL_SCANCODE_Y, KEY_INPUT_Z}, {SDL_SCANCODE_X, KEY_INPUT_X}, {SDL_SCANCODE_Z, KEY_INPUT_Y}}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(Layout, StartsAsAUSKeyboardAndIsRebuiltWholeEachTime) {
  KeyLayout layout;
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s)
    EXPECT_EQ(layout.CodeOf(static_cast<SDL_Scancode>(s)), KeyCodeOf(static_cast<SDL_Scancode>(s))) << s;
  layout.PutLetters(SDL_SCANCODE_W, SDL_SCANCODE_X);   // French, then German: no trace of the French
  layout.PutLetters(SDL_SCANCODE_Y, SDL_SCANCODE_X);
  EXPECT_EQ(layout.CodeOf(SDL_SCANCODE_W), KEY_INPUT_W);
  EXPECT_EQ(layout.CodeOf(SDL_SCANCODE_Z), KEY_INPUT_Y);
  EXPECT_EQ(layout.CodeOf(SDL_SCANCODE_UNKNOWN), 0);
  EXPECT_EQ(layout.CodeOf(SDL_NUM_SCANCODES), 0);
}

// SDL's dummy display has a US keyboard.
TEST(Layout, FollowsSDLsKeyboard) {
  ASSERT_EQ(setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  ASSERT_EQ(SDL_GetScancodeFromKey(SDLK_z), SDL_SCANCODE_Z);
  KeyLayout layout;
  layout.PutLetters(SDL_SCANCODE_Y, SDL_SCANCODE_B);
  layout.Follow();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  EXPECT_EQ(layout.CodeOf(SDL_SCANCODE_Z), KEY_INPUT_Z);
  EXPECT_EQ(layout.CodeOf(SDL_SCANCODE_X), KEY_INPUT_X);
  EXPECT_EQ(layout.CodeOf(SDL_SCANCODE_Y), KEY_INPUT_Y);
  EXPECT_EQ(layout.CodeOf(SDL_SCANCODE_B), KEY_INPUT_B);
}

// The codes of the keys held now, as the platform reads them: SDL's keys
// that are down, each by the code it went down with.
std::vector<int> HeldCodes(const KeyLayout& layout, std::initializer_list<SDL_Scancode> down) {
  std::vector<int> codes;
  for (SDL_Scancode key : down) codes.push_back(layout.HeldCodeOf(key));
  return codes;
}

// A layout changed while keys are held (a shortcut of the desktop, or the
// player's own switch): a held key keeps its meaning until it goes up, and
// then nothing of it stays: pressed again, it has the new layout's.
TEST(Layout, AHeldKeyKeepsItsCodeUntilItGoesUpAcrossAChangeOfLayout) {
  KeyLayout layout;
  layout.PutLetters(SDL_SCANCODE_Y, SDL_SCANCODE_X);   // German
  EXPECT_EQ(layout.Down(SDL_SCANCODE_Y), KEY_INPUT_Z);
  EXPECT_EQ(layout.Down(SDL_SCANCODE_Z), KEY_INPUT_Y);
  layout.PutLetters(SDL_SCANCODE_Z, SDL_SCANCODE_X);   // US
  EXPECT_EQ(HeldCodes(layout, {SDL_SCANCODE_Y, SDL_SCANCODE_Z}), (std::vector<int>{KEY_INPUT_Z, KEY_INPUT_Y}));

  layout.Up(SDL_SCANCODE_Y);
  layout.Up(SDL_SCANCODE_Z);
  EXPECT_EQ(layout.CodeOf(SDL_SCANCODE_Y), KEY_INPUT_Y);
  EXPECT_EQ(layout.Down(SDL_SCANCODE_Z), KEY_INPUT_Z);
  EXPECT_EQ(HeldCodes(layout, {SDL_SCANCODE_Z}), (std::vector<int>{KEY_INPUT_Z}));
}

// A key SDL holds whose press never reached the layout (held when the
// window opened) reads as the layout has it now.
TEST(Layout, AKeyHeldWithoutAPressReadsAsTheLayoutHasItNow) {
  KeyLayout layout;
  layout.PutLetters(SDL_SCANCODE_W, SDL_SCANCODE_X);
  EXPECT_EQ(HeldCodes(layout, {SDL_SCANCODE_W, SDL_SCANCODE_Z}), (std::vector<int>{KEY_INPUT_Z, KEY_INPUT_W}));
  layout.Up(SDL_SCANCODE_W);   // a release without a press changes nothing
  EXPECT_EQ(layout.HeldCodeOf(SDL_SCANCODE_W), KEY_INPUT_Z);
  EXPECT_EQ(layout.Down(SDL_NUM_SCANCODES), 0);
  EXPECT_EQ(layout.HeldCodeOf(SDL_NUM_SCANCODES), 0);
  layout.Up(SDL_NUM_SCANCODES);
}

}  // namespace
