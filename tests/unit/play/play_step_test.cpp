/*
 * Pins down what one call of PlayStep does to the game's globals: movement, firing, hits, scoring,
 * healing, slots and lifetimes. A test sets up ship, enemies, shots and items through the
 * fixture's Place helpers, scripts the random draws where they matter, runs PlayStep and reads the
 * globals back. PlaceEnemy, PlaceShot and PlaceEnemyShot take the position an object has after the
 * step's own move, so the coordinates in a test are the ones the hit tests see. Because the state
 * is global, a test that loops over cases calls SetUp again or resets by hand what the last pass
 * changed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "play/step.h"
#include "unit/play_fixture.h"

namespace {

constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();

using PlayStepTest = PlayFieldTest;

//------------------------------------------------------------------------------
// The ship
//------------------------------------------------------------------------------
struct MoveCase {
  const char* name;
  std::vector<int> keys;
  double x0, y0;
  double x, y;
};

// GoogleTest finds this by the argument's type and prints the name when a case fails, in place of
// the struct's raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class ShipMoveTest : public PlayFieldTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ShipMoveTest, MovesAndStaysOnTheField) {
  const MoveCase& c = GetParam();
  for (int key : c.keys) keyState[key] = 1;
  player.x = c.x0;
  player.y = c.y0;
  PlayStep();
  EXPECT_EQ(player.x, c.x);
  EXPECT_EQ(player.y, c.y);
}

// The ship is 50 x 50 and moves 5 a step, so x runs from 0 to 750 and y from 0 to 550. In the last
// case a free move from (2, 3) would end at (-3, -2); each axis is stopped at 0 on its own.
INSTANTIATE_TEST_SUITE_P(
    Keys, ShipMoveTest,
    ::testing::Values(
        MoveCase{"Right", {KEY_INPUT_RIGHT}, 375, 300, 380, 300},
        MoveCase{"Left", {KEY_INPUT_LEFT}, 375, 300, 370, 300},
        MoveCase{"Up", {KEY_INPUT_UP}, 375, 300, 375, 295},
        MoveCase{"Down", {KEY_INPUT_DOWN}, 375, 300, 375, 305},
        MoveCase{"RightAndLeftCancel", {KEY_INPUT_RIGHT, KEY_INPUT_LEFT}, 375, 300, 375, 300},
        MoveCase{"UpAndDownCancel", {KEY_INPUT_UP, KEY_INPUT_DOWN}, 375, 300, 375, 300},
        MoveCase{"LeftAtTheLeftEdge", {KEY_INPUT_LEFT}, 0, 300, 0, 300},
        MoveCase{"RightAtTheRightEdge", {KEY_INPUT_RIGHT}, 750, 300, 750, 300},
        MoveCase{"UpAtTheTop", {KEY_INPUT_UP}, 375, 0, 375, 0},
        MoveCase{"DownAtTheBottom", {KEY_INPUT_DOWN}, 375, 550, 375, 550},
        MoveCase{"DiagonalIntoTheCorner", {KEY_INPUT_LEFT, KEY_INPUT_UP}, 2, 3, 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(PlayStepTest, FiresWhenHoldZIsANonzeroMultipleOf6) {
  const struct { int32_t holdZ; bool fires; } cases[] = {
      {0, false}, {1, false}, {5, false}, {6, true}, {7, false}, {12, true}, {18, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.holdZ);
    // The shot of an earlier pass would still hold slot 0 and be taken for a new one, so the slot
    // is freed first.
    playerShots[0].alive = 0;
    holdZ = c.holdZ;
    PlayStep();
    EXPECT_EQ(playerShots[0].alive, c.fires ? 1 : 0);
  }
}

// The shot starts centred on the ship where this step moved it, bottom edge
// on the ship's top edge, and does not move in the step that fires it.
TEST_F(PlayStepTest, NewShotStartsOnTheMovedShip) {
  keyState[KEY_INPUT_RIGHT] = 1;
  holdZ = 6;
  PlayStep();
  ASSERT_EQ(playerShots[0].alive, 1);
  // The ship moved from 375 to 380. Centring a shot 10 wide on a ship 50 wide adds (50 - 10) / 2 =
  // 20, and its height of 10 puts its top at 540.
  EXPECT_EQ(playerShots[0].x, 380 + 20);
  EXPECT_EQ(playerShots[0].y, 550 - 10);
}

//------------------------------------------------------------------------------
// The order of the stages
//------------------------------------------------------------------------------
// The enemy's top edge lies on the bottom edge of the new shot where it starts
// (y 540 to 550). Moved first, the shot (530 to 540) would miss it, and the
// enemy would ram the ship instead.
TEST_F(PlayStepTest, ShotFiredThisStepIsTestedWhereItStarts) {
  PlaceEnemy(0, 375, 550, /*numberIndex=*/49);   // 50 + 50: +50
  holdZ = 6;
  PlayStep();
  EXPECT_EQ(enemies[0].hp, 0);
  EXPECT_EQ(CountShots(), 0);
  EXPECT_EQ(player.score, 50);
  EXPECT_EQ(player.hp, 200) << "shot before it could ram";
}

TEST_F(PlayStepTest, ItemDroppedThisStepDoesNotMove) {
  PlaceEnemy(0, 375, 490);
  holdZ = 6;
  // The new shot starts at y 540, on the bottom edge of the enemy (490 + 50), so the enemy falls
  // in this same step.
  PlayStep();
  ASSERT_EQ(items[0].alive, 1);
  EXPECT_EQ(items[0].x, 375);
  // The item takes the wreck's place with its upward speed of -10 already set; had it moved, y
  // would be 480.
  EXPECT_EQ(items[0].y, 490);
  EXPECT_EQ(items[0].vx, 0);
  EXPECT_EQ(items[0].vy, -10);
}

// The new shot (slot 0) destroys the enemy; the shot behind it (slot 1)
// touches the wreck too, but flies on and takes the item that just fell.
TEST_F(PlayStepTest, ItemDroppedThisStepCanBeCollected) {
  PlaceEnemy(0, 375, 490);
  PlaceShot(1, 395, 500);
  player.hp = 100;
  holdZ = 6;
  // The item lies at y 490 to 530. The new shot at 540 is below it and cannot take it, so the heal
  // must come from slot 1, whose shot spans 500 to 510.
  PlayStep();
  EXPECT_EQ(enemies[0].hp, 0);
  EXPECT_EQ(CountItems(), 0);
  EXPECT_EQ(player.hp, 120);
  EXPECT_EQ(playerShots[1].alive, 1);
  EXPECT_EQ(player.score, -50) << "one hit scores once";
}

// Healed first, hp 3 would end at 18.
TEST_F(PlayStepTest, DamageComesBeforeHealing) {
  player.hp = 3;
  PlaceEnemyShot(0, 0, 400, 550);     // overlaps the ship
  PlaceItem(0, 100, 300);
  PlaceShot(0, 110, 320);             // touches the item
  // The damage of 5 takes hp from 3 to 0 and not to -2, then the item adds 20. Without the stop at
  // 0 this order would give 18 as well.
  PlayStep();
  EXPECT_EQ(player.hp, 20) << "0 after the shot, then healed: the game goes on";
}

TEST_F(PlayStepTest, NewEnemyNeitherMovesNorFiresButCanBeShot) {
  spawnTimer = 0;
  // A spawn draws twice: first the position, where x is 100 plus the draw (100 + 295 = 395), then
  // the number index.
  kit::headless::ScriptRand({295, 41});
  PlayStep();
  ASSERT_EQ(enemies[0].hp, 10);
  EXPECT_EQ(enemies[0].x, 395);
  EXPECT_EQ(enemies[0].y, -50);
  // A timer still at 0 shows that the enemy was created after the stage that moves enemies and
  // counts their timers.
  EXPECT_EQ(enemies[0].fireTimer, 0);
  EXPECT_EQ(enemies[0].fireInterval, 120);
  EXPECT_EQ(enemies[0].numberIndex, 41);

  // Starts over from a clean field, so that the second spawn lands in slot 0 again and no enemy is
  // left from the first half.
  SetUp();
  spawnTimer = 0;
  kit::headless::ScriptRand({295, 41});
  PlaceShot(0, 395, -10);             // its bottom edge on the enemy's, -50 + 50
  PlayStep();
  EXPECT_EQ(enemies[0].hp, 0);
  // The item drops where the enemy was created, which shows again that the enemy had not moved
  // before it was hit.
  EXPECT_EQ(items[0].y, -50);
}

//------------------------------------------------------------------------------
// Rectangle edges
//------------------------------------------------------------------------------
struct EdgeCase {
  const char* name;
  double x, y;          // the moving rectangle, where the test sees it
  bool hits;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

// Names the cases of the suites that share EdgeCase. Within one suite the names must differ and
// hold only letters, digits and underscores.
std::string EdgeName(const ::testing::TestParamInfo<EdgeCase>& info) { return info.param.name; }

// A ship's shot against an enemy at (300, 200), 50 x 50: edges count.
class ShotTouchesEnemyTest : public PlayFieldTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ShotTouchesEnemyTest, EdgesCount) {
  PlaceEnemy(0, 300, 200);
  PlaceShot(0, GetParam().x, GetParam().y);
  PlayStep();
  // Both sides of a hit are checked: the enemy loses its 10 hp and the shot is used up, or neither
  // changes.
  EXPECT_EQ(enemies[0].hp == 0, GetParam().hits);
  EXPECT_EQ(playerShots[0].alive == 0, GetParam().hits);
}

// With a shot of 10 x 10 a hit needs x from 290 to 350 and y from 190 to 250, ends included. Each
// side is tried on the last value that hits and one pixel beyond it.
INSTANTIATE_TEST_SUITE_P(Edges, ShotTouchesEnemyTest,
                         ::testing::Values(EdgeCase{"RightEdgeOnItsLeftEdge", 290, 220, true},
                                           EdgeCase{"APixelShortOfItsLeftEdge", 289, 220, false},
                                           EdgeCase{"LeftEdgeOnItsRightEdge", 350, 220, true},
                                           EdgeCase{"APixelPastItsRightEdge", 351, 220, false},
                                           EdgeCase{"BottomEdgeOnItsTopEdge", 320, 190, true},
                                           EdgeCase{"APixelAboveIt", 320, 189, false},
                                           EdgeCase{"TopEdgeOnItsBottomEdge", 320, 250, true},
                                           EdgeCase{"APixelBelowIt", 320, 251, false},
                                           EdgeCase{"CornerOnCorner", 290, 190, true}),
                         EdgeName);

// An enemy's shot against the ship at (375, 550), 50 x 50: edges do not count.
class EnemyShotOverlapsShipTest : public PlayFieldTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EnemyShotOverlapsShipTest, EdgesDoNotCount) {
  PlaceEnemyShot(0, 0, GetParam().x, GetParam().y);
  PlayStep();
  // One enemy shot costs 5 hp.
  EXPECT_EQ(player.hp, GetParam().hits ? 195 : 200);
  EXPECT_EQ(enemyShots[0][0].alive == 0, GetParam().hits);
}

// The ship covers 375 to 425 across and 550 to 600 down, so the shot hits with x from 366 to 424
// and y from 541 to 599. At y 600 it is still on the field, so a freed slot here means a hit and
// not a shot that left.
INSTANTIATE_TEST_SUITE_P(Edges, EnemyShotOverlapsShipTest,
                         ::testing::Values(EdgeCase{"BottomEdgeOnItsTopEdge", 395, 540, false},
                                           EdgeCase{"APixelIntoItsTop", 395, 541, true},
                                           EdgeCase{"RightEdgeOnItsLeftEdge", 365, 560, false},
                                           EdgeCase{"APixelIntoItsLeft", 366, 560, true},
                                           EdgeCase{"LeftEdgeOnItsRightEdge", 425, 560, false},
                                           EdgeCase{"APixelIntoItsRight", 424, 560, true},
                                           EdgeCase{"TopEdgeOnItsBottomEdge", 395, 600, false},
                                           EdgeCase{"APixelIntoItsBottom", 395, 599, true}),
                         EdgeName);

// An enemy's body against the ship: edges do not count; a ram costs the
// enemy's hp, scores nothing and drops nothing.
class EnemyRamsShipTest : public PlayFieldTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EnemyRamsShipTest, EdgesDoNotCount) {
  PlaceEnemy(0, GetParam().x, GetParam().y);
  PlayStep();
  // A ram costs the ship 10 hp, twice as much as a shot.
  EXPECT_EQ(player.hp, GetParam().hits ? 190 : 200);
  EXPECT_EQ(enemies[0].hp == 0, GetParam().hits);
  EXPECT_EQ(player.score, 0);
  EXPECT_EQ(CountItems(), 0);
}

// The enemy is as large as the ship, so it overlaps with x from 326 to 424 and y from 501 to 599.
// At 600 it has not yet left the field, so its hp stays unless it rams.
INSTANTIATE_TEST_SUITE_P(Edges, EnemyRamsShipTest,
                         ::testing::Values(EdgeCase{"BottomEdgeOnItsTopEdge", 375, 500, false},
                                           EdgeCase{"APixelIntoItsTop", 375, 501, true},
                                           EdgeCase{"RightEdgeOnItsLeftEdge", 325, 560, false},
                                           EdgeCase{"APixelIntoItsLeft", 326, 560, true},
                                           EdgeCase{"LeftEdgeOnItsRightEdge", 425, 560, false},
                                           EdgeCase{"APixelIntoItsRight", 424, 560, true},
                                           EdgeCase{"TopEdgeOnItsBottomEdge", 375, 600, false},
                                           EdgeCase{"APixelIntoItsBottom", 375, 599, true}),
                         EdgeName);

// A ship's shot against an item standing at (300, 300), 40 x 40: edges count.
class ShotTouchesItemTest : public PlayFieldTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ShotTouchesItemTest, EdgesCount) {
  // Below the limit of 200 by more than the 20 an item heals, so that the gain can be seen.
  player.hp = 100;
  PlaceItem(0, 300, 300);
  PlaceShot(0, GetParam().x, GetParam().y);
  PlayStep();
  EXPECT_EQ(player.hp, GetParam().hits ? 120 : 100);
  EXPECT_EQ(items[0].alive == 0, GetParam().hits);
  EXPECT_EQ(playerShots[0].alive, 1) << "collecting does not use the shot up";
}

INSTANTIATE_TEST_SUITE_P(Edges, ShotTouchesItemTest,
                         ::testing::Values(EdgeCase{"RightEdgeOnItsLeftEdge", 290, 310, true},
                                           EdgeCase{"APixelShortOfItsLeftEdge", 289, 310, false},
                                           EdgeCase{"TopEdgeOnItsBottomEdge", 310, 340, true},
                                           EdgeCase{"APixelBelowIt", 310, 341, false}),
                         EdgeName);

//------------------------------------------------------------------------------
// Scoring by the 128 rule
//------------------------------------------------------------------------------
struct ScoreCase {
  const char* name;
  int32_t number;       // the player's
  int32_t shown;        // the enemy's, numberIndex + 1
  int32_t scoreBefore;
  int32_t scoreAfter;
  // Whether the hit deals the player a new number, as only a sum of 128 does.
  bool newNumber;
};

void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }

class ScoringTest : public PlayFieldTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoringTest, ScoresTheHit) {
  const ScoreCase& c = GetParam();
  player.number = c.number;
  player.score = c.scoreBefore;
  PlaceEnemy(0, 300, 200, c.shown - 1);
  PlaceShot(0, 320, 220);
  // 28 + 5 = 33, which no case starts with, so a number dealt by mistake would show.
  kit::headless::ScriptRand({5});     // a new number would be 33
  PlayStep();
  EXPECT_EQ(player.score, c.scoreAfter);
  EXPECT_EQ(player.number, c.newNumber ? 33 : c.number);
  // An item drops whatever the sum was, even when the hit costs points.
  EXPECT_EQ(CountItems(), 1);
}

// A sum of 128 scores 300, a sum from 100 to 127 scores 50, and less than 100 or more than 128
// costs 50. The sums 99, 100, 127, 128 and 129 stand on either side of each limit. The last cases
// hold the score within int32_t: kInt32Max - 100 plus 300 would overflow and ends at kInt32Max.
INSTANTIATE_TEST_SUITE_P(
    Sums, ScoringTest,
    ::testing::Values(ScoreCase{"Make128_28And100", 28, 100, 0, 300, true},
                      ScoreCase{"Make128_100And28", 100, 28, 0, 300, true},
                      ScoreCase{"Make100_50And50", 50, 50, 0, 50, false},
                      ScoreCase{"Make127_27And100", 27, 100, 0, 50, false},
                      ScoreCase{"Make99_50And49", 50, 49, 0, -50, false},
                      ScoreCase{"Make129_100And29", 100, 29, 0, -50, false},
                      ScoreCase{"BelowZero", 50, 49, -50, -100, false},
                      ScoreCase{"StopsAtTheTop", 28, 100, kInt32Max - 100, kInt32Max, true},
                      ScoreCase{"StopsAtTheTopOn50", 50, 50, kInt32Max - 10, kInt32Max, false},
                      ScoreCase{"StopsAtTheBottom", 50, 49, kInt32Min + 20, kInt32Min, false},
                      ScoreCase{"StaysAtTheBottom", 50, 49, kInt32Min, kInt32Min, false}),
    [](const auto& info) { return info.param.name; });

// The number dealt after a 128 runs from 28 to 100: the lowest and the
// highest draw, and a draw beyond GetRand's range, which it clamps to the
// range asked.
TEST_F(PlayStepTest, TheNumberDealtAfterA128RunsFrom28To100) {
  const struct { int draw; int32_t number; } cases[] = {{0, 28}, {72, 100}, {1000, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.draw);
    // Clears the score and the wreck's item, so that each pass reaches 300 from 0.
    SetUp();
    player.number = 50;
    // Index 77 is shown as 78, and 50 + 78 makes the 128 that deals a number.
    PlaceEnemy(0, 300, 200, 77);
    PlaceShot(0, 320, 220);
    kit::headless::ScriptRand({c.draw});
    PlayStep();
    ASSERT_EQ(player.score, 300);
    EXPECT_EQ(player.number, c.number);
  }
}

// 28 + 100 deals 50; the next enemy, 78, makes 128 with the new number (it
// would make 106 with the old one).
TEST_F(PlayStepTest, NewNumberHoldsForTheNextHitOfTheStep) {
  player.number = 28;
  PlaceEnemy(0, 100, 200, 99);
  PlaceEnemy(1, 500, 200, 77);
  PlaceShot(0, 120, 220);
  PlaceShot(1, 520, 220);
  // The first hit draws 22 and deals 28 + 22 = 50; the second then makes 50 + 78 = 128 and draws
  // 0, which deals 28. With the old number the second hit would score 50, for 350 in all.
  kit::headless::ScriptRand({22, 0});
  PlayStep();
  EXPECT_EQ(player.score, 600);
  EXPECT_EQ(player.number, 28);
}

TEST_F(PlayStepTest, ShotHitsOnlyTheLowestIndexedEnemyItTouches) {
  PlaceEnemy(0, 300, 200);
  PlaceEnemy(1, 320, 210);
  // The shot covers 330 to 340 and 230 to 240, which lies inside both enemies; only the order of
  // the slots decides between them.
  PlaceShot(0, 330, 230);
  PlayStep();
  EXPECT_EQ(enemies[0].hp, 0);
  EXPECT_EQ(enemies[1].hp, 10);
  EXPECT_EQ(player.score, -50);
}

//------------------------------------------------------------------------------
// Hit points
//------------------------------------------------------------------------------
TEST_F(PlayStepTest, HitPointsStayFrom0To200) {
  // Kind 0 is an enemy's shot, 1 a ram and 2 an item. The pairs reach past both ends: 8 - 10 stops
  // at 0 and 195 + 20 stops at 200. The last case shows that the step itself still heals a ship
  // with 0 hp.
  const struct { const char* name; int32_t before; int kind; int32_t after; } cases[] = {
      {"shot at 3", 3, 0, 0}, {"shot at 200", 200, 0, 195}, {"ram at 8", 8, 1, 0},
      {"item at 190", 190, 2, 200}, {"item at 195", 195, 2, 200}, {"item at 0", 0, 2, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    player.hp = c.before;
    if (c.kind == 0) PlaceEnemyShot(0, 0, 395, 560);
    if (c.kind == 1) PlaceEnemy(0, 375, 530);
    if (c.kind == 2) {
      PlaceItem(0, 100, 300);
      PlaceShot(0, 110, 320);
    }
    PlayStep();
    EXPECT_EQ(player.hp, c.after);
  }
}

TEST_F(PlayStepTest, CollectingItems) {
  player.hp = 100;
  PlaceItem(0, 300, 300);
  PlaceItem(1, 305, 310);
  PlaceShot(0, 310, 330);             // touches both items
  PlaceShot(1, 312, 330);             // and so does this one, too late
  // The enemy's bottom edge is at 318 and the shot's top at 330. In the next step the shot rises
  // 10 and the enemy sinks 2, so both edges meet at 320.
  PlaceEnemy(0, 300, 268);            // touches the shot only in the next step
  PlayStep();
  EXPECT_EQ(CountItems(), 0);
  EXPECT_EQ(player.hp, 140) << "one shot takes both items; each item heals once";
  EXPECT_EQ(CountShots(), 2);
  EXPECT_EQ(enemies[0].hp, 10);
  PlayStep();
  EXPECT_EQ(enemies[0].hp, 0) << "a shot that collected an item still destroys an enemy";
}

//------------------------------------------------------------------------------
// Slots
//------------------------------------------------------------------------------
TEST_F(PlayStepTest, ShipShotTakesTheLowestFreeSlot) {
  for (int slot : {0, 1, 3}) PlaceShot(slot, 0, 300);
  holdZ = 6;
  PlayStep();
  ASSERT_EQ(playerShots[2].alive, 1);
  // The height at which a new shot starts tells it from the placed ones at y 300.
  EXPECT_EQ(playerShots[2].y, 540);
}

TEST_F(PlayStepTest, EnemyTakesTheLowestFreeSlot) {
  PlaceEnemy(0, 100, 100);
  PlaceEnemy(1, 100, 100);
  PlaceEnemy(3, 100, 100);
  // The count is tested for a multiple of 60 before it goes up, so this step spawns.
  spawnTimer = 60;
  PlayStep();
  EXPECT_EQ(enemies[2].hp, 10);
  EXPECT_EQ(enemies[2].y, -50);
  EXPECT_EQ(CountEnemies(), 4);
}

TEST_F(PlayStepTest, EnemyShotTakesTheLowestFreeSlotOfItsOwnRow) {
  Enemy& e = PlaceEnemy(4, 300, 100);
  // The step counts the timer up to the interval of 120, and the enemy fires.
  e.fireTimer = 119;
  PlaceEnemyShot(4, 0, 0, 100);
  PlayStep();
  ASSERT_EQ(enemyShots[4][1].alive, 1);
  EXPECT_EQ(enemyShots[4][1].x, 320);
  // The shot starts half the enemy's height down, at 125, and the enemies' shots move after the
  // enemies fire, so it ends the step at 130.
  EXPECT_EQ(enemyShots[4][1].y, 100 + 25 + 5) << "centred on the enemy, and moved once";
  EXPECT_EQ(CountEnemyShots(0), 0);
}

TEST_F(PlayStepTest, ItemTakesTheLowestFreeSlot) {
  PlaceItem(0, 700, 100);
  PlaceItem(2, 700, 100);
  PlaceEnemy(0, 300, 200);
  PlaceShot(0, 320, 220);
  PlayStep();
  ASSERT_EQ(items[1].alive, 1);
  // The x of the wreck, where the placed items stand at 700.
  EXPECT_EQ(items[1].x, 300);
}

TEST_F(PlayStepTest, FullArraysCreateNothing) {
  for (int i = 0; i < kPlayerShotCount; ++i) PlaceShot(i, 700, 300);
  // The enemies stand at x 0 to 50, clear of the shots at 700, so no hit frees a slot during the
  // step.
  for (int i = 0; i < kEnemyCount; ++i) PlaceEnemy(i, 0, 100).fireTimer = 119;
  for (int i = 0; i < kEnemyShotsPerEnemy; ++i) PlaceEnemyShot(0, i, 700, 100);
  holdZ = 6;
  spawnTimer = 0;
  // The position is drawn before a free slot is looked for. With none free the 7 stays in the
  // script, and the GetRand call at the end of the test picks it up.
  kit::headless::ScriptRand({300, 7});
  PlayStep();
  // A shot that overwrote a slot would stand at x 395 if the ship's, or 20 if an enemy's, and not
  // at 700.
  for (const Entity& s : playerShots) ASSERT_EQ(s.x, 700) << "no ship's shot";
  for (const Entity& s : enemyShots[0]) ASSERT_EQ(s.x, 700) << "no shot in a full row";
  EXPECT_EQ(enemies[0].fireTimer, 120) << "the timer runs on";
  EXPECT_EQ(CountEnemyShots(1), 1) << "the other rows still fire";
  EXPECT_EQ(GetRand(99), 7) << "the spawn drew a position, and no number";
}

TEST_F(PlayStepTest, FullItemsStillScoreButDropNothing) {
  for (int i = 0; i < kItemCount; ++i) PlaceItem(i, 700, 100);
  PlaceEnemy(0, 300, 200, 49);
  PlaceShot(0, 320, 220);
  PlayStep();
  EXPECT_EQ(enemies[0].hp, 0);
  EXPECT_EQ(player.score, 50);
  for (const Item& it : items) ASSERT_EQ(it.x, 700);
}

TEST_F(PlayStepTest, ReachesTheLastSlotOfEveryArray) {
  PlaceShot(kPlayerShotCount - 1, 700, 300);
  PlaceEnemy(kEnemyCount - 1, 0, 300);
  PlaceEnemyShot(kEnemyCount - 1, kEnemyShotsPerEnemy - 1, 700, 100);
  Item& item = PlaceItem(kItemCount - 1, 600, 100);
  item.vy = 3;
  PlayStep();
  // The step moves each object to the height it was placed for, so a loop that stopped one slot
  // short would leave a different y.
  EXPECT_EQ(playerShots[kPlayerShotCount - 1].y, 300);
  EXPECT_EQ(enemies[kEnemyCount - 1].y, 300);
  EXPECT_EQ(enemyShots[kEnemyCount - 1][kEnemyShotsPerEnemy - 1].y, 100);
  EXPECT_EQ(item.y, 103);
}

//------------------------------------------------------------------------------
// Lifetimes
//------------------------------------------------------------------------------
// Spawned at (100, -50): it fires in the 120th and 240th steps after its
// spawn, is still there at y 600 in the 325th and is freed in the 326th.
TEST_F(PlayStepTest, UnhurtEnemyFiresTwiceAndLeavesInIts326thStep) {
  spawnTimer = 0;
  // Six spawns fall within these 327 steps, at two draws each, so the script does not run out. At
  // x 100 the enemies and their shots pass well to the left of the ship.
  kit::headless::ScriptRand(std::deque<int>(40, 0));   // every enemy at x 100
  PlayStep();
  ASSERT_EQ(enemies[0].hp, 10);

  std::vector<int> firedIn;
  for (int step = 1; step <= 326; ++step) {
    int32_t aliveBefore[kEnemyShotsPerEnemy];
    // A shot is counted when its slot turns from free to used. The one fired in step 120 falls
    // from 220 by 5 a step and is freed at 605 in step 197, so the slot it held can serve again in
    // step 240.
    for (int i = 0; i < kEnemyShotsPerEnemy; ++i) aliveBefore[i] = enemyShots[0][i].alive;
    PlayStep();
    for (int i = 0; i < kEnemyShotsPerEnemy; ++i) {
      if (!aliveBefore[i] && enemyShots[0][i].alive) firedIn.push_back(step);
    }
    if (step == 120) {
      // After 120 moves of 2 the enemy is at 190; half its height and the shot's first move make
      // 220.
      EXPECT_EQ(enemyShots[0][0].y, -50 + 240 + 25 + 5);
    }
    if (step == 325) {
      EXPECT_EQ(enemies[0].y, 600);
    }
    // The enemy reaches -50 + 2 * 325 = 600 and stays, then 602 and is freed. The seventh spawn
    // would come after the loop, so slot 0 is not filled again.
    ASSERT_EQ(enemies[0].hp != 0, step < 326) << "step " << step;
  }
  EXPECT_EQ(firedIn, (std::vector<int>{120, 240}));
  EXPECT_EQ(player.hp, 200);
}

TEST_F(PlayStepTest, ItemRises55StandsOneStepThenFalls) {
  Item& item = PlaceItem(0, 300, 300);
  item.vy = -10;
  std::vector<double> moves;
  for (int step = 0; step < 20; ++step) {
    const double before = item.y;
    PlayStep();
    moves.push_back(item.y - before);
  }
  // The item moves by its speed first and gains 1 afterwards, up to 5. The moves from -10 to -1
  // add up to the 55 it rises.
  EXPECT_EQ(moves, (std::vector<double>{-10, -9, -8, -7, -6, -5, -4, -3, -2, -1,
                                        0, 1, 2, 3, 4, 5, 5, 5, 5, 5}));
  EXPECT_EQ(item.x, 300);
}

// y is where the step leaves the object.
TEST_F(PlayStepTest, ObjectsLeaveTheFieldPastItsEdges) {
  enum Kind { kShot, kEnemy, kEnemyShot, kItem };
  // A ship's shot stays while its lower edge is at 0 or below; the others stay while their top is
  // no lower than 600. Each pair is one move apart.
  const struct { Kind kind; double y; bool stays; } cases[] = {
      {kShot, -10, true},      {kShot, -20, false},      {kEnemy, 600, true},  {kEnemy, 602, false},
      {kEnemyShot, 600, true}, {kEnemyShot, 605, false}, {kItem, 600, true},   {kItem, 601, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " at y " << c.y);
    SetUp();
    // Enemies have no alive flag: hp other than 0 marks their slot as used.
    int32_t* inUse = nullptr;
    switch (c.kind) {
      case kShot: inUse = &PlaceShot(0, 0, c.y).alive; break;
      case kEnemy: inUse = &PlaceEnemy(0, 0, c.y).hp; break;
      case kEnemyShot: inUse = &PlaceEnemyShot(0, 0, 0, c.y).alive; break;
      case kItem: {
        // PlaceItem leaves the item at rest, so it starts 5 higher and gets the speed that carries
        // it to the tested y.
        Item& it = PlaceItem(0, 0, c.y - 5);
        it.vy = 5;
        inUse = &it.alive;
        break;
      }
    }
    PlayStep();
    EXPECT_EQ(*inUse != 0, c.stays);
  }
}

TEST_F(PlayStepTest, BackgroundScrollsByTenAndWraps) {
  std::vector<int32_t> offsets;
  for (int step = 0; step < 61; ++step) {
    PlayStep();
    // Keeps the first two offsets and the last three. The 59th step gives 590 and the 60th gives
    // 0, so 600 does not show up.
    if (step < 2 || step >= 58) offsets.push_back(background.y);
  }
  EXPECT_EQ(offsets, (std::vector<int32_t>{10, 20, 590, 0, 10}));
}

//------------------------------------------------------------------------------
// The spawn count at the end of its range
//------------------------------------------------------------------------------
// A count that passes INT32_MAX twice in 130 steps still spawns exactly every
// 60 steps (and, under the sanitizers, never overflows).
TEST_F(PlayStepTest, SpawnBeatHoldsAcrossTheTopOfTheCount) {
  // The remainder of kInt32Max by 60 is 7, so 67 below the top is a multiple of 60, and so is 7
  // below it.
  spawnTimer = kInt32Max - 67;        // a multiple of 60 below the top
  ASSERT_EQ(spawnTimer % 60, 0);
  std::vector<int> spawnedIn;
  for (int step = 1; step <= 130; ++step) {
    const int before = CountEnemies();
    PlayStep();
    if (CountEnemies() > before) spawnedIn.push_back(step);
    ASSERT_GT(spawnTimer, 0);
  }
  // Step 61 sees kInt32Max - 7. Step 68 sees the top itself and goes back to kInt32Max - 59, from
  // where step 121 meets kInt32Max - 7 again.
  EXPECT_EQ(spawnedIn, (std::vector<int>{1, 61, 121}));
}

TEST_F(PlayStepTest, SpawnCountCountsByOneWithinRange) {
  spawnTimer = kInt32Max - 1;
  PlayStep();
  EXPECT_EQ(spawnTimer, kInt32Max);
  PlayStep();
  // One more than the top, less 60: the remainder by 60 goes from 7 to 8 as in plain counting, so
  // the beat keeps its place.
  EXPECT_EQ(spawnTimer, kInt32Max - 59) << "one beat back";
}

}  // namespace
