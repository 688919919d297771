// The keys' labels in a browser's page. SDL there takes a key's place from
// the DOM event's `code` and knows no layout, so Z and X are learned from
// the events' `key`: the place of a key labelled z (or x) is Z's (X's); a
// key labelled in another script (я, ζ, ז) says the layout has no Latin
// letters, and Z and X are by their places.
#pragma once

#include <SDL_scancode.h>

#include <string>
#include <string_view>

namespace kit::sdl {

// The place of a letter or digit key by its DOM code ("KeyY", "Digit4"),
// or SDL_SCANCODE_UNKNOWN.
SDL_Scancode PlaceOfCode(std::string_view code);

// A key's label (the DOM's `key`, in UTF-8) is one character of a script
// other than Latin (Cyrillic, Greek, Hebrew, Arabic, Thai, kana...).
bool IsOfAnotherScript(std::string_view label);

// The DOM code of a key's place ("ArrowUp", "KeyZ", "F11"): the letters,
// digits, arrows, Return, Escape, Space, Tab and the function keys; empty
// for any other.
std::string CodeOfPlace(SDL_Scancode place);

// Z's and X's places as the keys' labels have shown them so far: a US
// keyboard's until a key labelled z or x goes down elsewhere, and again
// once a key labelled in another script goes down.
struct LetterPlaces {
  SDL_Scancode z = SDL_SCANCODE_Z;
  SDL_Scancode x = SDL_SCANCODE_X;
  // A key went down with this label and code: true when Z or X moved.
  bool Learn(std::string_view key, std::string_view code);
};

}  // namespace kit::sdl
