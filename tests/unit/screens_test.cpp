// The screens as a player sees them: pictures taken by quintarel-headless
// --shot, compared pixel by pixel with the decoded pictures of img/ and with
// the texts each screen must carry.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "kit/image.h"
#include "unit/files.h"
#include "unit/screen_check.h"

namespace {

namespace fs = std::filesystem;
using namespace screen;

//------------------------------------------------------------------------------
// Running the runner
//------------------------------------------------------------------------------
using testfiles::Quoted;
using testfiles::ReadFile;

// A fresh folder for each run of a test.
fs::path NewWorkDir() {
  static int runs = 0;
  const fs::path dir = fs::path(::testing::TempDir()) /
                       ("quintarel-screens-" + std::to_string(::getpid()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                        std::to_string(++runs));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

struct GameRun {
  int status = -1;
  std::string err;
  std::vector<std::string> states;        // one JSON line per drawn pass, pass 1 first
  std::map<int, kit::Image> shots;

  const std::string& State(int pass) const {
    static const std::string none;
    if (pass >= 1 && pass <= static_cast<int>(states.size())) return states[pass - 1];
    ADD_FAILURE() << "no state for pass " << pass;
    return none;
  }
  const kit::Image& Shot(int pass) const {
    static const kit::Image none;
    if (auto found = shots.find(pass); found != shots.end()) return found->second;
    ADD_FAILURE() << "no shot of pass " << pass;
    return none;
  }
};

// Runs the game with the runner in `where`, whose img folder it reads (or
// finds missing), with pictures of the passes asked.
GameRun RunGame(const std::string& script, const std::vector<int>& shotPasses,
            const fs::path& where = QUINTAREL_SOURCE_DIR) {
  const fs::path dir = NewWorkDir();
  std::ofstream(dir / "script.txt") << script;
  std::string command = "cd " + Quoted(where) + " && " + Quoted(QUINTAREL_HEADLESS) + " --states " +
                        Quoted(dir / "states.jsonl");
  for (int pass : shotPasses)
    command += " --shot " + std::to_string(pass) + ":" + Quoted(dir / (std::to_string(pass) + ".png"));
  command += " " + Quoted(dir / "script.txt") + " > " + Quoted(dir / "out.txt") + " 2> " + Quoted(dir / "err.txt");

  GameRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.err = ReadFile(dir / "err.txt");
  std::istringstream lines(ReadFile(dir / "states.jsonl"));
  for (std::string line; std::getline(lines, line);) run.states.push_back(line);
  for (int pass : shotPasses)
    if (fs::exists(dir / (std::to_string(pass) + ".png")))
      run.shots[pass] = LoadPicture(dir / (std::to_string(pass) + ".png"));
  fs::remove_all(dir);
  return run;
}

// A folder holding a copy of the game's img folder without `missing`.
fs::path ImgWithout(const std::string& missing) {
  const fs::path dir = NewWorkDir();
  fs::copy(fs::path(QUINTAREL_SOURCE_DIR) / "img", dir / "img");
  EXPECT_TRUE(fs::remove(dir / "img" / missing)) << missing;
  return dir;
}

//------------------------------------------------------------------------------
// Reading state lines: whole numbers and flat objects are all we need.
//------------------------------------------------------------------------------
// The first member of that name, as a whole number.
long long Member(const std::string& json, const std::string& name) {
  const size_t at = json.find("\"" + name + "\":");
  if (at == std::string::npos) {
    ADD_FAILURE() << "no member " << name;
    return 0;
  }
  return std::strtoll(json.c_str() + at + name.size() + 3, nullptr, 10);
}

bool InScene(const std::string& state, const std::string& scene) {
  return state.find("\"scene\":\"" + scene + "\"") != std::string::npos;
}

// The records of a member: the objects of an array, or a single object.
// Records hold no objects or arrays of their own.
std::vector<std::string> Records(const std::string& json, const std::string& name) {
  std::vector<std::string> records;
  size_t from = json.find("\"" + name + "\":");
  if (from == std::string::npos) return records;
  from += name.size() + 3;
  const size_t end = json[from] == '[' ? json.find(']', from) : json.find('}', from);
  for (size_t open = json.find('{', from); open < end; open = json.find('{', from)) {
    const size_t close = json.find('}', open);
    records.push_back(json.substr(open, close - open + 1));
    from = close + 1;
  }
  return records;
}

// The part of a record's rectangle that lies on the screen, if any.
bool OnScreen(const std::string& record, int width, int height, Rect* rect) {
  const int x = static_cast<int>(Member(record, "x")), y = static_cast<int>(Member(record, "y"));
  *rect = {std::max(x, 0), std::max(y, 0), std::min(x + width, kWidth), std::min(y + height, kHeight)};
  return rect->left < rect->right && rect->top < rect->bottom;
}

// An object on the screen and the picture it is drawn with.
struct Sprite {
  std::string file;
  Rect place;
};

std::vector<Sprite> Sprites(const std::string& state) {
  struct Kind {
    const char* records;
    const char* file;                 // null: the enemy's number
    int width, height;
  };
  std::vector<Sprite> sprites;
  for (const Kind kind : {Kind{"player", "spaceship.png", 50, 50}, Kind{"playerShots", "bullet.png", 10, 10},
                          Kind{"enemies", nullptr, 50, 50}, Kind{"enemyShots", "bullet2.png", 10, 10},
                          Kind{"items", "item.png", 40, 40}}) {
    for (const std::string& record : Records(state, kind.records)) {
      Sprite sprite;
      if (!OnScreen(record, kind.width, kind.height, &sprite.place)) continue;
      sprite.file = kind.file ? kind.file : "number" + std::to_string(Member(record, "numberIndex") + 1) + ".png";
      sprites.push_back(sprite);
    }
  }
  return sprites;
}

std::vector<Text> Hud(const std::string& state) {
  return HudTexts(static_cast<int>(Member(state, "score")), static_cast<int>(Member(state, "hp")),
                  static_cast<int>(Member(state, "number")));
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
  const GameRun run = RunGame("1\n1 DOWN\n1\n1 DOWN\n", {1, 2, 4});
  ASSERT_EQ(run.status, 0) << run.err;
  const kit::Image title = GamePicture("image_title_new.jpg");
  struct Case {
    int pass, cursor;
  };
  for (const Case c : {Case{1, 0}, Case{2, 1}, Case{4, 2}}) {
    SCOPED_TRACE(testing::Message() << "cursor " << c.cursor);
    ASSERT_EQ(Member(run.State(c.pass), "titleCursor"), c.cursor);
    ExpectScreen(run.Shot(c.pass), title, TitleRows(c.cursor));
  }
}

TEST(Screens, HowToPlayIsItsPictureAlone) {
  const GameRun run = RunGame("1 DOWN\n1 RETURN\n1 UP LEFT\n", {2, 3});
  ASSERT_EQ(run.status, 0) << run.err;
  const kit::Image howTo = GamePicture("Drovanix.jpg");
  for (int pass : {2, 3}) {
    ASSERT_TRUE(InScene(run.State(pass), "HowToPlay"));
    EXPECT_EQ(Differences(run.Shot(pass), howTo), 0) << "pass " << pass;
  }
}

//------------------------------------------------------------------------------
// Pause
//------------------------------------------------------------------------------
TEST(Screens, ThePauseMenuStandsOverAStillField) {
  const int paused = kBusyPass + 1;
  const GameRun run = RunGame(Join(kBusyField, kBusyPass) + "1 X\n20\n1 DOWN\n1\n",
                              {kBusyPass - 1, kBusyPass, paused, paused + 20, paused + 21});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(InScene(run.State(paused), "Paused"));
  EXPECT_GT(Differences(run.Shot(kBusyPass - 1), run.Shot(kBusyPass)), 0) << "in play the field moves";
  EXPECT_GT(Differences(run.Shot(kBusyPass), run.Shot(paused)), 0) << "no pause menu";
  EXPECT_EQ(Differences(run.Shot(paused), run.Shot(paused + 20)), 0) << "the paused field moved";

  // The cursor moves to the second row: only the two rows change.
  ASSERT_EQ(Member(run.State(paused + 21), "pauseCursor"), 1);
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
  const GameRun first = RunGame(Join(game), {});
  ASSERT_EQ(first.status, 0) << first.err;
  int over = 0;
  for (int pass = 1; pass <= static_cast<int>(first.states.size()) && !over; ++pass)
    if (InScene(first.State(pass), "GameOver")) over = pass;
  ASSERT_GT(over, 0) << "the game did not end within " << first.states.size() << " passes";
  ASSERT_EQ(Member(first.State(over), "score"), -150) << "the script no longer ends on -150";

  // The same game, then Return on the game-over screen: the title again.
  const GameRun run = RunGame(Join(game, over) + "1 RETURN\n", {over, over + 1});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(InScene(run.State(over), "GameOver"));
  ASSERT_TRUE(InScene(run.State(over + 1), "Title"));
  ASSERT_EQ(Member(run.State(over + 1), "titleCursor"), 0);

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
  const GameRun full = RunGame(Join(kBusyField, kBusyPass), {kBusyPass});
  ASSERT_EQ(full.status, 0) << full.err;
  const std::string& state = full.State(kBusyPass);
  const std::vector<Sprite> sprites = Sprites(state);
  const auto firstEnemy = std::find_if(sprites.begin(), sprites.end(),
                                       [](const Sprite& s) { return s.file.starts_with("number"); });
  ASSERT_NE(firstEnemy, sprites.end()) << "no enemy on the screen in pass " << kBusyPass;

  const kit::Image space = GamePicture("background_of_space.png");
  const int scroll = static_cast<int>(Member(Records(state, "background").at(0), "y"));
  auto spaceAt = [&](int x, int y) { return Rgb(space, x, ((y - scroll) % kHeight + kHeight) % kHeight); };

  for (const std::string& file : {std::string("spaceship.png"), std::string("bullet.png"),
                                  std::string("bullet2.png"), std::string("item.png"), firstEnemy->file}) {
    SCOPED_TRACE(file);
    std::vector<Rect> places, others = Bands(Hud(state));
    for (const Sprite& s : sprites) (s.file == file ? places : others).push_back(s.place);
    ASSERT_FALSE(places.empty()) << "none on the screen in pass " << kBusyPass;

    const fs::path where = ImgWithout(file);
    const GameRun run = RunGame(Join(kBusyField, kBusyPass), {kBusyPass}, where);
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
  const GameRun run = RunGame(Join(kBusyField, kBusyPass), {kBusyPass}, where);
  fs::remove_all(where);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& state = run.State(kBusyPass);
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
  const GameRun run = RunGame(
      "1\n1 DOWN     # 2: title, second row\n"
      "1 RETURN   # 3: how to play\n"
      "1\n1 X\n1 UP\n1\n"
      "1 RETURN   # 8: play\n"
      "40 Z       # 9-48\n"
      "1 X        # 49: pause\n"
      "1 DOWN     # 50: on restart\n",
      {2, 3, 48, 50}, where);
  fs::remove_all(where);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 108) << "one line per picture";
  std::istringstream lines(run.err);
  for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.rfind("kit: cannot load image \"img/", 0), 0u) << line;

  auto visible = [](std::vector<Text> texts) {
    std::erase_if(texts, [](const Text& t) { return t.color == kBlack; });
    return texts;
  };
  std::vector<Text> paused = Hud(run.State(50));
  for (const Text& t : PauseTexts(1)) paused.push_back(t);

  struct Case {
    int pass;
    const char* scene;
    std::vector<Text> texts;
  };
  const Case cases[] = {
      {2, "Title", visible(TitleRows(1))},
      {3, "HowToPlay", {}},
      {48, "Playing", Hud(run.State(48))},
      {50, "Paused", paused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    ASSERT_TRUE(InScene(run.State(c.pass), c.scene));
    ExpectScreen(run.Shot(c.pass), BlackScreen(), c.texts);
  }
}

}  // namespace
