/*
 * Drives the game one whole frame at a time through simulated keys and checks which scene, menu
 * row and quit flag come out. The game keeps its state in globals, so a test sets scene, cursors
 * and player directly, runs frames, and reads the same globals back. Two parameterized tables
 * cover what a single frame can do, while the separate tests below them play sequences in which
 * the key counters carry over from frame to frame. That carry-over is what tells a first press
 * from a held key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "kit/kit.h"
#include "unit/play_fixture.h"

namespace {

// Returns a reference so that Frame can overwrite the counter. Any key without its own case lands
// on holdEnter, so another key needs a case here before it can be listed in `held`.
int32_t& CounterOf(int key) {
  switch (key) {
    case KEY_INPUT_Z: return holdZ;
    case KEY_INPUT_X: return holdX;
    case KEY_INPUT_UP: return holdUp;
    case KEY_INPUT_DOWN: return holdDown;
    default: return holdEnter;
  }
}

class ScenesTest : public PlayFieldTest {
 protected:
  // The base fixture goes first, and the scene and menu state are then set on top of it. They are
  // globals, so without this a test would start wherever the last one stopped.
  void SetUp() override {
    PlayFieldTest::SetUp();
    scene = Title;
    titleCursor = pauseCursor = quitRequested = 0;
  }

  // One frame with these keys down; keys in `held` have been down for five
  // frames already.
  static void Frame(std::vector<int> pressed, std::vector<int> held = {}) {
    // Releasing everything first makes the lists the complete key state of the frame. A key named
    // in two Frame calls in a row counts as held on, and one left out in between counts as pressed
    // anew.
    kit::headless::ReleaseAllKeys();
    for (int key : pressed) kit::headless::SetKey(key, true);
    for (int key : held) {
      kit::headless::SetKey(key, true);
      // Set before UpdateFrame, which counts the key on from 5, so it can't pass for a first
      // press.
      CounterOf(key) = 5;
    }
    UpdateFrame();
  }
};

//------------------------------------------------------------------------------
// The transition table
//------------------------------------------------------------------------------
struct Transition {
  // Also becomes part of the gtest test name, so it must be unique within the table and made of
  // letters and digits.
  const char* name;
  Scene from;
  int32_t cursor;                 // of the menu in `from`
  std::vector<int> pressed;
  std::vector<int> held;
  int32_t hp;                     // player.hp before the frame
  Scene to;
  int32_t quit;
  bool reset;
};

// gtest finds this overload by argument-dependent lookup and prints the case by its name in
// failure messages.
void PrintTo(const Transition& t, std::ostream* os) { *os << t.name; }

class TransitionTest : public ScenesTest, public ::testing::WithParamInterface<Transition> {};

constexpr int kZ = KEY_INPUT_Z, kX = KEY_INPUT_X, kReturn = KEY_INPUT_RETURN;

TEST_P(TransitionTest, ChangesTheSceneAsTabled) {
  const Transition& t = GetParam();
  scene = t.from;
  (t.from == Paused ? pauseCursor : titleCursor) = t.cursor;
  player.hp = t.hp;
  // Any non-zero score would do: it only has to differ from the 0 a reset leaves.
  player.score = 777;                 // a game in progress, until a reset
  Frame(t.pressed, t.held);

  EXPECT_EQ(scene, t.to);
  EXPECT_EQ(quitRequested, t.quit);
  EXPECT_EQ(player.score, t.reset ? 0 : 777) << "reset";
  // Rows with a reset also expect 1 here: starting a new game leaves the timer alone, and the
  // first step comes a frame later. A frame that begins in Playing and ends in Paused or GameOver
  // has still made its step, hence 2.
  EXPECT_EQ(spawnTimer, t.from == Playing ? 2 : 1) << "a play step runs only in a frame begun in Playing";
  EXPECT_EQ(t.from == Paused ? pauseCursor : titleCursor, t.cursor) << "the cursor is untouched";
}

// Several rows fix the order within a frame. In Paused, X acts after the confirmation: on row 3
// with Return and X, quitRequested becomes 1 and the scene still turns to Playing, and on row 2
// the change to Title is replaced by the resume. In Playing with 0 hit points, X leads to Paused
// instead of GameOver.
INSTANTIATE_TEST_SUITE_P(
    Table, TransitionTest,
    ::testing::Values(
        Transition{"TitlePlayByReturn", Title, 0, {kReturn}, {}, 200, Playing, 0, true},
        Transition{"TitlePlayByZ", Title, 0, {kZ}, {}, 200, Playing, 0, true},
        Transition{"TitleHowToPlay", Title, 1, {kReturn}, {}, 200, HowToPlay, 0, false},
        Transition{"TitleQuit", Title, 2, {kZ}, {}, 200, Title, 1, false},
        Transition{"TitleIgnoresX", Title, 0, {kX}, {}, 200, Title, 0, false},
        Transition{"TitleIgnoresAHeldReturn", Title, 0, {}, {kReturn}, 200, Title, 0, false},
        Transition{"HowToPlayByReturn", HowToPlay, 1, {kReturn}, {}, 200, Title, 0, false},
        Transition{"HowToPlayByZ", HowToPlay, 1, {kZ}, {}, 200, Title, 0, false},
        Transition{"HowToPlayByX", HowToPlay, 1, {kX}, {}, 200, Title, 0, false},
        Transition{"HowToPlayIgnoresAHeldZ", HowToPlay, 1, {}, {kZ}, 200, HowToPlay, 0, false},
        Transition{"PlayingGameOver", Playing, 0, {}, {}, 0, GameOver, 0, false},
        Transition{"PlayingPause", Playing, 0, {kX}, {}, 200, Paused, 0, false},
        Transition{"PlayingPauseWinsOverGameOver", Playing, 0, {kX}, {}, 0, Paused, 0, false},
        Transition{"PlayingIgnoresAHeldX", Playing, 0, {}, {kX}, 200, Playing, 0, false},
        Transition{"PlayingIgnoresReturn", Playing, 0, {kReturn}, {}, 200, Playing, 0, false},
        Transition{"PausedResume", Paused, 0, {kReturn}, {}, 200, Playing, 0, false},
        Transition{"PausedRestart", Paused, 1, {kZ}, {}, 200, Playing, 0, true},
        Transition{"PausedToTitle", Paused, 2, {kReturn}, {}, 200, Title, 0, false},
        Transition{"PausedQuit", Paused, 3, {kReturn}, {}, 200, Paused, 1, false},
        Transition{"PausedQuitWithX", Paused, 3, {kReturn, kX}, {}, 200, Playing, 1, false},
        Transition{"PausedResumeByX", Paused, 2, {kX}, {}, 200, Playing, 0, false},
        Transition{"PausedXTurnsToTitleIntoResume", Paused, 2, {kReturn, kX}, {}, 200, Playing, 0, false},
        Transition{"PausedRestartWithX", Paused, 1, {kZ, kX}, {}, 200, Playing, 0, true},
        Transition{"PausedIgnoresAHeldZ", Paused, 1, {}, {kZ}, 200, Paused, 0, false},
        Transition{"GameOverByZ", GameOver, 0, {kZ}, {}, 0, Title, 0, false},
        Transition{"GameOverByX", GameOver, 0, {kX}, {}, 0, Title, 0, false},
        Transition{"GameOverByReturn", GameOver, 0, {kReturn}, {}, 0, Title, 0, false},
        Transition{"GameOverIgnoresAHeldZ", GameOver, 0, {}, {kZ}, 0, GameOver, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

//------------------------------------------------------------------------------
// The menu cursor
//------------------------------------------------------------------------------
struct CursorCase {
  const char* name;
  Scene menu;
  int32_t from;
  int32_t upBefore, downBefore;   // counters before the frame; -1: key up
  int32_t to;
};

void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

class CursorTest : public ScenesTest, public ::testing::WithParamInterface<CursorCase> {};

// Sets the counters by hand instead of calling Frame, which could only give a held key a count of
// 5.
TEST_P(CursorTest, MovesByTheMenuRepeat) {
  const CursorCase& c = GetParam();
  scene = c.menu;
  int32_t& cursor = c.menu == Paused ? pauseCursor : titleCursor;
  cursor = c.from;
  kit::headless::ReleaseAllKeys();
  if (c.upBefore >= 0) kit::headless::SetKey(KEY_INPUT_UP, true);
  if (c.downBefore >= 0) kit::headless::SetKey(KEY_INPUT_DOWN, true);
  // The -1 of a released key becomes a count of 0, the same as for a key about to be pressed; only
  // SetKey above tells them apart.
  holdUp = std::max(c.upBefore, 0);
  holdDown = std::max(c.downBefore, 0);
  UpdateFrame();
  EXPECT_EQ(cursor, c.to);
  EXPECT_EQ(scene, c.menu);
}

// The frame raises the counter before the rule looks at it: 19 before becomes 20 and moves the
// cursor, 20 becomes 21 and does not. Title rows run from 0 to 2 and pause rows from 0 to 3, which
// sets where each wraps.
INSTANTIATE_TEST_SUITE_P(
    Rule, CursorTest,
    ::testing::Values(CursorCase{"TitleUpFromTheTopWraps", Title, 0, 0, -1, 2},
                      CursorCase{"TitleDownFromTheBottomWraps", Title, 2, -1, 0, 0},
                      CursorCase{"TitleDown", Title, 0, -1, 0, 1},
                      CursorCase{"PauseDownFromRow3Wraps", Paused, 3, -1, 0, 0},
                      CursorCase{"PauseUpFromTheTopWraps", Paused, 0, 0, -1, 3},
                      CursorCase{"UpAndDownTogetherCancel", Paused, 1, 0, 0, 1},
                      CursorCase{"UpHeldReaches20", Title, 1, 19, -1, 0},
                      CursorCase{"UpHeldAt21", Title, 1, 20, -1, 1},
                      CursorCase{"DownHeldReaches40", Paused, 1, -1, 39, 2},
                      CursorCase{"DownHeldAt2", Paused, 1, -1, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScenesTest, UpHeldOnTheTitleMovesAtOnceThenEvery20Frames) {
  std::vector<std::pair<int, int32_t>> moves;     // frame, row
  for (int frame = 1; frame <= 60; ++frame) {
    const int32_t before = titleCursor;
    Frame({KEY_INPUT_UP});
    if (titleCursor != before) moves.emplace_back(frame, titleCursor);
  }
  // Up is down from frame 1, so holdUp equals the frame number. Starting on row 0, the first move
  // wraps to 2.
  EXPECT_EQ(moves, (std::vector<std::pair<int, int32_t>>{{1, 2}, {20, 1}, {40, 0}, {60, 2}}));
}

// The cursor moves before the confirmation is read: Down takes row 0 to row 1, and Z then opens
// how-to-play rather than starting a game.
TEST_F(ScenesTest, AMoveAndAConfirmationInOneFrameActOnTheNewRow) {
  Frame({KEY_INPUT_DOWN, KEY_INPUT_Z});
  EXPECT_EQ(titleCursor, 1);
  EXPECT_EQ(scene, HowToPlay);
}

// Down held in play: in the pause menu the held key is no first press, and
// the cursor moves when holdDown reaches 20 and 40, counted from its press.
TEST_F(ScenesTest, DownHeldFromPlayMovesThePauseCursorOnItsOwnBeat) {
  scene = Playing;
  for (int frame = 1; frame <= 5; ++frame) Frame({KEY_INPUT_DOWN});
  Frame({KEY_INPUT_DOWN, KEY_INPUT_X});
  ASSERT_EQ(scene, Paused);
  std::vector<int32_t> movedAt;
  // Six frames have passed, so holdDown enters the loop at 6 and equals `frame` after each pass.
  // Ending at 45 keeps the next beat, at 60, out of the test.
  for (int frame = 7; frame <= 45; ++frame) {
    const int32_t before = pauseCursor;
    Frame({KEY_INPUT_DOWN});
    if (pauseCursor != before) movedAt.push_back(holdDown);
  }
  EXPECT_EQ(movedAt, (std::vector<int32_t>{20, 40}));
  EXPECT_EQ(pauseCursor, 2);
}

//------------------------------------------------------------------------------
// Kept on purpose
//------------------------------------------------------------------------------
TEST_F(ScenesTest, PausedAtGameOverTheGameEndsAfterTheResume) {
  scene = Playing;
  player.hp = 0;
  Frame({KEY_INPUT_X});
  EXPECT_EQ(scene, Paused);
  Frame({KEY_INPUT_X});
  EXPECT_EQ(scene, Paused) << "the held X is no new press";
  // A frame without X ends the hold, so that the next X is a first press again.
  Frame({});
  Frame({KEY_INPUT_X});
  EXPECT_EQ(scene, Playing);
  EXPECT_EQ(player.hp, 0);
  // The resuming frame began in Paused and did not look at the hit points; this one begins in
  // Playing and finds them at 0.
  Frame({});
  EXPECT_EQ(scene, GameOver);
}

TEST_F(ScenesTest, MenusKeepTheirCursors) {
  titleCursor = 1;
  Frame({KEY_INPUT_RETURN});
  Frame({});
  Frame({KEY_INPUT_X});
  EXPECT_EQ(scene, Title);
  EXPECT_EQ(titleCursor, 1) << "back from how-to-play on its own row";

  scene = Paused;
  pauseCursor = 2;
  Frame({KEY_INPUT_Z});
  ASSERT_EQ(scene, Title);
  Frame({});
  // titleCursor is still 1 from the first half, so a single Up reaches row 0.
  Frame({KEY_INPUT_UP});
  Frame({KEY_INPUT_RETURN});        // row 0: a new game
  Frame({});
  Frame({KEY_INPUT_X});
  ASSERT_EQ(scene, Paused);
  EXPECT_EQ(pauseCursor, 2) << "the pause opens where it was left";
}

TEST_F(ScenesTest, AKeyStillHeldIsNoFirstPressInTheNextScene) {
  scene = HowToPlay;
  // Row 1 is how-to-play, so a Return wrongly taken as a new press would leave the title and show
  // up in the scene.
  titleCursor = 1;
  Frame({KEY_INPUT_RETURN});
  ASSERT_EQ(scene, Title);
  for (int frame = 0; frame < 30; ++frame) Frame({KEY_INPUT_RETURN});
  EXPECT_EQ(scene, Title) << "the held Return does not confirm how-to-play again";
  // One frame in how-to-play and 30 on the title: the change of scene does not restart the count.
  EXPECT_EQ(holdEnter, 31);
}

TEST_F(ScenesTest, ThePlayFieldIsResetInTheFrameOfPlayAndStepsFromTheNext) {
  // A step that begins with the timer at 0 brings an enemy, so the very first step of play becomes
  // visible in the enemy count.
  spawnTimer = 0;
  Frame({KEY_INPUT_RETURN});
  ASSERT_EQ(scene, Playing);
  EXPECT_EQ(spawnTimer, 0);
  EXPECT_EQ(CountEnemies(), 0);
  Frame({});
  EXPECT_EQ(spawnTimer, 1);
  EXPECT_EQ(CountEnemies(), 1);
}

TEST_F(ScenesTest, ToTheTitleAndGameOverKeepThePlayField) {
  scene = Playing;
  spawnTimer = 0;
  Frame({});
  ASSERT_EQ(CountEnemies(), 1);
  // This frame still begins in Playing, so it steps the timer from 1 to 2 before the pause,
  // without a second enemy. The Return frame makes no step, which leaves the 2 checked at the end.
  Frame({KEY_INPUT_X});
  pauseCursor = 2;
  Frame({KEY_INPUT_RETURN});
  ASSERT_EQ(scene, Title);
  EXPECT_EQ(CountEnemies(), 1);
  EXPECT_EQ(spawnTimer, 2);
}

}  // namespace
