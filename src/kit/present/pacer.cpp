#include "kit/present/pacer.h"

#include "kit/system/system.h"

namespace kit {
namespace {

constexpr int64_t kNanosPerSecond = 1'000'000'000;

}  // namespace

int64_t MonotonicClock::Now() { return system::MonotonicNanos(); }

Pacer::Pacer(PaceClock& clock, int refreshRate) : clock_(clock), refreshRate_(refreshRate) {}

// Mended: the passes keep 60 a second on every display, and only the frames
// follow its refreshes. A flip that waits for one refresh after the last
// runs the game as fast as the display refreshes: two and a half times too
// fast at 144 Hz, a sixth too slow at 50.
int64_t Pacer::PassTime(int64_t pass) { return pass * kNanosPerSecond / kPassesPerSecond; }

void Pacer::SetRefreshRate(int refreshRate) {
  if (refreshRate == refreshRate_) return;
  refreshRate_ = refreshRate;
  refreshesFrom_ = pass_;
}

// Refresh j comes j / rate seconds after the pass the count starts from;
// pass k's frame is the newest at a refresh when one comes between its own
// deadline and the next.
bool Pacer::FrameMeetsARefresh() const {
  const int64_t rate = refreshRate_ > 0 ? refreshRate_ : kUnknownRateStandIn;
  if (rate >= kPassesPerSecond) return true;
  const int64_t k = pass_ - refreshesFrom_;
  return (k + 1) * rate / kPassesPerSecond > k * rate / kPassesPerSecond;
}

Pacer::Fate Pacer::Show(PacedDisplay& display, const uint32_t* pixels) const {
  if (display.QueuesFrames() && !FrameMeetsARefresh()) return Fate::LeftOut;
  return display.Show(pixels) ? Fate::Shown : Fate::NotShown;
}

Pacer::Due Pacer::Next() {
  const int64_t now = clock_.Now();
  if (!started_) {
    started_ = true;
    origin_ = now + PassTime(1);   // the first deadline, from which the others count
    pass_ = 0;
    refreshesFrom_ = 0;
    return {origin_, false};
  }
  ++pass_;
  const int64_t deadline = origin_ + PassTime(pass_);
  if (deadline > now) return {deadline, false};
  // Late: move to the last deadline that has passed, which the pass goes on
  // at. The next deadline is then still ahead.
  const int64_t elapsed = now - origin_;
  int64_t last = elapsed * kPassesPerSecond / kNanosPerSecond;
  while (PassTime(last + 1) <= elapsed) ++last;
  if (last > pass_) pass_ = last;
  return {origin_ + PassTime(pass_), true};
}

void Pacer::Restart() {
  started_ = false;
  pass_ = 0;
  refreshesFrom_ = 0;
}

}  // namespace kit
