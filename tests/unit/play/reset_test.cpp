/*
 * Checks what ResetPlayField clears, what it fills in and what it leaves alone between games. The
 * tests dirty the globals, reset them and read them back, with scripted draws where the player's
 * number has to be known. The spawn count is the one value that must survive, so the last test
 * plays steps on both sides of a reset to see the beat carry over.
 */
#include <gtest/gtest.h>

#include "kit/kit.h"
#include "play/step.h"
#include "unit/play_fixture.h"

namespace {

using ResetTest = PlayFieldTest;

TEST_F(ResetTest, ClearsAGameInProgress) {
  PlaceEnemy(3, 300, 100);
  PlaceShot(7, 300, 300);
  PlaceEnemyShot(3, 9, 300, 200);
  PlaceItem(4, 300, 300);
  // Values unlike those of a new game, so that a field the reset passed over would show below.
  player = Player{10, 20, 0, 0, 3, -150, 0, 0, 77};
  background.y = 250;
  spawnTimer = 4321;

  kit::headless::ScriptRand({72});
  ResetPlayField();

  EXPECT_EQ(CountEnemies(), 0);
  EXPECT_EQ(CountShots(), 0);
  EXPECT_EQ(CountEnemyShots(3), 0);
  EXPECT_EQ(CountItems(), 0);
  EXPECT_EQ(player.x, 375);
  EXPECT_EQ(player.y, 550);
  EXPECT_EQ(player.hp, 200);
  EXPECT_EQ(player.score, 0);
  EXPECT_EQ(player.width, 50);
  EXPECT_EQ(player.height, 50);
  EXPECT_EQ(player.speedX, 5);
  EXPECT_EQ(player.speedY, 5);
  EXPECT_EQ(player.number, 100);      // GetRand(72) + 28, with the largest draw
  EXPECT_EQ(background.x, 0);
  EXPECT_EQ(background.y, 600);
  EXPECT_EQ(background.speed, 10);
  EXPECT_EQ(background.width, 800);
  EXPECT_EQ(background.height, 600);
  EXPECT_EQ(spawnTimer, 4321) << "the spawn beat runs on across games";
}

TEST_F(ResetTest, WritesEveryKindsConstantsIntoEverySlot) {
  // No reset is called here: the slots are read as the fixture's SetUp left them.
  for (const Entity& s : playerShots) {
    EXPECT_EQ(s.vx, 0);
    EXPECT_EQ(s.vy, -10);
    EXPECT_EQ(s.damage, 10);
    EXPECT_EQ(s.width, 10);
    EXPECT_EQ(s.height, 10);
  }
  for (int i = 0; i < kEnemyCount; ++i) {
    EXPECT_EQ(enemies[i].vx, 0);
    EXPECT_EQ(enemies[i].vy, 2);
    EXPECT_EQ(enemies[i].width, 50);
    EXPECT_EQ(enemies[i].height, 50);
    for (const Entity& s : enemyShots[i]) {
      ASSERT_EQ(s.vx, 0);
      ASSERT_EQ(s.vy, 5);
      ASSERT_EQ(s.damage, 5);
      ASSERT_EQ(s.width, 10);
      ASSERT_EQ(s.height, 10);
    }
  }
  for (const Item& it : items) {
    EXPECT_EQ(it.width, 40);
    EXPECT_EQ(it.height, 40);
  }
}

TEST_F(ResetTest, PlayerNumberIsDrawnFrom28To100) {
  for (int i = 0; i < 500; ++i) {
    ResetPlayField();
    ASSERT_GE(player.number, 28);
    ASSERT_LE(player.number, 100);
  }
  // Random draws may miss the lowest number, so it is forced: 0 + 28.
  kit::headless::ScriptRand({0});
  ResetPlayField();
  EXPECT_EQ(player.number, 28);
}

// The first game spawns in its first step; a game begun after 130 earlier
// steps spawns first in its 51st, when the count reaches 180.
TEST_F(ResetTest, SpawnBeatRunsOnAcrossGames) {
  spawnTimer = 0;
  ResetPlayField();
  PlayStep();
  EXPECT_EQ(CountEnemies(), 1) << "the first game's first step";
  for (int step = 2; step <= 130; ++step) PlayStep();

  ResetPlayField();
  // One step for each count from 0, and the reset did not touch it.
  EXPECT_EQ(spawnTimer, 130);
  for (int step = 1; step <= 50; ++step) {
    PlayStep();
    // These steps see the counts 130 to 179, none of them a multiple of 60.
    ASSERT_EQ(CountEnemies(), 0) << "step " << step;
  }
  EXPECT_EQ(spawnTimer, 180);
  PlayStep();
  EXPECT_EQ(CountEnemies(), 1) << "the 51st step";
}

}  // namespace
