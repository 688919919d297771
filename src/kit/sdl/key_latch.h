// The keys that went down, latched until they are looked at, so that a key
// that goes down and up again between two looks is still seen: once by the
// next snapshot of every key, and once by the next test of that key alone.
#pragma once

#include <cstdint>
#include <cstring>

namespace kit::sdl {

class KeyLatch {
 public:
  // Nothing latched.
  void Clear() {
    std::memset(pressed_, 0, sizeof pressed_);
    std::memset(tapped_, 0, sizeof tapped_);
  }

  // The key of this code (1 to 255) went down.
  void Latch(int keyCode) { pressed_[keyCode] = tapped_[keyCode] = 1; }

  // Whether the key went down since the last test of it; the test takes it.
  bool TakeTap(int keyCode) {
    const bool tapped = tapped_[keyCode] != 0;
    tapped_[keyCode] = 0;
    return tapped;
  }

  // Marks in `down` every key that went down since the last snapshot, and
  // takes them.
  void TakePresses(uint8_t down[256]) {
    for (int code = 0; code < 256; ++code) down[code] |= pressed_[code];
    std::memset(pressed_, 0, sizeof pressed_);
  }

 private:
  uint8_t pressed_[256] = {};   // since the last snapshot
  uint8_t tapped_[256] = {};    // since the last test of that key
};

}  // namespace kit::sdl
