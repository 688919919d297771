// The browser's keys: Z and X learned from the labels the keys go down with
// (the DOM's `key`), their places from `code`; a layout without Latin
// letters leaves them where a US keyboard has them.
#include "kit/sdl/web/key_labels.h"

#include <gtest/gtest.h>

#include <string_view>

#include "kit/keycodes.h"
#include "kit/sdl/keymap.h"

namespace {

using kit::sdl::LetterPlaces;
using kit::sdl::PlaceOfCode;

TEST(KeyLabels, CodesNameTheLettersAndDigitsPlaces) {
  const struct {
    std::string_view code;
    SDL_Scancode place;
  } cases[] = {
      {"KeyA", SDL_SCANCODE_A},  {"KeyY", SDL_SCANCODE_Y},   {"KeyZ", SDL_SCANCODE_Z},
      {"Digit1", SDL_SCANCODE_1}, {"Digit9", SDL_SCANCODE_9}, {"Digit0", SDL_SCANCODE_0},
      {"Keya", SDL_SCANCODE_UNKNOWN}, {"Key", SDL_SCANCODE_UNKNOWN}, {"KeyAB", SDL_SCANCODE_UNKNOWN},
      {"Enter", SDL_SCANCODE_UNKNOWN}, {"ArrowLeft", SDL_SCANCODE_UNKNOWN}, {"", SDL_SCANCODE_UNKNOWN},
  };
  for (const auto& c : cases) EXPECT_EQ(PlaceOfCode(c.code), c.place) << c.code;
}

TEST(KeyLabels, ZAndXMoveOnlyWithTheirOwnLabels) {
  const struct {
    std::string_view key, code;
    bool moved;
    SDL_Scancode z, x;
  } steps[] = {
      {"z", "KeyZ", false, SDL_SCANCODE_Z, SDL_SCANCODE_X},  // a US keyboard's, as assumed
      {"y", "KeyZ", false, SDL_SCANCODE_Z, SDL_SCANCODE_X},  // another letter says nothing of Z
      {"z", "KeyY", true, SDL_SCANCODE_Y, SDL_SCANCODE_X},   // a German keyboard's Z
      {"Z", "KeyY", false, SDL_SCANCODE_Y, SDL_SCANCODE_X},  // with Shift, the same key
      {"x", "KeyX", false, SDL_SCANCODE_Y, SDL_SCANCODE_X},
      {"z", "Numpad1", false, SDL_SCANCODE_Y, SDL_SCANCODE_X},  // no letter's place: left as it is
      {"X", "KeyB", true, SDL_SCANCODE_Y, SDL_SCANCODE_B},
      {"Enter", "Enter", false, SDL_SCANCODE_Y, SDL_SCANCODE_B},
      // Then a Russian layout: its first letter puts Z and X back where a
      // US keyboard has them, wherever the Latin layout had them.
      {"н", "KeyY", true, SDL_SCANCODE_Z, SDL_SCANCODE_X},
      {"я", "KeyZ", false, SDL_SCANCODE_Z, SDL_SCANCODE_X},
      {"z", "KeyY", true, SDL_SCANCODE_Y, SDL_SCANCODE_X},   // German again
      {"ö", "KeyX", false, SDL_SCANCODE_Y, SDL_SCANCODE_X},  // a Latin letter says nothing of Z
      {"ζ", "Numpad1", false, SDL_SCANCODE_Y, SDL_SCANCODE_X},  // no letter's place
      {"ζ", "KeyZ", true, SDL_SCANCODE_Z, SDL_SCANCODE_X},   // Greek
  };
  LetterPlaces places;
  for (const auto& step : steps) {
    EXPECT_EQ(places.Learn(step.key, step.code), step.moved) << step.key << " at " << step.code;
    EXPECT_EQ(places.z, step.z) << step.key << " at " << step.code;
    EXPECT_EQ(places.x, step.x) << step.key << " at " << step.code;
  }
}

TEST(KeyLabels, LabelsOfOtherScriptsAreOneCharacterOfThem) {
  const struct {
    std::string_view label;
    bool other;
  } cases[] = {
      {"я", true},  {"Я", true},  {"ч", true},   // Russian's Z and X
      {"ζ", true},  {"χ", true},                 // Greek's
      {"ז", true},  {"ס", true},                 // Hebrew's
      {"ئ", true},  {"ء", true},                 // Arabic's
      {"ผ", true},  {"ॆ", true},  {"つ", true}, {"ㅋ", true}, {"ⵣ", true},   // Thai, Hindi, kana, Hangul, Tifinagh
      {"z", false}, {"X", false}, {";", false}, {"ö", false}, {"ß", false}, {"ẞ", false},
      {"«", false}, {"€", false}, {"Dead", false}, {"Unidentified", false}, {"", false},
      {"яч", false}, {"\xd1", false}, {"\xd1\x8f\x8f", false}, {"\xe3\x81", false},
  };
  for (const auto& c : cases) EXPECT_EQ(kit::sdl::IsOfAnotherScript(c.label), c.other) << c.label;
}

TEST(KeyLabels, AGermanZShootsAndItsYDoesNot) {
  LetterPlaces places;
  places.Learn("z", "KeyY");
  kit::sdl::KeyLayout layout;
  layout.PutLetters(places.z, places.x);
  EXPECT_EQ(layout.CodeOf(SDL_SCANCODE_Y), KEY_INPUT_Z);
  EXPECT_NE(layout.CodeOf(SDL_SCANCODE_Z), KEY_INPUT_Z);
  EXPECT_EQ(layout.CodeOf(SDL_SCANCODE_X), KEY_INPUT_X);
}

}  // namespace
