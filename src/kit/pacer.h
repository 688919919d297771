// The flip's own timer: one pass per display refresh on absolute deadlines,
// so that the loop neither drifts nor spins whatever the vsync does.
#pragma once

#include <cstdint>

namespace kit {

// A monotonic clock in nanoseconds that can sleep to an absolute time on it.
class PaceClock {
 public:
  virtual ~PaceClock() = default;
  virtual int64_t Now() = 0;
  virtual void SleepUntil(int64_t deadline) = 0;   // returns at or after the deadline
};

// The system's monotonic clock, slept on to absolute deadlines (kit/system/system.h).
class MonotonicClock final : public PaceClock {
 public:
  int64_t Now() override;
  void SleepUntil(int64_t deadline) override;
};

class Pacer {
 public:
  static constexpr int kUnknownRateStandIn = 60;   // Hz, for a display that reports none

  explicit Pacer(PaceClock& clock, int refreshRate = 0);

  static int64_t PeriodOf(int refreshRate);        // nanoseconds; a rate of 0 or less counts as 60 Hz
  void SetRefreshRate(int refreshRate);
  int64_t period() const { return period_; }

  // Returns one period after the previous deadline. A pass that comes late
  // goes on at once; the refreshes it missed are skipped, so it is the only
  // one that catches up.
  void Wait();

  // Forgets the deadlines, after a wait for the window: the next Wait counts
  // one period from its own call.
  void Restart() { started_ = false; }

 private:
  PaceClock& clock_;
  int64_t period_;
  int64_t deadline_ = 0;
  bool started_ = false;
};

}  // namespace kit
