// The screens as a player sees them: pictures taken by quintarel-headless
// --shot, compared pixel by pixel with the decoded pictures of img/ and with
// the texts each screen must carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "kit/image/image.h"
#include "unit/runner.h"
#include "unit/screen_check.h"

namespace {

namespace fs = std::filesystem;
using namespace screen;
using runner_test::Json;
using runner_test::NewWorkDir;
using runner_test::RunHeadless;
using runner_test::RunHeadlessIn;
using runner_test::RunHeadlessShots;
using runner_test::RunResult;

// A folder holding a copy of the game's img folder without `missing`.
fs::path ImgWithout(const std::string& missing) {
  const fs::path dir = NewWorkDir();
  fs::copy(fs::path(QUINTAREL_SOURCE_DIR) / "img", dir / "img");
  EXPECT_TRUE(fs::remove(dir / "img" / missing)) << missing;
  return dir;
}

//------------------------------------------------------------------------------
// What a state line puts on the screen
//------------------------------------------------------------------------------
// The part of a record's rectangle that lies on the screen, if any.
bool OnScreen(const Json& record, int width, int height, Rect* rect) {
  const int x = record.at("x").get<int>(), y = record.at("y").get<int>();
  *rect = {std::max(x, 0), std::max(y, 0), std::min(x + width, kWidth), std::min(y + height, kHeight)};
  return rect->left < rect->right && rect->top < rect->bottom;
}

// An object on the screen and the picture it is drawn with.
struct Sprite {
  std::string file;
  Rect place;
};

std::vector<Sprite> Sprites(const Json& state) {
  struct Kind {
    const char* records;
    const char* file;                 // null: the enemy's number
    int width, height;
  };
  std::vector<Sprite> sprites;
  for (const Kind kind : {Kind{"player", "spaceship.png", 50, 50}, Kind{"playerShots", "bullet.png", 10, 10},
                          Kind{"enemies", nullptr, 50, 50}, Kind{"enemyShots", "bullet2.png", 10, 10},
                          Kind{"items", "item.png", 40, 40}}) {
    const Json& member = state.at(kind.records);
    for (const Json& record : member.is_array() ? member : Json::array({member})) {
      Sprite sprite;
      if (!OnScreen(record, kind.width, kind.height, &sprite.place)) continue;
      sprite.file = kind.file ? kind.file : "number" + std::to_string(record.at("numberIndex").get<int>() + 1) + ".png";
      sprites.push_back(sprite);
    }
  }
  return sprites;
}

std::vector<Text> Hud(const Json& state) {
  const Json& player = state.at("player");
  return HudTexts(player.at("score"), player.at("hp"), player.at("number"));
}

//------------------------------------------------------------------------------
// Moments of play (seed 1)
//------------------------------------------------------------------------------
// Lines of a key script, for scripts that are cut at a pass found in a run.
using ScriptLines = std::vector<std::pair<int, std::string>>;

std::string Join(const ScriptLines& lines, int passes = INT32_MAX) {
  std::string script;
  for (const auto& [count, keys] : lines) {
    if (passes <= 0) break;
    script += std::to_string(std::min(count, passes)) + " " + keys + "\n";
    passes -= count;
  }
  return script;
}

// Enemies gather for 330 passes, then the ship moves and fires: in pass 483
// five enemies, eight shots of the ship, three of the enemies and an item
// are on the screen.
const ScriptLines kBusyField = {{1, "RETURN"}, {330, ""},      {20, "LEFT"}, {40, "Z"},
                                {20, "RIGHT"}, {20, "Z RIGHT"}, {40, "Z"},    {30, "RIGHT"}};
constexpr int kBusyPass = 483;

// The title on its first visit, then a game that shoots the wrong enemies
// down to -150 and flies to the top, where the enemies ram the ship to 0
// hit points while it sweeps from side to side.
ScriptLines NegativeGameOver() {
  ScriptLines lines = {{1, ""}, {1, "Z"}, {100, "Z LEFT"}, {200, "Z RIGHT"}, {200, "Z LEFT"}, {200, "Z RIGHT"},
                       {110, "UP"}};
  for (int sweep = 0; sweep < 50; ++sweep) lines.push_back({100, sweep % 2 ? "LEFT" : "RIGHT"});
  return lines;
}

//------------------------------------------------------------------------------
// Title and how to play
//------------------------------------------------------------------------------
TEST(Screens, TitleShowsTheSelectedRowLeftAndBlackTheOthersGrey) {
  const RunResult run = RunHeadlessShots("1\n1 DOWN\n1\n1 DOWN\n", {1, 2, 4});
  ASSERT_EQ(run.status, 0) << run.err;
  const kit::Image title = GamePicture("image_title_new.jpg");
  struct Case {
    int pass, cursor;
  };
  for (const Case c : {Case{1, 0}, Case{2, 1}, Case{4, 2}}) {
    SCOPED_TRACE(testing::Message() << "cursor " << c.cursor);
    ASSERT_EQ(run.Pass(c.pass).at("titleCursor"), c.cursor);
    ExpectScreen(run.Shot(c.pass), title, TitleRows(c.cursor));
  }
}

TEST(Screens, HowToPlayIsItsPictureAlone) {
  const RunResult run = RunHeadlessShots("1 DOWN\n1 RETURN\n1 UP LEFT\n", {2, 3});
  ASSERT_EQ(run.status, 0) << run.err;
  const kit::Image howTo = GamePicture("Drovanix.jpg");
  for (int pass : {2, 3}) {
    ASSERT_TRUE(run.Pass(pass).at("scene") == "HowToPlay");
    EXPECT_EQ(Differences(run.Shot(pass), howTo), 0) << "pass " << pass;
  }
}

//------------------------------------------------------------------------------
// Pause
//------------------------------------------------------------------------------
TEST(Screens, ThePauseMenuStandsOverAStillField) {
  const int paused = kBusyPass + 1;
  const RunResult run = RunHeadlessShots(Join(kBusyField, kBusyPass) + "1 X\n20\n1 DOWN\n1\n",
                              {kBusyPass - 1, kBusyPass, paused, paused + 20, paused + 21});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(run.Pass(paused).at("scene") == "Paused");
  EXPECT_GT(Differences(run.Shot(kBusyPass - 1), run.Shot(kBusyPass)), 0) << "in play the field moves";
  EXPECT_GT(Differences(run.Shot(kBusyPass), run.Shot(paused)), 0) << "no pause menu";
  EXPECT_EQ(Differences(run.Shot(paused), run.Shot(paused + 20)), 0) << "the paused field moved";

  // The cursor moves to the second row: only the two rows change.
  ASSERT_EQ(run.Pass(paused + 21).at("pauseCursor"), 1);
  const std::vector<Text> menu = PauseTexts(0);
  const std::vector<Rect> rows = {Band(menu[1]), Band(menu[2])};
  EXPECT_EQ(DifferencesOutside(run.Shot(paused + 21), run.Shot(paused + 20), rows), 0);
  for (const Rect& row : rows) EXPECT_GT(Differences(run.Shot(paused + 21), run.Shot(paused + 20), row), 0);
}

//------------------------------------------------------------------------------
// Game over, and the font it leaves behind
//------------------------------------------------------------------------------
TEST(Screens, AGameOverShowsANegativeScoreAndLeavesTheTitleAtSize30) {
  const ScriptLines game = NegativeGameOver();
  const RunResult first = RunHeadless(Join(game));
  ASSERT_EQ(first.status, 0) << first.err;
  int over = 0;
  for (int pass = 1; pass <= static_cast<int>(first.states.size()) && !over; ++pass)
    if (first.Pass(pass).at("scene") == "GameOver") over = pass;
  ASSERT_GT(over, 0) << "the game did not end within " << first.states.size() << " passes";
  ASSERT_EQ(first.Pass(over).at("player").at("score"), -150) << "the script no longer ends on -150";

  // The same game, then Return on the game-over screen: the title again.
  const RunResult run = RunHeadlessShots(Join(game, over) + "1 RETURN\n", {over, over + 1});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(run.Pass(over).at("scene") == "GameOver");
  ASSERT_TRUE(run.Pass(over + 1).at("scene") == "Title");
  ASSERT_EQ(run.Pass(over + 1).at("titleCursor"), 0);

  const kit::Image gameOver = GamePicture("gameover.png");
  {
    SCOPED_TRACE("the game-over screen");
    ExpectScreen(run.Shot(over), gameOver, {ScoreLine(-150)});
  }

  const kit::Image title = GamePicture("image_title_new.jpg");
  SCOPED_TRACE("the title after the game over");
  ExpectScreen(run.Shot(over + 1), title, TitleRows(0, kLaterFont));
}

//------------------------------------------------------------------------------
// Missing pictures
//------------------------------------------------------------------------------
// One picture gone: where its objects were, the background shows, and
// nothing else changes. The number picture taken away is that of the first
// enemy on the screen.
TEST(Screens, AMissingPictureLeavesItsObjectsInvisible) {
  const RunResult full = RunHeadlessShots(Join(kBusyField, kBusyPass), {kBusyPass});
  ASSERT_EQ(full.status, 0) << full.err;
  const Json& state = full.Pass(kBusyPass);
  const std::vector<Sprite> sprites = Sprites(state);
  const auto firstEnemy = std::find_if(sprites.begin(), sprites.end(),
                                       [](const Sprite& s) { return s.file.starts_with("number"); });
  ASSERT_NE(firstEnemy, sprites.end()) << "no enemy on the screen in pass " << kBusyPass;

  const kit::Image space = GamePicture("background_of_space.png");
  const int scroll = state.at("background").at("y");
  auto spaceAt = [&](int x, int y) { return Rgb(space, x, ((y - scroll) % kHeight + kHeight) % kHeight); };

  for (const std::string& file : {std::string("spaceship.png"), std::string("bullet.png"),
                                  std::string("bullet2.png"), std::string("item.png"), firstEnemy->file}) {
    SCOPED_TRACE(file);
    std::vector<Rect> places, others = Bands(Hud(state));
    for (const Sprite& s : sprites) (s.file == file ? places : others).push_back(s.place);
    ASSERT_FALSE(places.empty()) << "none on the screen in pass " << kBusyPass;

    const fs::path where = ImgWithout(file);
    const RunResult run = RunHeadlessIn(where, Join(kBusyField, kBusyPass), {kBusyPass});
    fs::remove_all(where);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("kit: cannot load image \"img/" + file + "\""), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;

    const kit::Image& shot = run.Shot(kBusyPass);
    EXPECT_EQ(DifferencesOutside(shot, full.Shot(kBusyPass), places), 0) << "something else changed";
    long seen = 0, notSpace = 0;
    for (const Rect& place : places) {
      for (int y = place.top; y < place.bottom; ++y) {
        for (int x = place.left; x < place.right; ++x) {
          if (InAny(others, x, y)) continue;
          ++seen;
          notSpace += Rgb(shot, x, y) != spaceAt(x, y);
        }
      }
    }
    EXPECT_GT(seen, 0);
    EXPECT_EQ(notSpace, 0) << "of " << seen << " pixels where only space should show";
  }
}

TEST(Screens, AMissingBackgroundLeavesBlackBehindTheField) {
  const fs::path where = ImgWithout("background_of_space.png");
  const RunResult run = RunHeadlessIn(where, Join(kBusyField, kBusyPass), {kBusyPass});
  fs::remove_all(where);
  ASSERT_EQ(run.status, 0) << run.err;
  const Json& state = run.Pass(kBusyPass);
  const kit::Image& shot = run.Shot(kBusyPass);

  // Black everywhere but on the sprites, which are all drawn, and the texts.
  std::vector<Rect> drawn = Bands(Hud(state));
  const std::vector<Sprite> sprites = Sprites(state);
  ASSERT_GT(sprites.size(), 10u);
  for (const Sprite& s : sprites) {
    drawn.push_back(s.place);
    EXPECT_GT(Differences(shot, BlackScreen(), s.place), 0) << s.file << " not drawn";
  }
  EXPECT_EQ(DifferencesOutside(shot, BlackScreen(), drawn), 0);
}

// With no img folder at all the game runs on and shows only its texts: the
// black title row is lost on the black, and how to play is a black screen.
TEST(Screens, WithoutTheImgFolderOnlyTextsStandOnBlack) {
  const fs::path where = NewWorkDir();
  const RunResult run = RunHeadlessIn(
      where,
      "1\n1 DOWN     # 2: title, second row\n"
      "1 RETURN   # 3: how to play\n"
      "1\n1 X\n1 UP\n1\n"
      "1 RETURN   # 8: play\n"
      "40 Z       # 9-48\n"
      "1 X        # 49: pause\n"
      "1 DOWN     # 50: on restart\n",
      {2, 3, 48, 50});
  fs::remove_all(where);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 108) << "one line per picture";
  std::istringstream lines(run.err);
  for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.rfind("kit: cannot load image \"img/", 0), 0u) << line;

  auto visible = [](std::vector<Text> texts) {
    std::erase_if(texts, [](const Text& t) { return t.color == kBlack; });
    return texts;
  };
  std::vector<Text> paused = Hud(run.Pass(50));
  for (const Text& t : PauseTexts(1)) paused.push_back(t);

  struct Case {
    int pass;
    const char* scene;
    std::vector<Text> texts;
  };
  const Case cases[] = {
      {2, "Title", visible(TitleRows(1))},
      {3, "HowToPlay", {}},
      {48, "Playing", Hud(run.Pass(48))},
      {50, "Paused", paused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    ASSERT_TRUE(run.Pass(c.pass).at("scene") == c.scene);
    ExpectScreen(run.Shot(c.pass), BlackScreen(), c.texts);
  }
}

}  // namespace
