/*
 * Fills four state words from one seed and steps them with shifts, rotations and xors. Uniform
 * narrows the upper half of each 64-bit draw to a range.
 */
#include "kit/random.h"

namespace kit {
namespace {

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(uint64_t seed) {
  // The reference argument advances the seed on every call, so the four words differ and cannot
  // all be zero, a state Next would never leave.
  for (uint64_t& word : state_) word = SplitMix64(seed);
}

// xoshiro256**
uint64_t Random::Next() {
  const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

int Random::Uniform(int max) {
  if (max <= 0) return 0;
  // Rejection on the top of the 32-bit range keeps every result equally likely.
  const uint32_t range = static_cast<uint32_t>(max) + 1;
  // For max 5, range is 6 and limit 4294967292, a multiple of 6; the three draws above that are
  // redrawn.
  const uint32_t limit = UINT32_MAX - UINT32_MAX % range;
  uint32_t draw;
  do {
    draw = static_cast<uint32_t>(Next() >> 32);
  } while (draw >= limit);
  return static_cast<int>(draw % range);
}

}  // namespace kit
