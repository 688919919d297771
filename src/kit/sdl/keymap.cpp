/*
 * Turns SDL's scancodes into key codes. One list of pairs serves both directions: while compiling
 * it is spread into a table indexed by scancode, and for the way back it is searched in order. A
 * KeyLayout starts from a copy of that table, swaps entries in it so that Z and X follow the
 * player's layout, and keeps beside it the code each key went down with. Down and Up must
 * therefore bracket a press for HeldCodeOf to keep its answer through a change of layout. A code
 * of 0 means none throughout.
 */
#include "kit/sdl/keymap.h"

#include <SDL_keyboard.h>

#include <utility>

#include "kit/keycodes.h"

namespace kit::sdl {
namespace {

struct KeyPair {
  SDL_Scancode scancode;
  // Wider than the table's uint8_t, so that BuildTable sees a value that does not fit before the
  // cast narrows it: 256 would become 0, which means no code.
  int keyCode;
};

// Every key of a full PC keyboard, Japanese and media keys included. The
// ANSI backslash and the ISO '#' key sit in the same place and share a code.
constexpr KeyPair kKeys[] = {
    {SDL_SCANCODE_A, KEY_INPUT_A}, {SDL_SCANCODE_B, KEY_INPUT_B}, {SDL_SCANCODE_C, KEY_INPUT_C},
    {SDL_SCANCODE_D, KEY_INPUT_D}, {SDL_SCANCODE_E, KEY_INPUT_E}, {SDL_SCANCODE_F, KEY_INPUT_F},
    {SDL_SCANCODE_G, KEY_INPUT_G}, {SDL_SCANCODE_H, KEY_INPUT_H}, {SDL_SCANCODE_I, KEY_INPUT_I},
    {SDL_SCANCODE_J, KEY_INPUT_J}, {SDL_SCANCODE_K, KEY_INPUT_K}, {SDL_SCANCODE_L, KEY_INPUT_L},
    {SDL_SCANCODE_M, KEY_INPUT_M}, {SDL_SCANCODE_N, KEY_INPUT_N}, {SDL_SCANCODE_O, KEY_INPUT_O},
    {SDL_SCANCODE_P, KEY_INPUT_P}, {SDL_SCANCODE_Q, KEY_INPUT_Q}, {SDL_SCANCODE_R, KEY_INPUT_R},
    {SDL_SCANCODE_S, KEY_INPUT_S}, {SDL_SCANCODE_T, KEY_INPUT_T}, {SDL_SCANCODE_U, KEY_INPUT_U},
    {SDL_SCANCODE_V, KEY_INPUT_V}, {SDL_SCANCODE_W, KEY_INPUT_W}, {SDL_SCANCODE_X, KEY_INPUT_X},
    {SDL_SCANCODE_Y, KEY_INPUT_Y}, {SDL_SCANCODE_Z, KEY_INPUT_Z},

    {SDL_SCANCODE_1, KEY_INPUT_1}, {SDL_SCANCODE_2, KEY_INPUT_2}, {SDL_SCANCODE_3, KEY_INPUT_3},
    {SDL_SCANCODE_4, KEY_INPUT_4}, {SDL_SCANCODE_5, KEY_INPUT_5}, {SDL_SCANCODE_6, KEY_INPUT_6},
    {SDL_SCANCODE_7, KEY_INPUT_7}, {SDL_SCANCODE_8, KEY_INPUT_8}, {SDL_SCANCODE_9, KEY_INPUT_9},
    {SDL_SCANCODE_0, KEY_INPUT_0},

    {SDL_SCANCODE_RETURN, KEY_INPUT_RETURN},
    {SDL_SCANCODE_ESCAPE, KEY_INPUT_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, KEY_INPUT_BACK},
    {SDL_SCANCODE_TAB, KEY_INPUT_TAB},
    {SDL_SCANCODE_SPACE, KEY_INPUT_SPACE},
    {SDL_SCANCODE_MINUS, KEY_INPUT_MINUS},
    {SDL_SCANCODE_EQUALS, KEY_INPUT_EQUALS},
    {SDL_SCANCODE_LEFTBRACKET, KEY_INPUT_LBRACKET},
    {SDL_SCANCODE_RIGHTBRACKET, KEY_INPUT_RBRACKET},
    {SDL_SCANCODE_BACKSLASH, KEY_INPUT_BACKSLASH},
    {SDL_SCANCODE_NONUSHASH, KEY_INPUT_BACKSLASH},
    {SDL_SCANCODE_SEMICOLON, KEY_INPUT_SEMICOLON},
    {SDL_SCANCODE_APOSTROPHE, KEY_INPUT_APOSTROPHE},
    {SDL_SCANCODE_GRAVE, KEY_INPUT_GRAVE},  // also 半角/全角
    {SDL_SCANCODE_COMMA, KEY_INPUT_COMMA},
    {SDL_SCANCODE_PERIOD, KEY_INPUT_PERIOD},
    {SDL_SCANCODE_SLASH, KEY_INPUT_SLASH},
    {SDL_SCANCODE_CAPSLOCK, KEY_INPUT_CAPSLOCK},
    {SDL_SCANCODE_NONUSBACKSLASH, KEY_INPUT_OEM_102},

    {SDL_SCANCODE_F1, KEY_INPUT_F1}, {SDL_SCANCODE_F2, KEY_INPUT_F2}, {SDL_SCANCODE_F3, KEY_INPUT_F3},
    {SDL_SCANCODE_F4, KEY_INPUT_F4}, {SDL_SCANCODE_F5, KEY_INPUT_F5}, {SDL_SCANCODE_F6, KEY_INPUT_F6},
    {SDL_SCANCODE_F7, KEY_INPUT_F7}, {SDL_SCANCODE_F8, KEY_INPUT_F8}, {SDL_SCANCODE_F9, KEY_INPUT_F9},
    {SDL_SCANCODE_F10, KEY_INPUT_F10}, {SDL_SCANCODE_F11, KEY_INPUT_F11}, {SDL_SCANCODE_F12, KEY_INPUT_F12},
    {SDL_SCANCODE_F13, KEY_INPUT_F13}, {SDL_SCANCODE_F14, KEY_INPUT_F14}, {SDL_SCANCODE_F15, KEY_INPUT_F15},

    {SDL_SCANCODE_PRINTSCREEN, KEY_INPUT_SYSRQ},
    {SDL_SCANCODE_SCROLLLOCK, KEY_INPUT_SCROLL},
    {SDL_SCANCODE_PAUSE, KEY_INPUT_PAUSE},
    {SDL_SCANCODE_INSERT, KEY_INPUT_INSERT},
    {SDL_SCANCODE_HOME, KEY_INPUT_HOME},
    {SDL_SCANCODE_PAGEUP, KEY_INPUT_PGUP},
    {SDL_SCANCODE_DELETE, KEY_INPUT_DELETE},
    {SDL_SCANCODE_END, KEY_INPUT_END},
    {SDL_SCANCODE_PAGEDOWN, KEY_INPUT_PGDN},
    {SDL_SCANCODE_RIGHT, KEY_INPUT_RIGHT},
    {SDL_SCANCODE_LEFT, KEY_INPUT_LEFT},
    {SDL_SCANCODE_DOWN, KEY_INPUT_DOWN},
    {SDL_SCANCODE_UP, KEY_INPUT_UP},

    {SDL_SCANCODE_NUMLOCKCLEAR, KEY_INPUT_NUMLOCK},
    {SDL_SCANCODE_KP_DIVIDE, KEY_INPUT_DIVIDE},
    {SDL_SCANCODE_KP_MULTIPLY, KEY_INPUT_MULTIPLY},
    {SDL_SCANCODE_KP_MINUS, KEY_INPUT_SUBTRACT},
    {SDL_SCANCODE_KP_PLUS, KEY_INPUT_ADD},
    {SDL_SCANCODE_KP_ENTER, KEY_INPUT_NUMPADENTER},
    {SDL_SCANCODE_KP_1, KEY_INPUT_NUMPAD1}, {SDL_SCANCODE_KP_2, KEY_INPUT_NUMPAD2},
    {SDL_SCANCODE_KP_3, KEY_INPUT_NUMPAD3}, {SDL_SCANCODE_KP_4, KEY_INPUT_NUMPAD4},
    {SDL_SCANCODE_KP_5, KEY_INPUT_NUMPAD5}, {SDL_SCANCODE_KP_6, KEY_INPUT_NUMPAD6},
    {SDL_SCANCODE_KP_7, KEY_INPUT_NUMPAD7}, {SDL_SCANCODE_KP_8, KEY_INPUT_NUMPAD8},
    {SDL_SCANCODE_KP_9, KEY_INPUT_NUMPAD9}, {SDL_SCANCODE_KP_0, KEY_INPUT_NUMPAD0},
    {SDL_SCANCODE_KP_PERIOD, KEY_INPUT_DECIMAL},
    {SDL_SCANCODE_KP_EQUALS, KEY_INPUT_NUMPADEQUALS},
    {SDL_SCANCODE_KP_COMMA, KEY_INPUT_NUMPADCOMMA},

    {SDL_SCANCODE_LCTRL, KEY_INPUT_LCONTROL},
    {SDL_SCANCODE_LSHIFT, KEY_INPUT_LSHIFT},
    {SDL_SCANCODE_LALT, KEY_INPUT_LALT},
    {SDL_SCANCODE_LGUI, KEY_INPUT_LWIN},
    {SDL_SCANCODE_RCTRL, KEY_INPUT_RCONTROL},
    {SDL_SCANCODE_RSHIFT, KEY_INPUT_RSHIFT},
    {SDL_SCANCODE_RALT, KEY_INPUT_RALT},
    {SDL_SCANCODE_RGUI, KEY_INPUT_RWIN},
    {SDL_SCANCODE_APPLICATION, KEY_INPUT_APPS},

    {SDL_SCANCODE_INTERNATIONAL1, KEY_INPUT_BACKSLASH_JP},  // ろ
    {SDL_SCANCODE_INTERNATIONAL2, KEY_INPUT_KANA},          // カタカナ/ひらがな
    {SDL_SCANCODE_INTERNATIONAL3, KEY_INPUT_YEN},           // ¥
    {SDL_SCANCODE_INTERNATIONAL4, KEY_INPUT_CONVERT},       // 変換
    {SDL_SCANCODE_INTERNATIONAL5, KEY_INPUT_NOCONVERT},     // 無変換

    {SDL_SCANCODE_POWER, KEY_INPUT_POWER},
    {SDL_SCANCODE_SLEEP, KEY_INPUT_SLEEP},
    {SDL_SCANCODE_MUTE, KEY_INPUT_MUTE},
    {SDL_SCANCODE_VOLUMEUP, KEY_INPUT_VOLUMEUP},
    {SDL_SCANCODE_VOLUMEDOWN, KEY_INPUT_VOLUMEDOWN},
    {SDL_SCANCODE_AUDIONEXT, KEY_INPUT_NEXTTRACK},
    {SDL_SCANCODE_AUDIOPREV, KEY_INPUT_PREVTRACK},
    {SDL_SCANCODE_AUDIOSTOP, KEY_INPUT_MEDIASTOP},
    {SDL_SCANCODE_AUDIOPLAY, KEY_INPUT_PLAYPAUSE},
    {SDL_SCANCODE_MEDIASELECT, KEY_INPUT_MEDIASELECT},
    {SDL_SCANCODE_MAIL, KEY_INPUT_MAIL},
    {SDL_SCANCODE_CALCULATOR, KEY_INPUT_CALCULATOR},
    {SDL_SCANCODE_COMPUTER, KEY_INPUT_MYCOMPUTER},
    {SDL_SCANCODE_AC_SEARCH, KEY_INPUT_WEBSEARCH},
    {SDL_SCANCODE_AC_HOME, KEY_INPUT_WEBHOME},
    {SDL_SCANCODE_AC_BACK, KEY_INPUT_WEBBACK},
    {SDL_SCANCODE_AC_FORWARD, KEY_INPUT_WEBFORWARD},
    {SDL_SCANCODE_AC_STOP, KEY_INPUT_WEBSTOP},
    {SDL_SCANCODE_AC_REFRESH, KEY_INPUT_WEBREFRESH},
    {SDL_SCANCODE_AC_BOOKMARKS, KEY_INPUT_WEBFAVORITES},
};

constexpr std::array<uint8_t, SDL_NUM_SCANCODES> BuildTable() {
  // Scancodes missing from the list keep the 0 set here.
  std::array<uint8_t, SDL_NUM_SCANCODES> table{};
  for (const KeyPair& key : kKeys) {
    // Checked while compiling: a mistake here fails the build.
    if (key.keyCode < 1 || key.keyCode > 255) throw "a key code must be 1 to 255";
    // An entry still 0 has not been written, since 0 was just ruled out as a key code. Only
    // scancodes must be unique: BACKSLASH and NONUSHASH may both give KEY_INPUT_BACKSLASH.
    if (table[key.scancode] != 0) throw "a scancode is listed twice";
    table[key.scancode] = static_cast<uint8_t>(key.keyCode);
  }
  return table;
}

// Being constexpr, this forces BuildTable to run in the compiler, which is what turns its throws
// into build errors. The table is also ready before any constructor runs.
constexpr std::array<uint8_t, SDL_NUM_SCANCODES> kTable = BuildTable();

// SDL_NUM_SCANCODES is the arrays' length, so that value itself is already one past the last
// entry.
bool InRange(SDL_Scancode scancode) { return scancode >= 0 && scancode < SDL_NUM_SCANCODES; }

// The keys a layout puts letters on: the letters', the digits' and the
// signs' places of the main block, the ISO and Japanese extra keys with them.
bool TypesCharacters(SDL_Scancode scancode) {
  // Both ranges rely on the order of SDL's scancodes. The digits follow the letters with 0 last,
  // and Return, Escape, Backspace, Tab and Space lie between 0 and MINUS, so one range from A to
  // SLASH would let those five move. SDL_SCANCODE_UNKNOWN lies below A and fails every test.
  return (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_0) ||
         (scancode >= SDL_SCANCODE_MINUS && scancode <= SDL_SCANCODE_SLASH) ||
         scancode == SDL_SCANCODE_NONUSBACKSLASH || scancode == SDL_SCANCODE_INTERNATIONAL1 ||
         scancode == SDL_SCANCODE_INTERNATIONAL3;
}

}  // namespace

// Reads the fixed table, so a KeyLayout's swaps do not show here; CodeOf follows them.
int KeyCodeOf(SDL_Scancode scancode) { return InRange(scancode) ? kTable[scancode] : 0; }

SDL_Scancode PlaceOf(int keyCode) {
  if (keyCode <= 0 || keyCode > 255) return SDL_SCANCODE_UNKNOWN;
  // The order of kKeys decides for a shared code: KEY_INPUT_BACKSLASH gives SDL_SCANCODE_BACKSLASH
  // because its pair stands before NONUSHASH's.
  for (const KeyPair& pair : kKeys)
    if (pair.keyCode == keyCode) return pair.scancode;
  return SDL_SCANCODE_UNKNOWN;
}

// A copy, so that swaps stay within this object; downAs_ starts at 0, no key down.
KeyLayout::KeyLayout() : codes_(kTable) {}

// Mended: a letter's code trades places with the code of the key that types
// it. Z and X read by place alone would leave the key labelled Z doing
// nothing on a German or French keyboard, and the one labelled Y or W
// choosing and shooting.
void KeyLayout::PutLetters(SDL_Scancode zKey, SDL_Scancode xKey) {
  // Each call starts again from the US places, or swaps would pile up: going from a German layout
  // to one with neither letter would leave Z on the Y place.
  codes_ = kTable;
  auto move = [this](uint8_t code, SDL_Scancode key) {
    if (!TypesCharacters(key)) return;
    // Searches for the code where it is now, not at its US place, because the move of Z may
    // already have displaced X.
    for (uint8_t& here : codes_)
      if (here == code) {
        // With zKey on the Y place, that place gets KEY_INPUT_Z and the US Z place gets
        // KEY_INPUT_Y. A key that already has the code is swapped with itself, which changes
        // nothing.
        std::swap(here, codes_[key]);
        return;
      }
  };
  // Z must move first, as the test for X reads the table this leaves. That test also asks
  // TypesCharacters before it indexes, so an xKey outside the array is never looked up; move then
  // turns it down.
  move(KEY_INPUT_Z, zKey);
  // A key types one letter; should two come back as one key, Z keeps it.
  if (!TypesCharacters(xKey) || codes_[xKey] != KEY_INPUT_Z) move(KEY_INPUT_X, xKey);
}

// SDLK_z and SDLK_x name what a key types, so SDL answers with the place its current key map gives
// each letter. Codes recorded in downAs_ are left alone, and keys held during the change keep
// theirs.
void KeyLayout::Follow() { PutLetters(SDL_GetScancodeFromKey(SDLK_z), SDL_GetScancodeFromKey(SDLK_x)); }

// Ignores what is held: a key pressed before a change of layout may have another code here than in
// HeldCodeOf.
int KeyLayout::CodeOf(SDL_Scancode scancode) const { return InRange(scancode) ? codes_[scancode] : 0; }

int KeyLayout::Down(SDL_Scancode scancode) {
  if (!InRange(scancode)) return 0;
  // If the Y place goes down as KEY_INPUT_Z and the layout then turns to US, codes_ has
  // KEY_INPUT_Y there, but this entry still says Z until Up.
  downAs_[scancode] = codes_[scancode];
  return downAs_[scancode];
}

void KeyLayout::Up(SDL_Scancode scancode) {
  // Left in place, the old code would be given for a later hold that came without a Down, even
  // under another layout.
  if (InRange(scancode)) downAs_[scancode] = 0;
}

int KeyLayout::HeldCodeOf(SDL_Scancode scancode) const {
  if (!InRange(scancode)) return 0;
  // A 0 here means either no recorded press or a key with no code; the fallback serves both, as
  // the second finds 0 in codes_ too. Nothing is recorded, so an unrecorded hold goes on following
  // the layout.
  return downAs_[scancode] ? downAs_[scancode] : codes_[scancode];
}

}  // namespace kit::sdl
