/*
 * Loads the game's pictures from paths relative to the working directory, which must therefore
 * hold the img folder, and keeps their handles in one global table.
 */
#include "app/assets/images.h"

#include <cstdio>

#include "kit/kit.h"

ImageTable Images;            // written once by LoadImages

void LoadImages() {
  Images.ship = LoadGraph("img/spaceship.png", 0);
  // Index and file number agree, so numbers[0] keeps the zero it starts with.
  for (int n = 1; n <= 100; ++n) {
    char path[32];
    std::snprintf(path, sizeof path, "img/number%d.png", n);
    Images.numbers[n] = LoadGraph(path, 0);
  }
  Images.playerShot = LoadGraph("img/bullet.png", 0);
  Images.enemyShot = LoadGraph("img/bullet2.png", 0);
  Images.item = LoadGraph("img/item.png", 0);
  Images.gameOverScreen = LoadGraph("img/gameover.png", 0);
  Images.titleScreen = LoadGraph("img/image_title_new.jpg", 0);
  Images.howToPlayScreen = LoadGraph("img/Drovanix.jpg", 0);
  Images.spaceBackground = LoadGraph("img/background_of_space.png", 0);
}
