/*
 * Puts the game's global state into fixed scenes, so that the benchmarks measure the same work
 * each time. The kit is started once and shared through a flag; the Show functions then write
 * straight into the game's globals. FieldSnapshot copies the first slots of the field out and
 * back, so that a step can be repeated from one state.
 */
#include "world.h"

#include <cstdio>
#include <cstring>

#include "input/keys.h"
#include "kit/kit.h"
#include "play/field.h"
#include "app/assets/images.h"
#include "scenes/scenes.h"

namespace bench {
namespace {

bool started = false;

}  // namespace

void StartKit() {
  if (started) return;
  ChangeWindowMode(TRUE);
  SetGraphMode(800, 600, 32, 60);
  SetMainWindowText("Quintarel");
  // On failure the flag stays false, so the next call tries again from the top.
  if (DxLib_Init() != 0) {
    std::fprintf(stderr, "bench: the kit did not start\n");
    return;
  }
  SetDrawScreen(DX_SCREEN_BACK);
  LoadImages();
  started = true;
}

void StopKit() {
  if (!started) return;
  DxLib_End();
  started = false;
}

void UseStartingFont() {
  SetFontSize(28);
  SetFontThickness(KIT_DEFAULT_FONT_THICKNESS);
  ChangeFontType(DX_FONTTYPE_ANTIALIASING);
}

void ShowTitle() {
  scene = Title;
  titleCursor = 0;
}

// Starts from a reset field, so nothing left by an earlier benchmark or step adds to the load.
void ShowBusyField() {
  ResetPlayField();
  player.x = 375;
  player.y = 500;
  player.hp = 150;
  player.score = 1250;
  player.number = 57;
  // Spread over the field, none touching another object this step.
  constexpr double kEnemyX[6] = {120, 230, 340, 450, 560, 650};
  for (int e = 0; e < 6; ++e) {
    Enemy& enemy = enemies[e];
    enemy.hp = 10;
    enemy.x = kEnemyX[e];
    enemy.y = 60 + 35 * e;
    enemy.fireTimer = 30 + e;
    enemy.fireInterval = 120;
    enemy.numberIndex = 10 * e + 5;
    for (int s = 0; s < 2; ++s) {
      Entity& shot = enemyShots[e][s];
      shot.alive = 1;
      shot.x = enemy.x + 20;
      // Enemy 0 at y 60 has its shots at 140 and 220; enemy 5 at y 235 has them at 315 and 395.
      shot.y = enemy.y + 80 + 80 * s;
    }
  }
  for (int s = 0; s < 10; ++s) {
    playerShots[s].alive = 1;
    playerShots[s].x = 395;
    // One column of shots going up the field, from y 490 to 85.
    playerShots[s].y = 490 - 45 * s;
  }
  constexpr double kItemX[3] = {150, 300, 600}, kItemY[3] = {350, 250, 420};
  for (int i = 0; i < 3; ++i) {
    items[i].alive = 1;
    items[i].x = kItemX[i];
    items[i].y = kItemY[i];
    items[i].vx = 0;
    items[i].vy = 3;
  }
  background.y = 300;
  holdZ = 6;          // the ship fires this step
  spawnTimer = 61;    // no enemy comes this step
  scene = Playing;
}

void ShowPause() {
  ShowBusyField();
  // Must follow ShowBusyField, which sets the scene to Playing.
  scene = Paused;
  pauseCursor = 1;
}

void ShowGameOver() {
  scene = GameOver;
  player.score = -150;
}

void FieldSnapshot::Take() {
  player_ = player;
  background_ = background;
  spawnTimer_ = spawnTimer;
  holdZ_ = holdZ;
  for (int e = 0; e < kEnemies; ++e) {
    enemies_[e] = enemies[e];
    // The size is that of the kept array, here and in Restore: the game's arrays may hold more
    // slots, and their size would run past the snapshot.
    std::memcpy(enemyShots_[e], enemyShots[e], sizeof enemyShots_[e]);
  }
  std::memcpy(playerShots_, playerShots, sizeof playerShots_);
  std::memcpy(items_, items, sizeof items_);
}

// Slots past the kept ones are left as they are, so the field is only fully put back if
// CoversField held after the step.
void FieldSnapshot::Restore() const {
  player = player_;
  background = background_;
  spawnTimer = spawnTimer_;
  holdZ = holdZ_;
  for (int e = 0; e < kEnemies; ++e) {
    enemies[e] = enemies_[e];
    std::memcpy(enemyShots[e], enemyShots_[e], sizeof enemyShots_[e]);
  }
  std::memcpy(playerShots, playerShots_, sizeof playerShots_);
  std::memcpy(items, items_, sizeof items_);
}

// Looks at the live field, not at the copy, so it is to be called after a step and before Restore.
bool FieldSnapshot::CoversField() const {
  for (int e = 0; e < kEnemyCount; ++e) {
    if (e >= kEnemies && enemies[e].hp) return false;
    // A kept enemy's shots are checked from slot 4 on, since the first four are in the snapshot;
    // for enemy 8 and later no shot is kept, so the check starts at 0.
    for (int s = e < kEnemies ? kEnemyShots : 0; s < kEnemyShotsPerEnemy; ++s)
      if (enemyShots[e][s].alive) return false;
  }
  for (int s = kPlayerShots; s < kPlayerShotCount; ++s)
    if (playerShots[s].alive) return false;
  for (int i = kItems; i < kItemCount; ++i)
    if (items[i].alive) return false;
  return true;
}

std::vector<std::string> PicturePaths() {
  std::vector<std::string> paths = {"img/spaceship.png"};
  for (int n = 1; n <= 100; ++n) paths.push_back("img/number" + std::to_string(n) + ".png");
  for (const char* name : {"bullet.png", "bullet2.png", "item.png", "gameover.png", "image_title_new.jpg",
                           "Drovanix.jpg", "background_of_space.png"})
    paths.push_back(std::string("img/") + name);
  return paths;
}

}  // namespace bench
