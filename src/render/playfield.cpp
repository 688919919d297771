#include "render/playfield.h"

#include "kit/kit.h"
#include "play/field.h"
#include "app/assets/colors.h"
#include "app/assets/images.h"

namespace {

// Positions hold whole numbers; the cast truncates toward zero as drawing asks.
void DrawAt(double x, double y, int handle, int transFlag) {
  DrawGraph(static_cast<int>(x), static_cast<int>(y), handle, transFlag);
}

void DrawHud() {
  DrawFormatString(600, 50, colorWhite, "スコア:%d", player.score);
  DrawFormatString(50, 500, colorWhite, "HP:%d", player.hp);
  DrawFormatString(0, 0, colorWhite, "YOUR NUMBER:%d", player.number);
}

}  // namespace

void DrawPlayField() {
  // Two copies one period apart, so the scroll wraps without a gap.
  DrawGraph(background.x, background.y, Images.spaceBackground, 0);
  DrawGraph(background.x, background.y - background.height, Images.spaceBackground, 0);

  DrawAt(player.x, player.y, Images.ship, 1);

  for (const Entity& shot : playerShots)
    if (shot.alive) DrawAt(shot.x, shot.y, Images.playerShot, 1);

  // Each enemy, then its row of shots: a higher slot covers a lower one.
  for (int e = 0; e < kEnemyCount; ++e) {
    const Enemy& enemy = enemies[e];
    if (enemy.hp) DrawAt(enemy.x, enemy.y, Images.numbers[enemy.numberIndex + 1], 1);
    for (const Entity& shot : enemyShots[e])
      if (shot.alive) DrawAt(shot.x, shot.y, Images.enemyShot, 1);
  }

  // Items are drawn opaque, over every shot.
  for (const Item& item : items)
    if (item.alive) DrawAt(item.x, item.y, Images.item, 0);

  DrawHud();
}
