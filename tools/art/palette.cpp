#include "palette.h"

namespace art::palette {

Tint EnemyTint(int number) {
  // One hue per tens, around the colour wheel; 1 to 9 are never a pair for
  // 128, so they stay a quiet grey; 100 is gold-hot.
  static constexpr Rgb kRims[] = {
      Hex(0xaab4c8),  // 1-9
      Hex(0xff3b4e),  // 10s red
      Hex(0xff8a1f),  // 20s orange
      Hex(0xffe03a),  // 30s yellow
      Hex(0x62f04a),  // 40s green
      Hex(0x1fe8c8),  // 50s teal
      Hex(0x3ab0ff),  // 60s sky blue
      Hex(0x7a72ff),  // 70s indigo
      Hex(0xc45cff),  // 80s violet
      Hex(0xff52c8),  // 90s pink
      Hex(0xffc860),  // 100 gold-hot, with a gold crown (white text over it still reads)
  };
  const Rgb rim = kRims[number / 10];
  return {rim, Mix(rim, kVoid, 0.45), Mix(rim, kVoid, 0.82)};
}

}  // namespace art::palette
