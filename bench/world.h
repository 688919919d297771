// The game's world as the benchmarks need it: the kit started on the
// headless platform with the project's pictures, and each screen set up.
#pragma once

#include <string>
#include <vector>

#include "play/field.h"

namespace bench {

void StartKit();                     // as WinMain does, once; again after StopKit
void StopKit();

// The font WinMain sets before the first frame.
void UseStartingFont();

// The screens the frame benchmarks draw.
void ShowTitle();
void ShowPause();                    // over the busy field
void ShowGameOver();                 // with a negative score
void ShowBusyField();                // 6 enemies, their 12 shots, 10 ship's shots, 3 items

// The busy field's first slots, put back after each play step so that every
// step works on the same field. The step only touches slots in use and the
// first free ones, which all lie within these.
class FieldSnapshot {
 public:
  void Take();
  void Restore() const;
  bool CoversField() const;          // no slot past the ones kept is in use

 private:
  static constexpr int kEnemies = 8, kEnemyShots = 4, kPlayerShots = 12, kItems = 5;
  Player player_;
  Background background_;
  int32_t spawnTimer_;
  int32_t holdZ_;
  Enemy enemies_[kEnemies];
  Entity enemyShots_[kEnemies][kEnemyShots];
  Entity playerShots_[kPlayerShots];
  Item items_[kItems];
};

// The 108 files LoadImages reads, in its order.
std::vector<std::string> PicturePaths();

}  // namespace bench
