// DrawFrame on the headless kit with the game's pictures, for the screens
// whose records are simpler set than played to: the pause menu over a field,
// the heads-up display, the game-over line and the scrolling background.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/frame/surface.h"
#include "kit/headless/headless.h"
#include "kit/image/image.h"
#include "kit/kit_parts.h"
#include "kit/kit.h"
#include "play/field.h"
#include "render/frame.h"
#include "app/assets/images.h"
#include "scenes/scenes.h"
#include "unit/screen_check.h"

namespace {

using namespace screen;

class DrawFrameTest : public ::testing::Test {
 protected:
  // The kit is started and the pictures read once, from the source folder.
  static void SetUpTestSuite() {
    kit::headless::Reset();
    SetGraphMode(kWidth, kHeight, 32, 60);
    started_ = DxLib_Init() == 0;
    SetDrawScreen(DX_SCREEN_BACK);
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(QUINTAREL_SOURCE_DIR);
    LoadImages();
    std::filesystem::current_path(here);
    loaded_ = Images;
  }

  static void TearDownTestSuite() {
    DxLib_End();
    kit::headless::Reset();
  }

  void SetUp() override {
    ASSERT_TRUE(started_);
    Fresh();
  }

  // A fresh game with the player's number 50, the font as at start-up.
  static void Fresh() {
    Images = loaded_;
    SetFontSize(28);
    SetFontThickness(6);
    ChangeFontType(DX_FONTTYPE_ANTIALIASING);
    kit::headless::ScriptRand({22});
    ResetPlayField();
    scene = Playing;
    titleCursor = pauseCursor = 0;
  }

  static void WithoutPictures() { std::memset(&Images, 0xFF, sizeof Images); }  // every handle -1

  // Something of every kind on the field, some of it under the menus and texts.
  static void BusyField() {
    auto enemy = [](int slot, double x, double y, int numberIndex) {
      enemies[slot].hp = 10;
      enemies[slot].x = x;
      enemies[slot].y = y;
      enemies[slot].numberIndex = numberIndex;
    };
    auto shot = [](Entity& s, double x, double y) {
      s.alive = 1;
      s.x = x;
      s.y = y;
    };
    auto item = [](int slot, double x, double y) {
      items[slot].alive = 1;
      items[slot].x = x;
      items[slot].y = y;
    };
    enemy(0, 320, 290, 77);
    enemy(1, 600, 40, 9);
    enemy(2, 120, 200, 41);
    shot(playerShots[0], 340, 380);
    shot(playerShots[1], 395, 500);
    shot(enemyShots[0][0], 335, 345);
    shot(enemyShots[2][0], 135, 255);
    item(0, 20, 490);
    item(1, 300, 240);
  }

  static kit::Image Frame() {
    DrawFrame();
    const kit::Surface& back = kit::TheBackBuffer();
    kit::Image frame;
    frame.width = back.width();
    frame.height = back.height();
    frame.pixels.assign(back.data(), back.data() + static_cast<size_t>(back.width()) * back.height());
    return frame;
  }

  static inline bool started_ = false;
  static inline ImageTable loaded_;
};

//------------------------------------------------------------------------------
// Pause
//------------------------------------------------------------------------------
// The pause screen is the play screen of the same records with the heading
// and the four rows over it, the selected row 30 pixels left and white.
TEST_F(DrawFrameTest, PauseMenuOverThePlayField) {
  BusyField();
  player.score = -50;
  const kit::Image playing = Frame();
  for (int cursor = 0; cursor < 4; ++cursor) {
    SCOPED_TRACE(testing::Message() << "cursor " << cursor);
    scene = Paused;
    pauseCursor = cursor;
    ExpectScreen(Frame(), playing, PauseTexts(cursor));
  }
}

//------------------------------------------------------------------------------
// The play field
//------------------------------------------------------------------------------
// A picture of img/ drawn by the blitter at a point, honouring its
// transparency or not.
struct Sprite {
  const char* file;
  int x, y;
  bool transparent;
};

// The background with the sprites painted on it back to front, and the
// heads-up display over them.
kit::Image Painted(const std::vector<Sprite>& sprites) {
  const kit::Image space = GamePicture("background_of_space.png");
  kit::Surface surface;
  surface.Resize(kWidth, kHeight);
  kit::DrawImage(surface, 0, 0, space, false);
  for (const Sprite& s : sprites) kit::DrawImage(surface, s.x, s.y, GamePicture(s.file), s.transparent);
  kit::Image painted = space;
  std::copy(surface.data(), surface.data() + painted.pixels.size(), painted.pixels.begin());
  return Lettering::On(painted, HudTexts(player.score, player.hp, player.number));
}

// Every sprite where its record stands, seen through where its picture is
// clear, in the order the game paints: the ship, its shots, each enemy with
// its own shots over it (so that a later enemy covers an earlier one's
// shots), then the items, which are opaque.
TEST_F(DrawFrameTest, PlayFieldPaintsEachPictureInItsPlaceAndOrder) {
  player.x = 200;
  player.y = 400;
  playerShots[0] = {.x = 215, .y = 395, .vx = 0, .vy = -10, .alive = 1, .damage = 10, .width = 10, .height = 10};
  auto enemy = [](int slot, int x, int y, int numberIndex) {
    enemies[slot].hp = 10;
    enemies[slot].x = x;
    enemies[slot].y = y;
    enemies[slot].numberIndex = numberIndex;
  };
  auto enemyShot = [](int row, int slot, int x, int y) {
    enemyShots[row][slot].alive = 1;
    enemyShots[row][slot].x = x;
    enemyShots[row][slot].y = y;
  };
  enemy(0, 300, 200, 7);
  enemy(1, 320, 215, 87);         // over its own shots and those of enemy 0
  enemyShot(0, 0, 335, 230);
  enemyShot(0, 1, 345, 240);
  enemyShot(1, 0, 330, 250);
  items[0].alive = 1;             // over an enemy's shot
  items[0].x = 500;
  items[0].y = 300;
  enemyShot(1, 1, 510, 310);
  enemy(2, 210, 380, 41);         // over the ship and its shot

  const std::vector<Sprite> inOrder = {
      {"spaceship.png", 200, 400, true}, {"bullet.png", 215, 395, true},   {"number8.png", 300, 200, true},
      {"bullet2.png", 335, 230, true},   {"bullet2.png", 345, 240, true},  {"number88.png", 320, 215, true},
      {"bullet2.png", 330, 250, true},   {"bullet2.png", 510, 310, true},  {"number42.png", 210, 380, true},
      {"item.png", 500, 300, false},
  };
  const kit::Image frame = Frame();
  EXPECT_EQ(Differences(frame, Painted(inOrder)), 0) << "not painted as the records say";

  // The field shows each of these slips, so the comparison above would catch it.
  std::vector<Sprite> opaqueShip = inOrder, shotsAfterEnemies = inOrder;
  opaqueShip[0].transparent = false;
  std::swap(shotsAfterEnemies[5], shotsAfterEnemies[4]);
  std::swap(shotsAfterEnemies[4], shotsAfterEnemies[3]);
  EXPECT_GT(Differences(frame, Painted(opaqueShip)), 0) << "the ship's clear pixels show nothing of the field";
  EXPECT_GT(Differences(frame, Painted(shotsAfterEnemies)), 0) << "no shot of enemy 0 lies under enemy 1";
}

//------------------------------------------------------------------------------
// Heads-up display
//------------------------------------------------------------------------------
TEST_F(DrawFrameTest, HeadsUpDisplayShowsScoreHitPointsAndNumber) {
  struct Case {
    int score, hp, number;
    bool afterGameOver;
  };
  for (const Case c : {Case{0, 200, 28, false}, Case{-150, 5, 100, false}, Case{INT_MIN, 0, 64, false},
                       Case{1250, 35, 93, true}}) {
    SCOPED_TRACE(testing::Message() << "score " << c.score << (c.afterGameOver ? " after a game over" : ""));
    Fresh();
    WithoutPictures();
    if (c.afterGameOver) {
      scene = GameOver;
      Frame();
      scene = Playing;
    }
    player.score = c.score;
    player.hp = c.hp;
    player.number = c.number;
    const std::vector<Text> hud = HudTexts(c.score, c.hp, c.number, c.afterGameOver ? kLaterFont : kFirstFont);
    const kit::Image frame = Frame();
    ExpectScreen(frame, BlackScreen(), hud);
  }
}

// Drawn last: where the texts' glyphs are solid they are white over
// whatever lies beneath.
TEST_F(DrawFrameTest, HeadsUpDisplayCoversTheField) {
  BusyField();
  items[0].x = 0;                                     // under "YOUR NUMBER"
  items[0].y = 0;
  enemies[1].x = 610;                                 // under the score
  enemies[1].y = 50;
  player.x = 60;                                      // under the hit points
  player.y = 495;
  const kit::Image frame = Frame();
  const kit::Image glyphs = Lettering::On(BlackScreen(), HudTexts(player.score, player.hp, player.number));
  long solid = 0, covered = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (Rgb(glyphs, x, y) != kWhite) continue;
      ++solid;
      covered += Rgb(frame, x, y) == kWhite;
    }
  }
  EXPECT_GT(solid, 1000);
  EXPECT_EQ(covered, solid);
}

//------------------------------------------------------------------------------
// Game over
//------------------------------------------------------------------------------
TEST_F(DrawFrameTest, GameOverLineAtSize50ThenTheFontStaysAt30) {
  struct Case {
    int score;
    bool picture;
  };
  const kit::Image gameOver = GamePicture("gameover.png");
  for (const Case c : {Case{0, true}, Case{INT_MIN, true}, Case{-150, false}}) {
    SCOPED_TRACE(testing::Message() << "score " << c.score << (c.picture ? "" : " without the picture"));
    Fresh();
    if (!c.picture) WithoutPictures();
    scene = GameOver;
    player.score = c.score;
    const kit::Image& ground = c.picture ? gameOver : BlackScreen();
    const kit::Image frame = Frame();
    ExpectScreen(frame, ground, {ScoreLine(c.score)});
    EXPECT_EQ(GetFontSize(), 30);
    EXPECT_EQ(GetFontThickness(), 3);
  }
}

//------------------------------------------------------------------------------
// The scrolling background
//------------------------------------------------------------------------------
// Rows of the screen against rows of the picture, away from the heads-up
// display; the ship is parked off the screen.
TEST_F(DrawFrameTest, BackgroundRowsFollowTheScroll) {
  struct Rows {
    int screenFrom, screenTo, pictureFrom;
  };
  struct Case {
    int y;
    std::vector<Rows> rows;
  };
  const kit::Image space = GamePicture("background_of_space.png");
  ASSERT_EQ(space.height, kHeight);
  const std::vector<Rect> hud = Bands(HudTexts(0, 200, 50));
  const Case cases[] = {
      {600, {{0, 600, 0}}},                           // the first copy below, the second fills the screen
      {0, {{0, 600, 0}}},                             // the first fills it, the second lies above
      {590, {{0, 590, 10}, {590, 600, 0}}},           // the top ten rows wrap to the bottom
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "background.y " << c.y);
    background.y = c.y;
    player.x = -1000;
    const kit::Image frame = Frame();
    long compared = 0, different = 0;
    for (const Rows& rows : c.rows) {
      for (int y = rows.screenFrom; y < rows.screenTo; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          if (InAny(hud, x, y)) continue;
          ++compared;
          different += Rgb(frame, x, y) != Rgb(space, x, rows.pictureFrom + y - rows.screenFrom);
        }
      }
    }
    EXPECT_GT(compared, kWidth * kHeight * 3 / 4);
    EXPECT_EQ(different, 0);
  }
}

}  // namespace
