// The paths a player takes, through the built quintarel-headless: key scripts
// in, state lines and the closing line out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "unit/runner.h"

namespace {

using runner_test::Json;
using runner_test::Keys;
using runner_test::RunResult;
using runner_test::RunHeadless;

// Both ends are included and passes count from 1: from 32 to 37 gives six names.
std::vector<std::string> Scenes(const RunResult& run, int from, int to) {
  std::vector<std::string> scenes;
  for (int pass = from; pass <= to; ++pass) scenes.push_back(run.Pass(pass).at("scene").get<std::string>());
  return scenes;
}

//------------------------------------------------------------------------------
// The runner's contract
//------------------------------------------------------------------------------
TEST(Scenario, StateLinesCarryEveryMemberInOrder) {
  // Z held for a while: shots, enemies, their shots and (with seed 1) an item.
  const RunResult run = RunHeadless("1 Z\n400 Z\n");
  ASSERT_EQ(run.status, 0);
  // The two script lines ask for 1 + 400 passes, and the closing line counts them all.
  EXPECT_EQ(run.out, "{\"passes\":401,\"ended\":\"script\"}\n");
  ASSERT_EQ(run.states.size(), 401u);

  // The members of a shot, an enemy or an item can be read only from a list that is not empty, so
  // one pass with all four lists filled is looked for. The last such pass wins; the pointer stays
  // good because `run` outlives it.
  const Json* full = nullptr;
  for (const Json& s : run.states)
    if (!s.at("playerShots").empty() && !s.at("enemies").empty() && !s.at("enemyShots").empty() &&
        !s.at("items").empty())
      full = &s;
  ASSERT_NE(full, nullptr) << "no pass with every kind of object";
  const Json& s = *full;
  using Names = std::vector<std::string>;
  // Names are compared in order as well as by spelling, so moving a member in the state line fails
  // here just as renaming it does.
  EXPECT_EQ(Keys(s), (Names{"pass", "scene", "titleCursor", "pauseCursor", "quitRequested", "holdZ", "holdX",
                            "holdUp", "holdDown", "holdEnter", "font", "spawnTimer", "player", "background",
                            "playerShots", "enemies", "enemyShots", "items"}));
  EXPECT_EQ(Keys(s.at("font")), (Names{"size", "thickness"}));
  EXPECT_EQ(Keys(s.at("player")), (Names{"x", "y", "hp", "score", "number"}));
  EXPECT_EQ(Keys(s.at("background")), (Names{"y"}));
  EXPECT_EQ(Keys(s.at("playerShots").at(0)), (Names{"slot", "x", "y"}));
  EXPECT_EQ(Keys(s.at("enemies").at(0)),
            (Names{"slot", "x", "y", "hp", "fireTimer", "fireInterval", "numberIndex"}));
  EXPECT_EQ(Keys(s.at("enemyShots").at(0)), (Names{"row", "slot", "x", "y"}));
  EXPECT_EQ(Keys(s.at("items").at(0)), (Names{"slot", "x", "y", "vx", "vy"}));

  // The state of pass N is at index N - 1. ASSERT stops at the first gap instead of reporting each
  // pass after it.
  for (int pass = 1; pass <= 401; ++pass) ASSERT_EQ(run.states[pass - 1].at("pass"), pass);
  const Json& first = run.Pass(1);
  EXPECT_EQ(first.at("scene"), "Playing") << "Z in the first snapshot confirms the title row";
  EXPECT_EQ(first.at("player").at("x"), 375);
  EXPECT_EQ(first.at("player").at("y"), 550);
  EXPECT_EQ(first.at("player").at("hp"), 200);
  EXPECT_EQ(first.at("background").at("y"), 600);
  EXPECT_EQ(first.at("font").at("size"), 28);
}

// Seed 7 is given to both runs. The sizes are compared first, so that an index into one list is
// good in the other, and ASSERT stops at the first pass where the runs part.
TEST(Scenario, TheSameSeedAndScriptGiveTheSameRun) {
  const RunResult a = RunHeadless("1 RETURN\n200 Z LEFT\n", 7);
  const RunResult b = RunHeadless("1 RETURN\n200 Z LEFT\n", 7);
  ASSERT_EQ(a.states.size(), b.states.size());
  for (size_t i = 0; i < a.states.size(); ++i) {
    ASSERT_EQ(a.states[i].at("spawnTimer"), b.states[i].at("spawnTimer"));
    ASSERT_EQ(a.states[i].at("player").at("score"), b.states[i].at("player").at("score"));
    ASSERT_EQ(a.states[i].at("enemies").size(), b.states[i].at("enemies").size());
  }
}

//------------------------------------------------------------------------------
// A game: start, play, pause, resume, restart, to the title, quit
//------------------------------------------------------------------------------
TEST(Scenario, StartPauseResumeRestartToTheTitleAndQuit) {
  // Each line is a count of passes and the keys held through them. The pass numbers after the #
  // signs are the ones used in the checks below, so changing a count shifts every later number.
  const RunResult run = RunHeadless(
      "1 RETURN   # 1: play\n"
      "30         # 2-31\n"
      "1 X        # 32: pause\n"
      "5          # 33-37\n"
      "1 X        # 38: resume\n"
      "10         # 39-48\n"
      "1 X        # 49: pause\n"
      "1 DOWN     # 50: on restart\n"
      "1 RETURN   # 51: restart\n"
      "20         # 52-71\n"
      "1 X        # 72: pause, still on restart\n"
      "1 DOWN     # 73: on to the title\n"
      "1 Z        # 74: to the title\n"
      "1 UP       # 75: on quit\n"
      "1 RETURN   # 76: quit\n"
      "5          # never run\n");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "{\"passes\":76,\"ended\":\"quit\"}\n");
  ASSERT_EQ(run.states.size(), 76u);

  EXPECT_EQ(run.Pass(1).at("scene"), "Playing");
  EXPECT_EQ(run.Pass(1).at("spawnTimer"), 0) << "reset in pass 1, first step in pass 2";
  EXPECT_EQ(run.Pass(2).at("enemies").size(), 1u) << "the first game spawns in its first step";
  // Passes 2 to 31 take 30 steps, and each adds one to the count.
  EXPECT_EQ(run.Pass(31).at("spawnTimer"), 30);

  const std::vector<std::string> paused(6, "Paused");
  EXPECT_EQ(Scenes(run, 32, 37), paused);
  // The pass that presses X still takes its step: pass 32 brings the count from 30 to 31, and
  // passes 33 to 37 add nothing.
  EXPECT_EQ(run.Pass(37).at("spawnTimer"), 31) << "the pause freezes the count";
  EXPECT_EQ(run.Pass(37).at("enemies").at(0).at("y"), run.Pass(32).at("enemies").at(0).at("y"));
  EXPECT_EQ(run.Pass(38).at("scene"), "Playing");
  EXPECT_EQ(run.Pass(38).at("spawnTimer"), 31) << "resumed; the first step comes next pass";
  // Ten steps, in passes 39 to 48, on top of 31.
  EXPECT_EQ(run.Pass(48).at("spawnTimer"), 41);

  EXPECT_EQ(run.Pass(50).at("pauseCursor"), 1);
  const Json& restarted = run.Pass(51);
  EXPECT_EQ(restarted.at("scene"), "Playing");
  EXPECT_EQ(restarted.at("enemies").size(), 0u);
  EXPECT_EQ(restarted.at("player").at("score"), 0);
  EXPECT_EQ(restarted.at("player").at("hp"), 200);
  // Pass 49 takes its step while pausing, 41 to 42; passes 50 and 51 are spent in the menu, and
  // the restart leaves the count as it is.
  EXPECT_EQ(restarted.at("spawnTimer"), 42) << "the count runs on across games";
  EXPECT_EQ(run.Pass(69).at("enemies").size(), 0u);
  // A step looks at the count before adding to it. Passes 52 to 69 bring it from 42 to 60 with no
  // enemy yet, and the step of pass 70 finds 60 and spawns; in the same way pass 2 found 0.
  EXPECT_EQ(run.Pass(70).at("enemies").size(), 1u) << "spawned when the count reaches 60";

  EXPECT_EQ(run.Pass(72).at("scene"), "Paused");
  EXPECT_EQ(run.Pass(72).at("pauseCursor"), 1) << "the pause menu keeps its row";
  const Json& title = run.Pass(74);
  EXPECT_EQ(title.at("scene"), "Title");
  EXPECT_EQ(title.at("titleCursor"), 0);
  EXPECT_EQ(title.at("enemies").size(), 1u) << "the play field is kept";
  // Passes 70, 71 and 72 each took a step, the last while pausing: 60 + 3.
  EXPECT_EQ(title.at("spawnTimer"), 63);

  // Up from row 0 wraps round to the last row.
  EXPECT_EQ(run.Pass(75).at("titleCursor"), 2);
  EXPECT_EQ(run.Pass(76).at("quitRequested"), 1) << "the quitting pass is drawn";
  EXPECT_EQ(run.Pass(76).at("scene"), "Title");
}

//------------------------------------------------------------------------------
// Game over and back
//------------------------------------------------------------------------------
// The ship goes to the top, where enemies appear, and sweeps from side to
// side until they have rammed it to 0; Return is tapped every ten passes,
// which does nothing in play, leaves the game-over screen and starts again.
std::string SweepScript() {
  // In all 1 + 110 + 28 x 15 x 10 = 4311 passes.
  std::string script = "1 RETURN\n110 UP\n";
  for (int sweep = 0; sweep < 28; ++sweep) {
    const char* way = sweep % 2 ? "LEFT" : "RIGHT";
    // Return is down for one pass and up for nine, so that each tap is a new press; the direction
    // is on both lines, so that the ship keeps moving between taps.
    for (int tap = 0; tap < 15; ++tap) script += std::string("1 ") + way + " RETURN\n9 " + way + "\n";
  }
  return script;
}

TEST(Scenario, GameOverAndBackToANewGame) {
  const RunResult run = RunHeadless(SweepScript());
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.closing.at("ended"), "script");

  std::vector<std::pair<int, std::string>> changes;
  // Empty at first, so the first state counts as a change and changes[0] is the scene of pass 1.
  std::string last;
  for (const Json& s : run.states) {
    if (s.at("scene") == last) continue;
    last = s.at("scene").get<std::string>();
    changes.emplace_back(s.at("pass").get<int>(), last);
  }
  // Must come before the indexing below, which reads entries 0 to 3.
  ASSERT_GE(changes.size(), 4u) << "no game over within " << run.states.size() << " passes";
  EXPECT_EQ(changes.at(0).second, "Playing");
  EXPECT_EQ(changes[1].second, "GameOver");
  EXPECT_EQ(changes[2].second, "Title");
  EXPECT_EQ(changes[3].second, "Playing");

  // Each entry holds the first pass of its scene, so the pass before this one is the last in play.
  const Json& over = run.Pass(changes[1].first);
  const Json& before = run.Pass(changes[1].first - 1);
  EXPECT_EQ(over.at("player").at("hp"), 0) << "the game ends in the pass that empties hp";
  EXPECT_GT(before.at("player").at("hp"), 0);
  const Json& title = run.Pass(changes[2].first);
  EXPECT_EQ(title.at("player").at("hp"), 0) << "nothing is reset on the way to the title";
  EXPECT_EQ(title.at("player").at("score"), over.at("player").at("score"));
  EXPECT_EQ(title.at("titleCursor"), 0) << "back on the play row";
  const Json& again = run.Pass(changes[3].first);
  EXPECT_EQ(again.at("player").at("hp"), 200);
  EXPECT_EQ(again.at("player").at("score"), 0);
  // The ship had left this height for the top, so 550 shows that the new game put it back.
  EXPECT_EQ(again.at("player").at("y"), 550);
}

//------------------------------------------------------------------------------
// The ways a run ends
//------------------------------------------------------------------------------
TEST(Scenario, EscapeEndsBeforeThePassIsUpdated) {
  const RunResult run = RunHeadless("1 RETURN\n10\n1 ESCAPE Z\n5\n");
  ASSERT_EQ(run.status, 0);
  // 1 + 10 passes are counted; the twelfth, which has Escape, is neither counted nor given a state
  // line.
  EXPECT_EQ(run.out, "{\"passes\":11,\"ended\":\"escape\"}\n");
  ASSERT_EQ(run.states.size(), 11u);
  EXPECT_EQ(run.states.back().at("scene"), "Playing") << "no game-over screen";
}

TEST(Scenario, ClosingTheWindowCompletesThePass) {
  const RunResult run = RunHeadless("1 RETURN\n10\n1 CLOSE X\n5\n");
  ASSERT_EQ(run.status, 0);
  // One more than with Escape: the pass that closes the window is counted, and its X has paused
  // the game.
  EXPECT_EQ(run.out, "{\"passes\":12,\"ended\":\"close\"}\n");
  ASSERT_EQ(run.states.size(), 12u);
  EXPECT_EQ(run.states.back().at("scene"), "Paused") << "the closing pass was updated";
}

// Up from row 0 of the pause menu wraps to row 3, and Return there sets quitRequested without
// leaving the scene. The three passes left in the script are not run.
TEST(Scenario, QuitFromThePauseMenu) {
  const RunResult run = RunHeadless("1 RETURN\n1 X\n1 UP\n1 RETURN\n3\n");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "{\"passes\":4,\"ended\":\"quit\"}\n");
  ASSERT_EQ(run.states.size(), 4u);
  EXPECT_EQ(run.states.back().at("scene"), "Paused");
  EXPECT_EQ(run.states.back().at("pauseCursor"), 3);
  EXPECT_EQ(run.states.back().at("quitRequested"), 1);
}

// Refused before the first pass: status 2, one line on stderr naming the
// line and why, nothing on standard output, no state.
TEST(Scenario, ABadScriptIsRefusedWithItsLine) {
  struct Case {
    const char* script;
    const char* says;
  };
  const Case cases[] = {
      {"1 RETURN\n2 JUMP\n", "line 2: unknown key \"JUMP\""},
      {"1 RETURN\n\n# none\n0 Z\n", "line 4: the count must be at least 1"},
      {"00\n", "line 1: the count must be at least 1"},
      {"5\n-1 Z\n", "line 2: the count \"-1\" is not a whole number"},
      {"Z 5\n", "line 1: the count \"Z\" is not a whole number"},
      {"1\n99999999999999999999\n", "line 2: the count \"99999999999999999999\" is too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const RunResult run = RunHeadless(c.script);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    // Counting the line ends makes sure that the message is the only thing on stderr.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(run.states.empty());
  }
}

}  // namespace
