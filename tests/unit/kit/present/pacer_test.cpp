#include "kit/present/pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "kit/system/system.h"

namespace {

using kit::Pacer;

constexpr int64_t kMs = 1'000'000;
constexpr int64_t kSecond = 1'000 * kMs;
constexpr int64_t kPeriod60 = 16'666'666;

// Time moves only when the test says so or when someone sleeps.
class FakeClock final : public kit::PaceClock {
 public:
  int64_t Now() override { return now; }
  void SleepUntil(int64_t deadline) {
    if (deadline > now) now = deadline;
  }
  int64_t now = 5'000 * kMs;
};

// The end of a pass as the desktops make it: the pacer's deadline slept to,
// at once when it has passed.
Pacer::Due Wait(FakeClock& clock, Pacer& pacer) {
  const Pacer::Due due = pacer.Next();
  EXPECT_EQ(due.late, due.deadline <= clock.now) << "late means the deadline has passed";
  clock.SleepUntil(due.deadline);
  return due;
}

TEST(PassTime, IsExactWithoutAddingUpRoundingErrors) {
  EXPECT_EQ(Pacer::PassTime(0), 0);
  EXPECT_EQ(Pacer::PassTime(1), kPeriod60);
  EXPECT_EQ(Pacer::PassTime(2), 33'333'333);
  EXPECT_EQ(Pacer::PassTime(3), 50 * kMs);
  EXPECT_EQ(Pacer::PassTime(60), kSecond);
  EXPECT_EQ(Pacer::PassTime(60 * 3600 * 24), 3600 * 24 * kSecond);   // a day of play to the nanosecond
}

// The passes follow no display: whatever rate it reports (or none), 60 a second.
class PacerRate : public testing::TestWithParam<int> {};

TEST_P(PacerRate, MakesSixtyPassesASecond) {
  FakeClock clock;
  Pacer pacer(clock, GetParam());
  Wait(clock, pacer);
  const int64_t origin = clock.now;
  for (int pass = 1; pass <= 600; ++pass) Wait(clock, pacer);
  EXPECT_EQ(clock.now, origin + 10 * kSecond);
}

INSTANTIATE_TEST_SUITE_P(Rates, PacerRate, testing::Values(0, -1, 1, 30, 50, 59, 60, 61, 75, 120, 144, 165, 240, 360),
                         [](const testing::TestParamInfo<int>& info) {
                           const int rate = info.param;
                           return (rate < 0 ? "Minus" + std::to_string(-rate) : std::to_string(rate)) + "Hz";
                         });

TEST(Pacer, FirstWaitEndsOnePassFromNow) {
  FakeClock clock;
  Pacer pacer(clock, 60);
  const int64_t start = clock.now;
  Wait(clock, pacer);
  EXPECT_EQ(clock.now, start + kPeriod60);
}

TEST(Pacer, KeepsToTheGridOverManyPassesWhateverEachPassCosts) {
  FakeClock clock;
  Pacer pacer(clock, 60);
  Wait(clock, pacer);
  const int64_t origin = clock.now;
  const int passes = 100'000;
  for (int pass = 1; pass <= passes; ++pass) {
    clock.now += (pass * 7 % 15) * kMs;  // 0 to 14 ms of work, never a whole pass
    Wait(clock, pacer);
    ASSERT_EQ(clock.now, origin + Pacer::PassTime(pass)) << "pass " << pass;
  }
}

TEST(Pacer, CatchesUpOnceAfterAStallThenSleepsOnTheGridAgain) {
  FakeClock clock;
  Pacer pacer(clock, 60);
  Wait(clock, pacer);
  const int64_t origin = clock.now;
  clock.now += 10 * kPeriod60 + 3 * kMs;  // a stall of ten passes and a bit
  const int64_t stallEnd = clock.now;

  const Pacer::Due late = Wait(clock, pacer);  // the late pass: at once, at the last deadline passed
  EXPECT_TRUE(late.late);
  EXPECT_EQ(late.deadline, origin + Pacer::PassTime(10));
  EXPECT_EQ(clock.now, stallEnd);

  Wait(clock, pacer);  // the next one sleeps to the first deadline after the stall
  EXPECT_EQ(clock.now, origin + Pacer::PassTime(11));
  Wait(clock, pacer);
  EXPECT_EQ(clock.now, origin + Pacer::PassTime(12));
}

TEST(Pacer, APassLateByLessThanAPassKeepsThePhase) {
  FakeClock clock;
  Pacer pacer(clock, 60);
  Wait(clock, pacer);
  const int64_t origin = clock.now;
  clock.now += kPeriod60 + 2 * kMs;  // missed one deadline by 2 ms
  Wait(clock, pacer);
  EXPECT_EQ(clock.now, origin + kPeriod60 + 2 * kMs);
  Wait(clock, pacer);
  EXPECT_EQ(clock.now, origin + Pacer::PassTime(2));
}

TEST(Pacer, StartsAfreshAfterARestart) {
  FakeClock clock;
  Pacer pacer(clock, 60);
  Wait(clock, pacer);
  Wait(clock, pacer);
  clock.now += 4'000 * kMs;  // the window was away for four seconds
  pacer.Restart();
  const int64_t back = clock.now;
  EXPECT_FALSE(Wait(clock, pacer).late) << "no catching up after a wait";
  EXPECT_EQ(clock.now, back + kPeriod60);
  const int64_t first = clock.now;
  Wait(clock, pacer);
  EXPECT_EQ(clock.now, first + Pacer::PassTime(1));
}

TEST(Pacer, ANewRateLeavesThePassesAlone) {
  FakeClock clock;
  Pacer pacer(clock, 60);
  Wait(clock, pacer);
  const int64_t origin = clock.now;
  pacer.SetRefreshRate(144);
  Wait(clock, pacer);
  EXPECT_EQ(clock.now, origin + Pacer::PassTime(1));
  pacer.SetRefreshRate(50);
  Wait(clock, pacer);
  EXPECT_EQ(clock.now, origin + Pacer::PassTime(2));
}

TEST(AwaitPass, SleepsToAnAbsoluteDeadlineAndNotForOneThatHasPassed) {
  kit::MonotonicClock clock;
  for (const auto picture : {kit::system::Picture::New, kit::system::Picture::Standing}) {
    const int64_t deadline = clock.Now() + 2 * kMs;
    kit::system::AwaitPass(deadline, picture);
    EXPECT_GE(clock.Now(), deadline);
    const int64_t late = clock.Now();
    kit::system::AwaitPass(late - 10 * kMs, picture);
    EXPECT_LT(clock.Now() - late, kSecond) << "a deadline passed returns at once";
  }
}

//------------------------------------------------------------------------------
// The pacer and the present, on a display of the test's making
//------------------------------------------------------------------------------

// A display on the test's clock that refreshes `rate` times a second. Each
// frame is the number of its pass. One kind takes the newest frame at each
// refresh and drops the others (a compositor, the X server's window); the
// other queues them (a swap with the vsync): each frame waits for a refresh
// of its own, and a frame sent while another still waits waits first for
// that one to go on screen.
class TestDisplay final : public kit::PacedDisplay {
 public:
  enum class Kind { TakesNewest, Queues };
  static constexpr uint32_t kNone = UINT32_MAX;

  TestDisplay(FakeClock& clock, Kind kind, int rate, int64_t firstRefresh)
      : clock_(clock), kind_(kind), rate_(rate), from_(firstRefresh) {}

  bool QueuesFrames() const override { return kind_ == Kind::Queues; }

  bool Show(const uint32_t* pixels) override {
    RefreshUntil(clock_.now);
    if (kind_ == Kind::Queues && waiting_ != kNone) {
      clock_.SleepUntil(NextRefresh());
      RefreshUntil(clock_.now);
    }
    waiting_ = *pixels;
    sent[*pixels] = clock_.now;
    return true;
  }

  // The refreshes up to that time, each showing what waits, or again what it shows.
  void RefreshUntil(int64_t time) {
    while (NextRefresh() <= time) {
      const int64_t at = NextRefresh();
      if (waiting_ != kNone) {
        onScreen_ = waiting_;
        waiting_ = kNone;
        firstShown[onScreen_] = at;
      }
      if (onScreen_ != kNone) ++refreshesOf[onScreen_];
      ++refreshes_;
    }
  }

  // From the next refresh on, `rate` a second.
  void ChangeRate(int rate) {
    from_ = NextRefresh();
    refreshes_ = 0;
    rate_ = rate;
  }

  int64_t NextRefresh() const { return from_ + refreshes_ * kSecond / rate_; }

  std::map<uint32_t, int64_t> sent;         // frame: when it was sent
  std::map<uint32_t, int64_t> firstShown;   // frame: the refresh that first showed it
  std::map<uint32_t, int> refreshesOf;      // frame: how many refreshes showed it

 private:
  FakeClock& clock_;
  Kind kind_;
  int rate_;
  int64_t from_;         // a refresh, from which they are counted
  int64_t refreshes_ = 0;
  uint32_t waiting_ = kNone;
  uint32_t onScreen_ = kNone;
};

// Passes as the game makes them: each starts, works for `work`, shows its
// frame and waits. `before(pass)` runs at the start of each.
struct Played {
  int64_t origin = 0;              // the first pass's deadline
  std::vector<int64_t> starts;     // each pass's start
};

Played Play(FakeClock& clock, Pacer& pacer, TestDisplay& display, int passes, int64_t work,
            const std::function<void(int)>& before = {}) {
  Played played;
  Wait(clock, pacer);
  played.origin = clock.now;
  for (int pass = 0; pass < passes; ++pass) {
    if (before) before(pass);
    played.starts.push_back(clock.now);
    clock.now += work;
    const uint32_t frame = static_cast<uint32_t>(pass);
    pacer.Show(display, &frame);
    Wait(clock, pacer);
  }
  display.RefreshUntil(clock.now + kSecond / 10);   // the last frames go on screen
  return played;
}

struct DisplayCase {
  int rate;
  TestDisplay::Kind kind;
};

void PrintTo(const DisplayCase& c, std::ostream* out) {
  *out << c.rate << " Hz, " << (c.kind == TestDisplay::Kind::Queues ? "queueing" : "taking the newest");
}

class PacedPresent : public testing::TestWithParam<DisplayCase> {};

// A minute of play at a refresh phase of its own for each of a few phases.
TEST_P(PacedPresent, SixtyPassesASecondEachFrameAtTheNextRefresh) {
  const DisplayCase c = GetParam();
  const int64_t refresh = kSecond / c.rate;
  for (const int64_t phase : {refresh / 10, refresh / 2, refresh * 9 / 10}) {
    SCOPED_TRACE("first refresh " + std::to_string(phase) + " ns after the start");
    FakeClock clock;
    Pacer pacer(clock, c.rate);
    TestDisplay display(clock, c.kind, c.rate, clock.now + phase);
    const int passes = 60 * 60;
    const Played played = Play(clock, pacer, display, passes, 3 * kMs);

    // Every pass runs, each at its own deadline: none waits for the display.
    for (int pass = 0; pass < passes; ++pass)
      ASSERT_EQ(played.starts[pass], played.origin + Pacer::PassTime(pass)) << "pass " << pass;

    // A display of 60 Hz and more shows every frame; a slower one one a refresh.
    const int64_t expected = std::min(c.rate, 60) * 60;
    EXPECT_NEAR(static_cast<double>(display.firstShown.size()), static_cast<double>(expected), 1.0);

    // Each frame shown at the first refresh after it was sent, and for as
    // many refreshes as evenly as they allow (the last frame left aside).
    const int fewest = std::max(1, c.rate / 60);
    const int most = std::max(1, (c.rate + 59) / 60);
    for (const auto& [frame, at] : display.firstShown) {
      const int64_t sent = display.sent.at(frame);
      ASSERT_GT(at, sent) << "frame " << frame;
      ASSERT_LE(at, sent + refresh + 1) << "frame " << frame;
      if (frame + 1 < static_cast<uint32_t>(passes)) {
        ASSERT_GE(display.refreshesOf.at(frame), fewest) << "frame " << frame;
        ASSERT_LE(display.refreshesOf.at(frame), most) << "frame " << frame;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Displays, PacedPresent,
                         testing::ValuesIn([] {
                           std::vector<DisplayCase> cases;
                           for (int rate : {50, 60, 75, 120, 144, 165, 240})
                             for (auto kind : {TestDisplay::Kind::TakesNewest, TestDisplay::Kind::Queues})
                               cases.push_back({rate, kind});
                           return cases;
                         }()),
                         [](const testing::TestParamInfo<DisplayCase>& info) {
                           return std::to_string(info.param.rate) + "Hz" +
                                  (info.param.kind == TestDisplay::Kind::Queues ? "Queueing" : "TakingTheNewest");
                         });

TEST(PacedPresent, NoDriftOverAnHourAt144Hz) {
  FakeClock clock;
  Pacer pacer(clock, 144);
  TestDisplay display(clock, TestDisplay::Kind::Queues, 144, clock.now + kMs);
  const int passes = 60 * 3600;
  const Played played = Play(clock, pacer, display, passes, 5 * kMs);
  EXPECT_EQ(played.starts.back(), played.origin + Pacer::PassTime(passes - 1));
  EXPECT_EQ(clock.now, played.origin + 3600 * kSecond);
  EXPECT_EQ(display.firstShown.size(), static_cast<size_t>(passes));
}

// The window moved to another screen: 144 Hz, then 50, then 240, for ten
// seconds each; the passes go on as they were, the frames follow.
TEST(PacedPresent, ARateChangingMidRunKeepsTheSpeed) {
  for (auto kind : {TestDisplay::Kind::TakesNewest, TestDisplay::Kind::Queues}) {
    SCOPED_TRACE(kind == TestDisplay::Kind::Queues ? "queueing" : "taking the newest");
    FakeClock clock;
    Pacer pacer(clock, 144);
    TestDisplay display(clock, kind, 144, clock.now + 3 * kMs);
    const std::vector<int> rates = {144, 50, 240};
    const int passesEach = 600;
    const Played played =
        Play(clock, pacer, display, passesEach * static_cast<int>(rates.size()), 4 * kMs, [&](int pass) {
          if (pass == 0 || pass % passesEach != 0) return;
          const int rate = rates[pass / passesEach];
          display.ChangeRate(rate);
          pacer.SetRefreshRate(rate);
        });
    for (size_t pass = 0; pass < played.starts.size(); ++pass)
      ASSERT_EQ(played.starts[pass], played.origin + Pacer::PassTime(static_cast<int64_t>(pass))) << "pass " << pass;
    for (size_t part = 0; part < rates.size(); ++part) {
      const auto first = static_cast<uint32_t>(part * passesEach), end = first + passesEach;
      const auto shown = std::count_if(display.firstShown.begin(), display.firstShown.end(),
                                       [&](const auto& entry) { return entry.first >= first && entry.first < end; });
      EXPECT_NEAR(static_cast<double>(shown), std::min(rates[part], 60) * 10.0, 2.0) << rates[part] << " Hz";
    }
  }
}

TEST(PacedPresent, AQueueingDisplayBelowSixtyIsSentOnlyTheFramesItCanShow) {
  FakeClock clock;
  Pacer pacer(clock, 50);
  TestDisplay display(clock, TestDisplay::Kind::Queues, 50, clock.now + 7 * kMs);
  Play(clock, pacer, display, 600, 2 * kMs);
  EXPECT_EQ(display.sent.size(), 500u);
  for (const auto& [frame, at] : display.sent) EXPECT_EQ(display.firstShown.count(frame), 1u) << "frame " << frame;
}

// At 50 Hz with the vsync, frames queued: the game keeps 60 passes a
// second, the display is sent the 50 frames it can show, never two passes
// in a row are left out, and a change that lands on a left-out frame (a
// menu move, after which the picture stands) is shown by the next pass,
// whose frame the window must send even though it is the same (the SDL
// platform's rule: after a frame left out, the next one is shown). Each
// phase of the change against the display's refreshes.
TEST(PacedPresent, AtFiftyHertzAChangeOnALeftOutFrameIsShownByTheNext) {
  for (int change = 0; change < 12; ++change) {
    SCOPED_TRACE("the picture changes at pass " + std::to_string(change));
    FakeClock clock;
    Pacer pacer(clock, 50);
    TestDisplay display(clock, TestDisplay::Kind::Queues, 50, clock.now + 4 * kMs);
    Wait(clock, pacer);
    const int64_t origin = clock.now;
    const int passes = 60;
    uint32_t lastSent = TestDisplay::kNone;
    bool owed = false;   // the last frame was left out
    int leftOutInARow = 0;
    for (int pass = 0; pass < passes; ++pass) {
      ASSERT_EQ(clock.now, origin + Pacer::PassTime(pass)) << "pass " << pass;
      clock.now += 2 * kMs;
      // The picture: 0 until the change, 1000 after; sent only when it
      // differs from the last sent, or when that was left out.
      const uint32_t picture = pass < change ? 0 : 1000;
      if (picture != lastSent || owed) {
        const Pacer::Fate fate = pacer.Show(display, &picture);
        owed = fate == Pacer::Fate::LeftOut;
        leftOutInARow = owed ? leftOutInARow + 1 : 0;
        ASSERT_LE(leftOutInARow, 1) << "pass " << pass << ": two frames in a row left out";
        lastSent = picture;
      }
      Wait(clock, pacer);
    }
    EXPECT_EQ(clock.now, origin + kSecond);
    display.RefreshUntil(clock.now);
    // The changed picture reached the screen, within two passes of the change.
    ASSERT_EQ(display.firstShown.count(1000), 1u) << "the change never shown";
    EXPECT_LE(display.firstShown.at(1000), origin + Pacer::PassTime(change + 2) + kSecond / 50);
  }
}

// Unknown rates count as 60 Hz: every frame goes.
TEST(PacedPresent, AnUnknownRateSendsEveryFrame) {
  FakeClock clock;
  Pacer pacer(clock, 0);
  TestDisplay display(clock, TestDisplay::Kind::Queues, 60, clock.now + 5 * kMs);
  Play(clock, pacer, display, 600, 2 * kMs);
  EXPECT_EQ(display.sent.size(), 600u);
}

}  // namespace
