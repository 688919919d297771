// The pictures, loaded once at start-up; a handle of -1 draws nothing.
#pragma once

struct ImageTable {
  int ship;                   // img/spaceship.png
  int numbers[101];           // [n]: img/number<n>.png, n = 1 to 100; [0] unused
  int playerShot;             // img/bullet.png
  int enemyShot;              // img/bullet2.png
  int item;                   // img/item.png
  int gameOverScreen;         // img/gameover.png
  int titleScreen;            // img/image_title_new.jpg
  int howToPlayScreen;        // img/Drovanix.jpg
  int spaceBackground;        // img/background_of_space.png
};

extern ImageTable Images;     // written once by LoadImages

void LoadImages();
