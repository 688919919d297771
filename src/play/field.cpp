#include "play/field.h"

#include "kit/kit.h"

Player player;                                          // the ship
Entity playerShots[kPlayerShotCount];                   // the ship's shots
Entity enemyShots[kEnemyCount][kEnemyShotsPerEnemy];    // row i: the shots of enemy slot i
Enemy enemies[kEnemyCount];
Item items[kItemCount];
Background background;
int32_t spawnTimer;                                     // play steps since the program started

namespace {

void ResetPlayer() {
  player.hp = kMaxHp;
  player.score = 0;
  player.width = 50;
  player.height = 50;
  player.x = 375;              // centred: 375 + 50 / 2 = 400
  player.y = 550;              // bottom edge on the bottom of the field
  player.speedX = 5;
  player.speedY = 5;
}

// Frees a shot slot and writes its kind's constants; its position stays stale
// until it is fired.
void ResetShot(Entity& shot, double vy, int32_t damage) {
  shot.alive = 0;
  shot.vx = 0;
  shot.vy = vy;
  shot.damage = damage;
  shot.width = 10;
  shot.height = 10;
}

void ResetEnemy(Enemy& enemy) {
  enemy.hp = 0;
  enemy.vx = 0;
  enemy.vy = 2;
  enemy.width = 50;
  enemy.height = 50;
}

void ResetItem(Item& item) {
  item.alive = 0;
  item.width = 40;
  item.height = 40;
}

}  // namespace

// Kept: spawnTimer is not reset; the spawn beat runs on across games.
void ResetPlayField() {
  ResetPlayer();
  for (Entity& shot : playerShots) ResetShot(shot, -10, 10);
  for (int i = 0; i < kEnemyCount; ++i) {
    ResetEnemy(enemies[i]);
    for (Entity& shot : enemyShots[i]) ResetShot(shot, 5, 5);
  }
  for (Item& item : items) ResetItem(item);
  background = {.x = 0, .y = 600, .speed = 10, .width = 800, .height = 600};
  player.number = DealPlayerNumber();
}

int32_t DealPlayerNumber() { return GetRand(kHighestNumber - kLowestNumber) + kLowestNumber; }
