/*
 * Runs WinMain on the headless kit with scripted keys and checks in which pass the loop stops and
 * what state each drawn pass had. A test hands Run a callback that sets the keys of each pass; the
 * flip hook then records the game's globals whenever a frame is presented. Both hooks share
 * lastPassBegun, so a pass that began but ended before drawing shows there and has no entry in
 * drawn. The globals outlive a run, so a test can dirty them beforehand and read them afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/winmain.h"
#include "input/keys.h"
#include "kit/headless/headless.h"
#include "kit/kit.h"
#include "scenes/scenes.h"

namespace {

// Copied at the flip, because the globals hold only the last state once WinMain has returned.
struct Drawn {
  int pass;
  Scene scene;
  int32_t titleCursor;
  int32_t quitRequested;
  int32_t holdZ;
};

// Runs the whole program; `keysOf` sets the keys of each pass and may close
// the window. The missing pictures' complaints are kept off the test log.
class LoopTest : public ::testing::Test {
 protected:
  int Run(std::function<bool(int pass)> keysOf) {
    kit::headless::Reset();
    kit::headless::SetPassHook([&, keysOf](int pass) {
      lastPassBegun = pass;
      kit::headless::ReleaseAllKeys();
      return keysOf(pass);
    });
    kit::headless::SetFlipHook([&](const uint32_t*, int, int) {
      // Filled by position: the values must stay in the order of Drawn's members.
      drawn.push_back({lastPassBegun, scene, titleCursor, quitRequested, holdZ});
    });
    ::testing::internal::CaptureStderr();
    const int result = WinMain(nullptr, nullptr, nullptr, 0);
    ::testing::internal::GetCapturedStderr();
    kit::headless::Reset();
    return result;
  }

  // Run only appends to this, so a test that runs twice clears it in between.
  std::vector<Drawn> drawn;
  int lastPassBegun = 0;
};

TEST_F(LoopTest, EscapeInTheFirstPassEndsBeforeAnyUpdateOrDrawing) {
  // Neither 0 nor 1, so that the 0 expected below can come only from the start-up reset: a sampled
  // Z would not leave 0.
  holdZ = 9;
  EXPECT_EQ(Run([](int) {
              kit::headless::SetKeys({KEY_INPUT_ESCAPE, KEY_INPUT_Z});
              return true;
            }),
            0);
  EXPECT_TRUE(drawn.empty());
  EXPECT_EQ(holdZ, 0) << "set at start-up, never sampled";
  EXPECT_EQ(scene, Title);
}

TEST_F(LoopTest, StartUpPutsTheGameOnTheTitle) {
  scene = GameOver;
  titleCursor = 2;
  pauseCursor = 3;
  quitRequested = 1;
  holdZ = holdX = holdUp = holdDown = holdEnter = 7;
  // False in pass 2 ends the run there, which leaves one drawn frame to look at.
  Run([](int pass) { return pass <= 1; });
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].scene, Title);
  EXPECT_EQ(drawn[0].titleCursor, 0);
  EXPECT_EQ(drawn[0].quitRequested, 0);
  EXPECT_EQ(pauseCursor, 0);
  EXPECT_EQ(holdX + holdUp + holdDown + holdEnter, 0);
}

// The pass that confirms the quit row is drawn; the next one ends at its
// start, Escape or not.
TEST_F(LoopTest, QuitRequestedEndsAfterThePassThatSetItIsDrawn) {
  for (bool escapeToo : {false, true}) {
    SCOPED_TRACE(escapeToo);
    drawn.clear();
    EXPECT_EQ(Run([escapeToo](int pass) {
                if (pass == 1) kit::headless::SetKeys({KEY_INPUT_UP});       // row 2
                if (pass == 2) kit::headless::SetKeys({KEY_INPUT_RETURN});   // quit
                if (pass == 3 && escapeToo) kit::headless::SetKeys({KEY_INPUT_Z, KEY_INPUT_ESCAPE});
                if (pass == 3 && !escapeToo) kit::headless::SetKeys({KEY_INPUT_Z});
                return pass <= 10;
              }),
              0);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].quitRequested, 1);
    EXPECT_EQ(drawn[1].scene, Title);
    EXPECT_EQ(lastPassBegun, 3);
    // Z is down in pass 3 alone, so an update of that pass would have left 1 here.
    EXPECT_EQ(holdZ, 0) << "pass 3 was not updated";
  }
}

TEST_F(LoopTest, ClosingTheWindowCompletesThePassInProgress) {
  EXPECT_EQ(Run([](int pass) {
              if (pass == 3) {
                kit::headless::SetKeys({KEY_INPUT_Z});
                kit::headless::CloseWindow();
              }
              return true;
            }),
            0);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[2].holdZ, 1) << "pass 3 was updated";
  EXPECT_EQ(drawn[2].scene, Playing) << "and its Z confirmed the title row";
  EXPECT_EQ(lastPassBegun, 3);
}

TEST_F(LoopTest, AKeyDownInTheVeryFirstSnapshotIsAFirstPress) {
  Run([](int pass) {
    kit::headless::SetKeys({KEY_INPUT_Z});
    return pass <= 2;
  });
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].holdZ, 1);
  EXPECT_EQ(drawn[0].scene, Playing) << "the title's row 0 confirmed in the first frame";
  EXPECT_EQ(drawn[1].holdZ, 2);
}

}  // namespace
