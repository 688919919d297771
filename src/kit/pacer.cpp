#include "kit/pacer.h"

#include "kit/system/system.h"

namespace kit {
namespace {

constexpr int64_t kNanosPerSecond = 1'000'000'000;

}  // namespace

int64_t MonotonicClock::Now() { return system::MonotonicNanos(); }

void MonotonicClock::SleepUntil(int64_t deadline) { system::SleepUntil(deadline); }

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
