#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "input/keys.h"
#include "kit/headless/headless.h"
#include "kit/kit.h"

namespace {

constexpr int kZ = KEY_INPUT_Z, kX = KEY_INPUT_X, kUp = KEY_INPUT_UP, kDown = KEY_INPUT_DOWN,
              kReturn = KEY_INPUT_RETURN;

struct Span {
  std::vector<int> keys;      // down for `frames` frames, every other key up
  int frames;
};

struct HoldCase {
  const char* name;
  std::vector<Span> script;
  std::array<int32_t, 5> after;   // holdZ, holdX, holdUp, holdDown, holdEnter
};

void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class HoldCounterTest : public ::testing::TestWithParam<HoldCase> {
 protected:
  void SetUp() override {
    kit::headless::Reset();
    std::memset(keyState, 0, sizeof keyState);
    holdZ = holdX = holdUp = holdDown = holdEnter = 0;
  }
  void TearDown() override { kit::headless::ReleaseAllKeys(); }
};

TEST_P(HoldCounterTest, CountsFramesDownWithoutABreak) {
  for (const Span& span : GetParam().script) {
    kit::headless::ReleaseAllKeys();
    for (int key : span.keys) kit::headless::SetKey(key, true);
    for (int frame = 0; frame < span.frames; ++frame) SampleKeys();
  }
  EXPECT_EQ((std::array<int32_t, 5>{holdZ, holdX, holdUp, holdDown, holdEnter}), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HoldCounterTest,
    ::testing::Values(
        HoldCase{"FirstPress", {{{kZ}, 1}}, {1, 0, 0, 0, 0}},
        HoldCase{"HeldThreeFrames", {{{kZ}, 3}}, {3, 0, 0, 0, 0}},
        HoldCase{"ReleasedForOneFrame", {{{kX}, 4}, {{}, 1}}, {0, 0, 0, 0, 0}},
        HoldCase{"PressedAgainAfterOneFrameUp", {{{kX}, 4}, {{}, 1}, {{kX}, 1}}, {0, 1, 0, 0, 0}},
        HoldCase{"TwoKeysAtOnce", {{{kZ, kReturn}, 1}}, {1, 0, 0, 0, 1}},
        HoldCase{"AllFiveAtOnce", {{{kZ, kX, kUp, kDown, kReturn}, 1}}, {1, 1, 1, 1, 1}},
        HoldCase{"EachKeyCountsFromItsOwnPress", {{{kZ}, 3}, {{kZ, kDown}, 2}}, {5, 0, 0, 2, 0}},
        HoldCase{"HeldTo20", {{{kUp}, 20}}, {0, 0, 20, 0, 0}},
        HoldCase{"HeldPast40", {{{kDown}, 41}}, {0, 0, 0, 41, 0}},
        HoldCase{"KeysWithoutACounter", {{{KEY_INPUT_LEFT, KEY_INPUT_RIGHT, KEY_INPUT_ESCAPE}, 3}},
                 {0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HoldCounters, SnapshotMarksEveryKeyDownWithOne) {
  kit::headless::Reset();
  kit::headless::SetKeys({KEY_INPUT_LEFT, KEY_INPUT_ESCAPE, kZ});
  SampleKeys();
  for (int key = 0; key < 256; ++key) {
    const bool down = key == KEY_INPUT_LEFT || key == KEY_INPUT_ESCAPE || key == kZ;
    ASSERT_EQ(keyState[key], down ? 1 : 0) << "key " << key;
  }
  kit::headless::ReleaseAllKeys();
}

TEST(HoldCounters, StopAtTheirLargestValue) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  kit::headless::Reset();
  kit::headless::SetKeys({kZ});
  holdZ = kMax - 1;
  SampleKeys();
  EXPECT_EQ(holdZ, kMax);
  SampleKeys();
  EXPECT_EQ(holdZ, kMax);
  kit::headless::ReleaseAllKeys();
  SampleKeys();
  EXPECT_EQ(holdZ, 0);
}

// The frames of an unbroken hold on which each test is true.
TEST(HoldCounters, RepeatsKeepTheBeatOfThePress) {
  std::vector<int32_t> first, menu, fire;
  for (int32_t hold = 0; hold <= 60; ++hold) {
    if (FirstPress(hold)) first.push_back(hold);
    if (MenuRepeat(hold)) menu.push_back(hold);
    if (FireRepeat(hold)) fire.push_back(hold);
  }
  EXPECT_EQ(first, (std::vector<int32_t>{1}));
  EXPECT_EQ(menu, (std::vector<int32_t>{1, 20, 40, 60}));
  EXPECT_EQ(fire, (std::vector<int32_t>{6, 12, 18, 24, 30, 36, 42, 48, 54, 60}));
}

}  // namespace
