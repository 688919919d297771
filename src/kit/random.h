// The kit's random numbers: a small generator of our own, so that a seed
// replays the same game with any compiler and any standard library.
#pragma once

#include <cstdint>

namespace kit {

class Random {
 public:
  void Seed(uint64_t seed);
  uint64_t Next();                      // 64 uniform bits
  int Uniform(int max);                 // 0..max inclusive, no modulo bias; 0 for max <= 0

 private:
  uint64_t state_[4] = {1, 2, 3, 4};
};

}  // namespace kit
