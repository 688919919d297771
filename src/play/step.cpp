#include "play/step.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "input/keys.h"
#include "kit/kit.h"
#include "play/field.h"

namespace {

constexpr int kFieldWidth = 800;
constexpr int kFieldHeight = 600;    // enemies, enemy shots and items leave below this
constexpr int kSpawnBeat = 60;
constexpr int kHealing = 20;
constexpr int32_t kTargetSum = 128;  // shown numbers adding up to this score 300
constexpr int32_t kNearSum = 100;    // from this to kTargetSum - 1, 50
constexpr double kItemMaxFall = 5;

// Edges count: a shot lying exactly on an edge touches.
template <typename A, typename B>
bool Touch(const A& a, const B& b) {
  return a.x + a.width >= b.x && b.x + b.width >= a.x &&
         a.y + a.height >= b.y && b.y + b.height >= a.y;
}

// Edges do not count: the ship is hurt only by real overlap.
template <typename A, typename B>
bool Overlap(const A& a, const B& b) {
  return a.x + a.width > b.x && b.x + b.width > a.x &&
         a.y + a.height > b.y && b.y + b.height > a.y;
}

template <typename T, int N>
T* FirstFree(T (&slots)[N]) {
  for (T& slot : slots)
    if (!slot.alive) return &slot;
  return nullptr;
}

Enemy* FirstFreeEnemy() {
  for (Enemy& enemy : enemies)
    if (enemy.hp == 0) return &enemy;
  return nullptr;
}

// Mended: the count would pass INT32_MAX after about 414 days of play, which
// is undefined in C++. Stepping back by one beat keeps it in range and keeps
// an enemy exactly every 60 steps.
int32_t NextSpawnTimer(int32_t timer) {
  if (timer == std::numeric_limits<int32_t>::max()) return timer - (kSpawnBeat - 1);
  return timer + 1;
}

// Mended: the score stops at the limits of int32 instead of overflowing.
int32_t AddScore(int32_t score, int32_t points) {
  const int64_t sum = int64_t{score} + points;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

void Hurt(int32_t damage) { player.hp = std::max(player.hp - damage, 0); }
void Heal() { player.hp = std::min(player.hp + kHealing, kMaxHp); }

// Opposite keys cancel; the ship stays on the field.
void MoveShip() {
  if (keyState[KEY_INPUT_RIGHT]) player.x += player.speedX;
  if (keyState[KEY_INPUT_LEFT]) player.x -= player.speedX;
  if (keyState[KEY_INPUT_UP]) player.y -= player.speedY;
  if (keyState[KEY_INPUT_DOWN]) player.y += player.speedY;

  if (player.x < 0) player.x = 0;
  if (player.x + player.width > kFieldWidth) player.x = kFieldWidth - player.width;
  if (player.y < 0) player.y = 0;
  if (player.y + player.height > kFieldHeight) player.y = kFieldHeight - player.height;
}

// A shot is freed once it has wholly left the top.
void MovePlayerShots() {
  for (Entity& shot : playerShots) {
    if (!shot.alive) continue;
    shot.x += shot.vx;
    shot.y += shot.vy;
    if (shot.y < -shot.height) shot.alive = 0;
  }
}

// Leaving at the bottom costs the player nothing.
void MoveEnemies() {
  for (Enemy& enemy : enemies) {
    if (enemy.hp == 0) continue;
    enemy.x += enemy.vx;
    enemy.y += enemy.vy;
    if (enemy.y > kFieldHeight) enemy.hp = 0;
  }
}

// Each enemy fires into its own row; a full row skips the shot, but the
// timer runs on.
void FireEnemies() {
  for (int i = 0; i < kEnemyCount; ++i) {
    Enemy& enemy = enemies[i];
    if (enemy.hp == 0) continue;
    ++enemy.fireTimer;
    if (enemy.fireInterval <= 0 || enemy.fireTimer % enemy.fireInterval != 0) continue;
    Entity* shot = FirstFree(enemyShots[i]);
    if (!shot) continue;
    shot->alive = 1;
    shot->x = enemy.x + enemy.width / 2 - shot->width / 2;   // whole-number halves
    shot->y = enemy.y + enemy.height / 2;
  }
}

// A shot fired this step already moves.
void MoveEnemyShots() {
  for (auto& row : enemyShots) {
    for (Entity& shot : row) {
      if (!shot.alive) continue;
      shot.x += shot.vx;
      shot.y += shot.vy;
      if (shot.y > kFieldHeight) shot.alive = 0;
    }
  }
}

// An item moves by its current vy, then falls faster, up to 5.
void MoveItems() {
  for (Item& item : items) {
    if (!item.alive) continue;
    item.x += item.vx;
    item.y += item.vy;
    item.vy = std::min(item.vy + 1, kItemMaxFall);
    if (item.y > kFieldHeight) item.alive = 0;
  }
}

void ScrollBackground() {
  if (background.height > 0) background.y = (background.y + background.speed) % background.height;
}

// The position is drawn even when no slot is free. A new enemy neither moves
// nor fires this step, but can be shot.
void SpawnEnemy() {
  if (spawnTimer % kSpawnBeat != 0) return;
  const double x = GetRand(600) + 100;
  Enemy* enemy = FirstFreeEnemy();
  if (!enemy) return;
  enemy->hp = 10;
  enemy->fireTimer = 0;
  enemy->x = x;
  enemy->y = -enemy->height;
  enemy->fireInterval = 120;
  enemy->numberIndex = GetRand(99);
}

// The new shot sits on the ship's top edge; it does not move this step, but
// is tested against the enemies where it starts.
void FireShip() {
  if (!FireRepeat(holdZ)) return;
  Entity* shot = FirstFree(playerShots);
  if (!shot) return;
  shot->alive = 1;
  shot->x = player.x + (player.width - shot->width) * 0.5;
  shot->y = player.y - shot->height;
}

// Shown numbers adding up to 128 score 300 and deal a new number, which holds
// at once for later hits; 100 to 127 score 50; anything else costs 50. An
// enemy shows the number numberIndex + 1.
void Score(const Enemy& enemy) {
  const int32_t sum = player.number + enemy.numberIndex + 1;
  if (sum == kTargetSum) {
    player.score = AddScore(player.score, 300);
    player.number = DealPlayerNumber();
  } else if (sum >= kNearSum && sum < kTargetSum) {
    player.score = AddScore(player.score, 50);
  } else {
    player.score = AddScore(player.score, -50);
  }
}

void DropItem(const Enemy& enemy) {
  Item* item = FirstFree(items);
  if (!item) return;
  item->alive = 1;
  item->x = std::trunc(enemy.x);
  item->y = std::trunc(enemy.y);
  item->vx = 0;
  item->vy = -10;
}

// A shot is used up by its hit, so it hits at most the lowest-indexed enemy
// it touches. A destroyed enemy is off the field at once: later shots fly on,
// and may take its item.
void ShootEnemies() {
  for (Enemy& enemy : enemies) {
    for (Entity& shot : playerShots) {
      if (enemy.hp == 0) break;
      if (!shot.alive || !Touch(shot, enemy)) continue;
      Score(enemy);
      shot.alive = 0;
      enemy.hp -= shot.damage;
      if (enemy.hp <= 0) {
        enemy.hp = 0;
        DropItem(enemy);
      }
    }
  }
}

void HitShipWithEnemyShots() {
  for (auto& row : enemyShots) {
    for (Entity& shot : row) {
      if (!shot.alive || !Overlap(shot, player)) continue;
      shot.alive = 0;
      Hurt(shot.damage);
    }
  }
}

// An enemy that rams the ship scores nothing and drops nothing.
void RamShip() {
  for (Enemy& enemy : enemies) {
    if (enemy.hp == 0 || !Overlap(enemy, player)) continue;
    Hurt(enemy.hp);
    enemy.hp = 0;
  }
}

// Kept: the shot is not used up and may take further items, or hit an enemy
// in a later step; an item is taken by one shot only.
void CollectItems() {
  for (Item& item : items) {
    for (const Entity& shot : playerShots) {
      if (!item.alive) break;
      if (!shot.alive || !Touch(item, shot)) continue;
      Heal();
      item.alive = 0;
    }
  }
}

}  // namespace

// The order is the game: a shot fired this step is tested where it starts; an
// item dropped this step does not move but can be collected. Kept: damage
// comes before healing, so a step that empties hp and collects an item goes
// on with hp 20.
void PlayStep() {
  MoveShip();
  MovePlayerShots();
  MoveEnemies();
  FireEnemies();
  MoveEnemyShots();
  MoveItems();
  ScrollBackground();
  SpawnEnemy();
  spawnTimer = NextSpawnTimer(spawnTimer);
  FireShip();
  ShootEnemies();
  HitShipWithEnemyShots();
  RamShip();
  CollectItems();
}
