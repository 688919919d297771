// The flip's own timer: the game's passes at 60 a second on absolute
// deadlines on every display, so that the game plays at the same speed at
// 50, 60, 144 or 240 Hz and the loop neither drifts nor spins whatever the
// vsync does; and, for a display that queues every frame it is sent for a
// refresh of its own, which frames it has a refresh for.
#pragma once

#include <cstdint>

namespace kit {

// A monotonic clock in nanoseconds, which the passes' deadlines are on.
class PaceClock {
 public:
  virtual ~PaceClock() = default;
  virtual int64_t Now() = 0;
};

// The system's monotonic clock (kit/system/system.h), whose AwaitPass
// waits for the deadlines the pacer gives.
class MonotonicClock final : public PaceClock {
 public:
  int64_t Now() override;
};

// A display as the flip sees it.
class PacedDisplay {
 public:
  virtual ~PacedDisplay() = default;
  // True where each frame shown waits for a refresh of its own (a swap with
  // the vsync): one sent while another still waits holds up the pass.
  // False where the newest frame is taken at each refresh and the others
  // dropped (a compositor, the X server's window), without waiting.
  virtual bool QueuesFrames() const = 0;
  // Shows a frame at the display's next refresh; false when it could not.
  virtual bool Show(const uint32_t* pixels) = 0;
};

class Pacer {
 public:
  static constexpr int kPassesPerSecond = 60;      // the rate the game asks for, on every display
  static constexpr int kUnknownRateStandIn = 60;   // Hz, for a display that reports none

  explicit Pacer(PaceClock& clock, int refreshRate = 0);

  // Nanoseconds from the first deadline to the nth after it, rounded down
  // from the exact time, so that no error adds up however long the run.
  static int64_t PassTime(int64_t pass);

  // The display's refresh rate in Hz (0 or less: unknown, taken as 60). It
  // decides which frames a queueing display is sent, never the passes.
  void SetRefreshRate(int refreshRate);
  int refreshRate() const { return refreshRate_; }

  // True when the frame of the pass under way is the newest before one of
  // the display's refreshes: always at 60 Hz and above; below, the frames
  // that the display has no refresh for are false.
  bool FrameMeetsARefresh() const;

  enum class Fate { Shown, NotShown, LeftOut };
  // The frame of the pass under way, to the display at its next refresh; or
  // left out, where the display queues frames and has no refresh for it, so
  // that the queue never holds up the next pass.
  Fate Show(PacedDisplay& display, const uint32_t* pixels) const;

  // The next pass's deadline on the clock, asked once at the end of each
  // pass and waited for by the caller (system::AwaitPass). A pass that
  // ended after it is late: it is given the last deadline that has passed,
  // so that it goes on at once and the deadlines it missed are skipped: it
  // is the only one that catches up.
  struct Due {
    int64_t deadline;
    bool late;   // the deadline has passed already
  };
  Due Next();

  // Forgets the deadlines, after a wait for the window: the next Next counts
  // one pass from its own call.
  void Restart();

 private:
  PaceClock& clock_;
  int refreshRate_ = 0;
  bool started_ = false;
  int64_t origin_ = 0;          // the first deadline since the start, from which the others count
  int64_t pass_ = 0;            // the deadline the pass under way began at, counted from that one
  int64_t refreshesFrom_ = 0;   // the pass from which the display's refreshes are counted
};

}  // namespace kit
