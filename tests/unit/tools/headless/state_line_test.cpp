// The runner's state line, member by member, against the records it is
// printed from: every field set to a value of its own, so that a member
// printed from the wrong field cannot pass.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "input/keys.h"
#include "kit/headless/headless.h"
#include "kit/kit.h"
#include "play/field.h"
#include "scenes/scenes.h"
#include "state.h"

namespace {

using Json = nlohmann::ordered_json;

// The state line is printed from globals that outlive a test, so the fixture clears them on both
// sides of each one: a value left behind would turn up in the next test's line.
class StateLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::headless::Reset();
    ResetPlayField();
  }
  void TearDown() override {
    // The play field's reset comes first, then the scene, cursors, key holds and font settings are
    // put back one by one, since the first test changes them all.
    ResetPlayField();
    scene = Title;
    titleCursor = pauseCursor = quitRequested = 0;
    holdZ = holdX = holdUp = holdDown = holdEnter = 0;
    SetFontSize(KIT_DEFAULT_FONT_SIZE);
    SetFontThickness(KIT_DEFAULT_FONT_THICKNESS);
  }

  // Prints the current globals as one line and parses it. The first newline found must also be the
  // last character, which rules out a second line; malformed JSON makes the parse throw, failing
  // the test.
  static Json Line(int pass) {
    std::string out;
    runner::AppendState(pass, &out);
    EXPECT_EQ(out.back(), '\n');
    EXPECT_EQ(out.find('\n'), out.size() - 1) << "one line";
    return Json::parse(out);
  }
};

TEST_F(StateLineTest, EveryMemberComesFromItsOwnField) {
  scene = Paused;
  titleCursor = 2;
  pauseCursor = 3;
  quitRequested = 1;
  holdZ = 11;
  holdX = 12;
  holdUp = 13;
  holdDown = 14;
  holdEnter = 15;
  SetFontSize(31);
  SetFontThickness(4);
  spawnTimer = 16;
  player.x = 17;
  player.y = 18;
  player.hp = 19;
  player.score = -20;
  player.number = 21;
  background.y = 22;
  playerShots[5] = {.x = 23, .y = 24, .vx = 0, .vy = -10, .alive = 1, .damage = 10, .width = 10, .height = 10};
  // An enemy has no alive flag here: its nonzero hp is what puts it in the list, where shots and
  // items need alive set.
  enemies[6] = {.x = 25, .y = 26, .vx = 0, .vy = 2, .hp = 27, .fireTimer = 28, .width = 50, .height = 50,
                .fireInterval = 29, .numberIndex = 30};
  // The first index is printed as row, the second as slot. Both fractions are exact in binary, so
  // they compare equal after the trip through text.
  enemyShots[7][8] = {.x = 31.5, .y = -32.25, .vx = 0, .vy = 5, .alive = 1, .damage = 5, .width = 10, .height = 10};
  items[9] = {.x = 33, .y = 34, .vx = 35, .vy = -36, .alive = 1, .width = 40, .height = 40};

  // An ordered_json object compares its members in sequence, so a member moved, added or left out
  // fails as a wrong value does. Velocities, sizes and damage of shots are set above yet absent
  // here, so printing them would fail too.
  const Json expected = Json::parse(R"({"pass":37,"scene":"Paused","titleCursor":2,"pauseCursor":3,
      "quitRequested":1,"holdZ":11,"holdX":12,"holdUp":13,"holdDown":14,"holdEnter":15,
      "font":{"size":31,"thickness":4},"spawnTimer":16,
      "player":{"x":17,"y":18,"hp":19,"score":-20,"number":21},"background":{"y":22},
      "playerShots":[{"slot":5,"x":23,"y":24}],
      "enemies":[{"slot":6,"x":25,"y":26,"hp":27,"fireTimer":28,"fireInterval":29,"numberIndex":30}],
      "enemyShots":[{"row":7,"slot":8,"x":31.5,"y":-32.25}],
      "items":[{"slot":9,"x":33,"y":34,"vx":35,"vy":-36}]})");
  EXPECT_EQ(Line(37), expected);
}

// Each scene under its own name.
TEST_F(StateLineTest, NamesEveryScene) {
  const struct {
    Scene scene;
    const char* name;
  } cases[] = {{Title, "Title"}, {HowToPlay, "HowToPlay"}, {Playing, "Playing"}, {Paused, "Paused"},
               {GameOver, "GameOver"}};
  for (const auto& c : cases) {
    scene = c.scene;
    EXPECT_EQ(Line(1).at("scene"), c.name);
  }
}

// Slots in use only, in slot order, and the rows of the enemies' shots in
// row order.
TEST_F(StateLineTest, ListsOnlyTheSlotsInUseInOrder) {
  playerShots[3].alive = 1;
  playerShots[kPlayerShotCount - 1].alive = 1;
  // The last slot is filled before the first, so the expected order cannot come from the order of
  // filling.
  enemies[kEnemyCount - 1].hp = 1;
  enemies[0].hp = 10;
  enemyShots[kEnemyCount - 1][0].alive = 1;
  enemyShots[0][kEnemyShotsPerEnemy - 1].alive = 1;
  items[kItemCount - 1].alive = 1;
  const Json line = Line(1);
  auto slots = [](const Json& records, const char* member) {
    std::vector<int> found;
    for (const Json& record : records) found.push_back(record.at(member));
    return found;
  };
  using Slots = std::vector<int>;
  EXPECT_EQ(slots(line.at("playerShots"), "slot"), (Slots{3, kPlayerShotCount - 1}));
  EXPECT_EQ(slots(line.at("enemies"), "slot"), (Slots{0, kEnemyCount - 1}));
  EXPECT_EQ(slots(line.at("enemyShots"), "row"), (Slots{0, kEnemyCount - 1}));
  // Row 0 holds the last slot and the last row holds slot 0, so the slots come out descending:
  // rows are sorted first, slots only within a row.
  EXPECT_EQ(slots(line.at("enemyShots"), "slot"), (Slots{kEnemyShotsPerEnemy - 1, 0}));
  EXPECT_EQ(slots(line.at("items"), "slot"), (Slots{kItemCount - 1}));
}

}  // namespace
