// The kit's random numbers: a small generator of our own, so that a seed
// replays the same game with any compiler and any standard library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace kit {

class Random {
 public:
  void Seed(uint64_t seed);
  uint64_t Next();                      // 64 uniform bits
  int Uniform(int max);                 // 0..max inclusive, no modulo bias; 0 for max <= 0

  // Tests may script the results: each queued value is returned (clamped to
  // 0..max) before the generator is asked again.
  void Script(std::deque<int> results) { scripted_ = std::move(results); }
  size_t scriptedLeft() const { return scripted_.size(); }

 private:
  uint64_t state_[4] = {1, 2, 3, 4};
  std::deque<int> scripted_;
};

}  // namespace kit
