#include "input/keys.h"

#include <limits>

#include "kit/kit.h"

char keyState[256];           // 1 for each key down at this frame's sampling
int32_t holdZ;                // frames Z has been down without a break, this one included
int32_t holdX;
int32_t holdUp;
int32_t holdDown;
int32_t holdEnter;            // Return

namespace {

void Count(int32_t& hold, int keyCode) {
  if (!keyState[keyCode])
    hold = 0;
  else if (hold < std::numeric_limits<int32_t>::max())  // stops at its largest value, never overflows
    ++hold;
}

}  // namespace

const std::vector<KitKey>& GameKeys() {
  static const std::vector<KitKey> keys = {
      {KEY_INPUT_UP, KitKeyUse::Played},         {KEY_INPUT_DOWN, KitKeyUse::Played},
      {KEY_INPUT_LEFT, KitKeyUse::Played},       {KEY_INPUT_RIGHT, KitKeyUse::Played},
      {KEY_INPUT_Z, KitKeyUse::PlayedByLabel},   {KEY_INPUT_X, KitKeyUse::PlayedByLabel},
      {KEY_INPUT_ESCAPE, KitKeyUse::Played},     {KEY_INPUT_RETURN, KitKeyUse::FullScreenWithAlt},
      {KEY_INPUT_F11, KitKeyUse::FullScreen},
  };
  return keys;
}

void SampleKeys() {
  GetHitKeyStateAll(keyState);
  Count(holdX, KEY_INPUT_X);
  Count(holdZ, KEY_INPUT_Z);
  Count(holdUp, KEY_INPUT_UP);
  Count(holdDown, KEY_INPUT_DOWN);
  Count(holdEnter, KEY_INPUT_RETURN);
}
