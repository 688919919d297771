// A quiet play field for tests: a fresh reset with the player's number 50,
// no keys down, and spawnTimer off the beat so that no enemy appears unasked.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "input/keys.h"
#include "kit/headless/headless.h"
#include "play/field.h"
#include "scenes/scenes.h"

class PlayFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::headless::Reset();
    kit::headless::ScriptRand({22});           // player.number 50
    ResetPlayField();
    std::memset(keyState, 0, sizeof keyState);
    holdZ = holdX = holdUp = holdDown = holdEnter = 0;
    spawnTimer = 1;
  }

  void TearDown() override { kit::headless::Reset(); }   // no keys, no scripted numbers left

  // Positions are given as the stage under test sees them: a ship's shot
  // rises 10 and an enemy falls 2 before the collisions are settled.
  static Enemy& PlaceEnemy(int slot, double x, double y, int numberIndex = 0) {
    Enemy& e = enemies[slot];
    e.hp = 10;
    e.fireTimer = 1;
    e.fireInterval = 120;
    e.x = x;
    e.y = y - e.vy;
    e.numberIndex = numberIndex;
    return e;
  }

  static Entity& PlaceShot(int slot, double x, double y) {
    Entity& s = playerShots[slot];
    s.alive = 1;
    s.x = x;
    s.y = y - s.vy;
    return s;
  }

  static Entity& PlaceEnemyShot(int row, int slot, double x, double y) {
    Entity& s = enemyShots[row][slot];
    s.alive = 1;
    s.x = x;
    s.y = y - s.vy;
    return s;
  }

  // An item standing still (vy 0 before the step, so it does not move in it).
  static Item& PlaceItem(int slot, double x, double y) {
    Item& it = items[slot];
    it.alive = 1;
    it.x = x;
    it.y = y;
    it.vx = 0;
    it.vy = 0;
    return it;
  }

  static int CountEnemies() {
    int n = 0;
    for (const Enemy& e : enemies) n += e.hp != 0;
    return n;
  }
  static int CountShots() {
    int n = 0;
    for (const Entity& s : playerShots) n += s.alive;
    return n;
  }
  static int CountEnemyShots(int row) {
    int n = 0;
    for (const Entity& s : enemyShots[row]) n += s.alive;
    return n;
  }
  static int CountItems() {
    int n = 0;
    for (const Item& it : items) n += it.alive;
    return n;
  }
};
