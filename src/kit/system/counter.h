// A performance counter's ticks as nanoseconds (Windows' clock): in whole
// seconds and the rest, for the ticks times a billion overflow 64 bits
// after some fifteen minutes of a 10 MHz counter, which counts from the
// machine's start. Exact for counters of up to 9 GHz; no system has faster.
#pragma once

#include <cstdint>

namespace kit::system {

constexpr int64_t CounterNanos(int64_t count, int64_t frequency) {
  constexpr int64_t kNanosPerSecond = 1'000'000'000;
  return count / frequency * kNanosPerSecond + count % frequency * kNanosPerSecond / frequency;
}

}  // namespace kit::system
