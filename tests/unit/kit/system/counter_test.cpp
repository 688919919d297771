// Windows' clock: its counter's ticks as nanoseconds, exact however long
// the machine has been up (the same checks run on Windows itself in
// tests/windows/system_test.cpp).
#include "kit/system/counter.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using kit::system::CounterNanos;

constexpr int64_t kSecond = 1'000'000'000;

struct Uptime {
  int64_t frequency;   // the counter's ticks a second
  int64_t seconds;     // since the machine started
  int64_t ticks;       // and ticks of the next second
  int64_t nanos;       // what that is
};

// Counters as machines have them: Windows' usual 10 MHz, the HPET's
// 14.318 MHz, an ARM machine's 24 MHz, a processor's 3 GHz; up a second, a
// quarter of an hour (where ticks times a billion passes 2^63 at 10 MHz),
// a day, a year.
TEST(CounterNanos, ExactFromTheStartToAYearUp) {
  const Uptime uptimes[] = {
      {10'000'000, 1, 0, kSecond},
      {10'000'000, 0, 1, 100},
      {10'000'000, 15 * 60, 0, 900 * kSecond},
      {10'000'000, 16 * 60, 9'999'999, 960 * kSecond + 999'999'900},
      {10'000'000, 86'400, 5'000'000, 86'400 * kSecond + kSecond / 2},
      {10'000'000, 365 * 86'400, 1, 365 * 86'400 * kSecond + 100},
      {14'318'180, 3600, 7'159'090, 3600 * kSecond + kSecond / 2},
      {24'000'000, 30 * 86'400, 3, 30 * 86'400 * kSecond + 125},
      {3'000'000'000, 365 * 86'400, 2'999'999'999, 365 * 86'400 * kSecond + 999'999'999},
  };
  for (const Uptime& up : uptimes)
    EXPECT_EQ(CounterNanos(up.seconds * up.frequency + up.ticks, up.frequency), up.nanos)
        << up.frequency << " Hz, up " << up.seconds << " s and " << up.ticks << " ticks";
}

// Each tick further on never goes back, across the quarter of an hour too.
TEST(CounterNanos, NeverGoesBack) {
  const int64_t frequency = 10'000'000;
  for (int64_t count = 15 * 60 * frequency - 1000; count < 17 * 60 * frequency; count += 999'983)
    ASSERT_LE(CounterNanos(count, frequency), CounterNanos(count + 1, frequency)) << count;
}

}  // namespace
