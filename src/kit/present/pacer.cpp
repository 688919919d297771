#include "kit/present/pacer.h"

#include <cerrno>
#include <ctime>

namespace kit {
namespace {

constexpr int64_t kNanosPerSecond = 1'000'000'000;

}  // namespace

int64_t MonotonicClock::Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * kNanosPerSecond + now.tv_nsec;
}

void MonotonicClock::SleepUntil(int64_t deadline) {
  const timespec until{static_cast<time_t>(deadline / kNanosPerSecond),
                       static_cast<long>(deadline % kNanosPerSecond)};
  // An absolute deadline survives a signal: sleep again to the same instant.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

Pacer::Pacer(PaceClock& clock, int refreshRate) : clock_(clock), period_(PeriodOf(refreshRate)) {}

int64_t Pacer::PeriodOf(int refreshRate) {
  return kNanosPerSecond / (refreshRate > 0 ? refreshRate : kUnknownRateStandIn);
}

void Pacer::SetRefreshRate(int refreshRate) { period_ = PeriodOf(refreshRate); }

void Pacer::Wait() {
  const int64_t now = clock_.Now();
  if (!started_) {
    started_ = true;
    deadline_ = now + period_;
  } else {
    deadline_ += period_;
    if (deadline_ <= now) {
      // Late: move to the last deadline of the grid that has passed and go on
      // at once. The next deadline is then still ahead.
      deadline_ += (now - deadline_) / period_ * period_;
      return;
    }
  }
  clock_.SleepUntil(deadline_);
}

}  // namespace kit
