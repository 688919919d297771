// Everything on the play field: plain records in fixed arrays, free while
// their in-use field (alive, or hp for an enemy) is 0.
#pragma once

#include <cstdint>

struct Entity {               // one shot, the ship's or an enemy's
  double x;                   // left edge, pixels
  double y;                   // top edge, pixels
  double vx;                  // added to x every play step
  double vy;                  // added to y every play step
  int32_t alive;              // 1 on the field, 0 free
  int32_t damage;             // hit points taken from what it hits
  int32_t width;
  int32_t height;
};

struct Item {                 // a healing item
  double x;
  double y;
  double vx;
  double vy;
  int32_t alive;              // 1 on the field, 0 free
  int32_t width;
  int32_t height;
};

struct Enemy {
  double x;
  double y;
  double vx;
  double vy;
  int32_t hp;                 // nonzero on the field, 0 free
  int32_t fireTimer;          // play steps since it was spawned
  int32_t width;
  int32_t height;
  int32_t fireInterval;       // play steps between two shots
  int32_t numberIndex;        // 0 to 99: the enemy is the number numberIndex + 1
};

struct Player {               // the ship
  double x;
  double y;
  double speedX;              // pixels per step while a horizontal arrow is down
  double speedY;              // pixels per step while a vertical arrow is down
  int32_t hp;                 // 0 to kMaxHp; 0 ends the game
  int32_t score;              // may be negative
  int32_t width;
  int32_t height;
  int32_t number;             // the player's number, kLowestNumber to kHighestNumber
};

constexpr int32_t kMaxHp = 200;           // a new game's hit points, and the most healing gives
constexpr int32_t kLowestNumber = 28;     // the player's number is dealt from these
constexpr int32_t kHighestNumber = 100;

struct Background {           // the scrolling picture
  int32_t x;                  // left edge (0)
  int32_t y;                  // scroll offset; drawn here and one height above
  int32_t speed;              // pixels per play step
  int32_t width;
  int32_t height;             // and period of the scroll
};

constexpr int kPlayerShotCount = 200;
constexpr int kEnemyCount = 100;
constexpr int kEnemyShotsPerEnemy = 200;
constexpr int kItemCount = 30;

extern Player player;                                          // the ship
extern Entity playerShots[kPlayerShotCount];                   // the ship's shots
extern Entity enemyShots[kEnemyCount][kEnemyShotsPerEnemy];    // row i: the shots of enemy slot i
extern Enemy enemies[kEnemyCount];
extern Item items[kItemCount];
extern Background background;
extern int32_t spawnTimer;                                     // play steps since the program started

// Puts the play field into the state in which a game starts.
void ResetPlayField();

// A new number for the player, kLowestNumber to kHighestNumber, from GetRand.
int32_t DealPlayerNumber();
