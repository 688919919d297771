#include "play/field.h"

Player player;                                          // the ship
Entity playerShots[kPlayerShotCount];                   // the ship's shots
Entity enemyShots[kEnemyCount][kEnemyShotsPerEnemy];    // row i: the shots of enemy slot i
Enemy enemies[kEnemyCount];
Item items[kItemCount];
Background background;
int32_t spawnTimer;                                     // play steps since the program started

void ResetPlayField() {}
