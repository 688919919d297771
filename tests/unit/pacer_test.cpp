/*
 * Checks the pacing of a loop against the display's refresh rate, on a clock driven by hand so
 * that deadlines compare to the nanosecond. Most tests hand a FakeClock to a Pacer, take one Wait
 * to fix the origin of the grid, push clock.now forward to stand for work or a stall, and look at
 * where the next Wait leaves the time. The recorded sleeps tell a Wait that slept from one that
 * returned at once.
 */
#include "kit/present/pacer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using kit::Pacer;

constexpr int64_t kMs = 1'000'000;
constexpr int64_t kPeriod60 = 16'666'666;

// Time moves only when the test says so or when the pacer sleeps.
class FakeClock final : public kit::PaceClock {
 public:
  int64_t Now() override { return now; }
  // A deadline already past is recorded too, but it does not turn time back.
  void SleepUntil(int64_t deadline) override {
    sleeps.push_back(deadline);
    if (deadline > now) now = deadline;
  }
  int64_t now = 5'000 * kMs;
  std::vector<int64_t> sleeps;
};

struct RateCase {
  int refreshRate;
  int64_t period;
};

void PrintTo(const RateCase& c, std::ostream* out) { *out << c.refreshRate << " Hz"; }

class PacerPeriod : public testing::TestWithParam<RateCase> {};

TEST_P(PacerPeriod, FollowsTheRefreshRate) {
  EXPECT_EQ(Pacer::PeriodOf(GetParam().refreshRate), GetParam().period);
}

// Periods are whole nanoseconds, rounded down: 1,000,000,000 / 144 gives 6,944,444.
INSTANTIATE_TEST_SUITE_P(Rates, PacerPeriod,
                         testing::Values(RateCase{60, kPeriod60}, RateCase{0, kPeriod60},  // unknown: 60 Hz
                                         RateCase{-1, kPeriod60}, RateCase{144, 6'944'444},
                                         RateCase{30, 33'333'333}, RateCase{1, 1'000'000'000}),
                         [](const testing::TestParamInfo<RateCase>& info) {
                           const int rate = info.param.refreshRate;
                           // A test name may hold no minus sign, so -1 becomes Minus1Hz.
                           return (rate < 0 ? "Minus" + std::to_string(-rate) : std::to_string(rate)) + "Hz";
                         });

TEST(Pacer, FirstWaitEndsOnePeriodFromNow) {
  FakeClock clock;
  Pacer pacer(clock, 60);
  const int64_t start = clock.now;
  pacer.Wait();
  EXPECT_EQ(clock.now, start + kPeriod60);
}

TEST(Pacer, KeepsToTheGridOverManyPeriodsWhateverEachPassCosts) {
  FakeClock clock;
  Pacer pacer(clock, 60);
  pacer.Wait();
  const int64_t origin = clock.now;
  const int passes = 100'000;
  for (int pass = 1; pass <= passes; ++pass) {
    clock.now += (pass * 7 % 15) * kMs;  // 0 to 14 ms of work, never a whole period
    pacer.Wait();
    // Measured from the origin and not from the pass before, so an error of a single nanosecond
    // cannot build up unnoticed.
    ASSERT_EQ(clock.now, origin + pass * kPeriod60) << "pass " << pass;
  }
}

TEST(Pacer, CatchesUpOnceAfterAStallThenSleepsOnTheGridAgain) {
  FakeClock clock;
  Pacer pacer(clock, 60);
  pacer.Wait();
  const int64_t origin = clock.now;
  clock.now += 10 * kPeriod60 + 3 * kMs;  // a stall of ten refreshes and a bit
  const int64_t stallEnd = clock.now;
  const size_t sleepsBefore = clock.sleeps.size();

  pacer.Wait();  // the late pass: at once
  EXPECT_EQ(clock.now, stallEnd);
  EXPECT_EQ(clock.sleeps.size(), sleepsBefore);

  pacer.Wait();  // the next one sleeps to the first deadline after the stall
  // Deadlines 1 to 10 passed during the stall, which ended 3 ms after the tenth, so the eleventh
  // is the next on the grid.
  EXPECT_EQ(clock.now, origin + 11 * kPeriod60);
  pacer.Wait();
  EXPECT_EQ(clock.now, origin + 12 * kPeriod60);
}

TEST(Pacer, APassLateByLessThanAPeriodKeepsThePhase) {
  FakeClock clock;
  Pacer pacer(clock, 60);
  pacer.Wait();
  const int64_t origin = clock.now;
  clock.now += kPeriod60 + 2 * kMs;  // missed one deadline by 2 ms
  pacer.Wait();
  EXPECT_EQ(clock.now, origin + kPeriod60 + 2 * kMs);
  pacer.Wait();
  EXPECT_EQ(clock.now, origin + 2 * kPeriod60);
}

TEST(Pacer, StartsAfreshAfterARestart) {
  FakeClock clock;
  Pacer pacer(clock, 60);
  pacer.Wait();
  pacer.Wait();
  clock.now += 4'000 * kMs;  // the window was away for four seconds
  pacer.Restart();
  const int64_t back = clock.now;
  const size_t sleepsBefore = clock.sleeps.size();
  pacer.Wait();
  EXPECT_EQ(clock.sleeps.size(), sleepsBefore + 1) << "no catching up after a wait";
  EXPECT_EQ(clock.now, back + kPeriod60);
  pacer.Wait();
  EXPECT_EQ(clock.now, back + 2 * kPeriod60);
}

TEST(Pacer, ANewRateTakesEffectFromTheLastDeadline) {
  FakeClock clock;
  Pacer pacer(clock, 60);
  pacer.Wait();
  const int64_t origin = clock.now;
  pacer.SetRefreshRate(120);
  pacer.Wait();
  // 1,000,000,000 / 120 gives 8,333,333 ns, counted from the deadline just met.
  EXPECT_EQ(clock.now, origin + Pacer::PeriodOf(120));
}

TEST(MonotonicClock, SleepsToAnAbsoluteDeadline) {
  kit::MonotonicClock clock;
  const int64_t deadline = clock.Now() + 2 * kMs;
  clock.SleepUntil(deadline);
  // Only a lower bound holds on the real clock, since the system may wake the thread late.
  EXPECT_GE(clock.Now(), deadline);
}

}  // namespace
