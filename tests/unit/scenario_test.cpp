// The paths a player takes, through the built quintarel-headless: key scripts
// in, state lines and the closing line out.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "unit/files.h"

namespace {

namespace fs = std::filesystem;

//------------------------------------------------------------------------------
// Just enough JSON to read the runner's lines, members kept in their order.
//------------------------------------------------------------------------------
struct Json {
  // A default value is null, and the lookups below hand out such a value for whatever is absent.
  // It reads as 0, empty text and size 0.
  enum Kind { kNull, kNumber, kString, kArray, kObject } kind = kNull;
  double number = 0;
  std::string text;
  std::vector<Json> items;
  std::vector<std::pair<std::string, Json>> members;

  // Members are searched in written order and the first match wins. An absent name gives a shared
  // null value, so a chain such as s["player"]["hp"] can be followed without checking each link.
  const Json& operator[](std::string_view key) const {
    for (const auto& [name, value] : members)
      if (name == key) return value;
    static const Json missing;
    return missing;
  }
  // An index past the end gives null as well, so [0] on an empty array is allowed and has no keys.
  const Json& operator[](size_t i) const {
    static const Json missing;
    return i < items.size() ? items[i] : missing;
  }
  // Cuts off any fraction towards zero; a value that is not a number gives 0.
  long long Int() const { return static_cast<long long>(number); }
  // Counts array elements only. An object gives 0, since its contents are in members.
  size_t size() const { return items.size(); }
  // The order is kept, so comparing the result with a list checks the order, missing names and
  // extra names at once.
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& member : members) keys.push_back(member.first);
    return keys;
  }
};

class JsonReader {
 public:
  // The text is viewed, not copied, so the string passed in must outlive the reader.
  explicit JsonReader(std::string_view text) : s_(text) {}

  // Accepts exactly one value with blanks around it, such as the newline after the closing line;
  // anything else after the value makes it fail. Pass a fresh Json and use a reader once: parsing
  // appends to the output, and the position is not set back.
  bool Read(Json* out) {
    if (!Value(out)) return false;
    Blank();
    return i_ == s_.size();
  }

 private:
  void Blank() {
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
  }
  // Skips blanks first, then consumes c only if it comes next. On a mismatch that character stays
  // unread, so callers can try one character and then another.
  bool Eat(char c) {
    Blank();
    if (i_ < s_.size() && s_[i_] == c) return ++i_, true;
    return false;
  }
  bool String(std::string* out) {
    if (!Eat('"')) return false;
    while (i_ < s_.size() && s_[i_] != '"') {
      if (s_[i_] == '\\') return false;     // the runner writes no escapes
      out->push_back(s_[i_++]);
    }
    // The loop stops at a quote or at the end of the text, so this fails for a string that is
    // never closed.
    return Eat('"');
  }
  // Recursive descent: the first character that is not blank picks the branch, and nested values
  // come back here. On failure the output may be partly filled.
  bool Value(Json* out) {
    Blank();
    if (i_ >= s_.size()) return false;
    const char c = s_[i_];
    if (c == '{') {
      out->kind = Json::kObject;
      ++i_;
      // An empty object is settled here because the loop insists on a key after the brace and
      // after each comma. This also makes a trailing comma an error.
      if (Eat('}')) return true;
      do {
        std::string key;
        Json value;
        if (!String(&key) || !Eat(':') || !Value(&value)) return false;
        out->members.emplace_back(std::move(key), std::move(value));
      } while (Eat(','));
      return Eat('}');
    }
    if (c == '[') {
      out->kind = Json::kArray;
      ++i_;
      if (Eat(']')) return true;
      do {
        // The element is added first and parsed in place. Nested arrays grow their own vectors, so
        // the pointer to this element stays valid during the recursion.
        out->items.emplace_back();
        if (!Value(&out->items.back())) return false;
      } while (Eat(','));
      return Eat(']');
    }
    if (c == '"') {
      out->kind = Json::kString;
      return String(&out->text);
    }
    // The kind is left alone because a fresh value is already null. With fewer than four
    // characters left, substr returns a shorter piece and the comparison simply fails.
    if (s_.substr(i_, 4) == "null") {
      i_ += 4;
      return true;
    }
    // Gathers the characters a number may contain and leaves the conversion to stod: for "550,"
    // the scan stops at the comma and gives 550. Words such as true match nothing and are refused;
    // the runner's flags are read as numbers.
    size_t end = i_;
    while (end < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[end])) || s_[end] == '-' ||
                               s_[end] == '.' || s_[end] == 'e' || s_[end] == 'E' || s_[end] == '+'))
      ++end;
    if (end == i_) return false;
    out->kind = Json::kNumber;
    out->number = std::stod(std::string(s_.substr(i_, end - i_)));
    i_ = end;
    return true;
  }

  std::string_view s_;
  // Index of the next unread character, at most s_.size().
  size_t i_ = 0;
};

//------------------------------------------------------------------------------
// Running the runner
//------------------------------------------------------------------------------
struct RunResult {
  int status = -1;
  std::string out;                 // standard output: the closing line
  std::string err;
  std::vector<Json> states;        // one per drawn pass
  // Stays null unless the run ended with status 0.
  Json closing;

  // Finds the line by its "pass" member, not by its position. A pass that was not drawn is
  // recorded as a failure and read as null, so the test goes on. The reference points into states
  // and lives as long as the run.
  const Json& Pass(int pass) const {
    static const Json missing;
    for (const Json& s : states)
      if (s["pass"].Int() == pass) return s;
    ADD_FAILURE() << "no state for pass " << pass;
    return missing;
  }
};

using testfiles::Quoted;
using testfiles::ReadFile;

// Runs from the source folder, where the pictures are.
RunResult RunHeadless(const std::string& script, unsigned seed = 1) {
  // Process id and test name keep tests that run side by side apart. Runs within one test share
  // the name, so they must follow one another, each removing the folder at its end. There must be
  // a current test to take the name from.
  const fs::path dir = fs::path(::testing::TempDir()) /
                       ("quintarel-scenario-" + std::to_string(::getpid()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::create_directories(dir);
  // The temporary stream is closed at the end of this statement, so the script is complete on disk
  // before the runner opens it.
  std::ofstream(dir / "script.txt") << script;
  // The shell changes folder before it resolves the remaining paths, so they must not be relative
  // to the test's own folder. If cd fails, && keeps the runner from starting and the status is not
  // 0.
  const std::string command = "cd " + Quoted(QUINTAREL_SOURCE_DIR) + " && " + Quoted(QUINTAREL_HEADLESS) +
                              " --seed " + std::to_string(seed) + " --states " + Quoted(dir / "states.jsonl") +
                              " " + Quoted(dir / "script.txt") + " > " + Quoted(dir / "out.txt") + " 2> " +
                              Quoted(dir / "err.txt");
  RunResult run;
  const int raw = std::system(command.c_str());
  // system() returns a wait status, which has to be unpacked; -1 stands for a shell that did not
  // exit normally.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadFile(dir / "out.txt");
  run.err = ReadFile(dir / "err.txt");
  std::istringstream lines(ReadFile(dir / "states.jsonl"));
  for (std::string line; std::getline(lines, line);) {
    Json state;
    EXPECT_TRUE(JsonReader(line).Read(&state)) << "not JSON: " << line.substr(0, 200);
    // A line that fails to parse is kept too, so the number of states still equals the number of
    // lines.
    run.states.push_back(std::move(state));
  }
  // A refused script leaves standard output empty, so the closing line is required only after
  // success.
  if (run.status == 0) {
    EXPECT_TRUE(JsonReader(run.out).Read(&run.closing)) << "closing line: " << run.out;
  }
  fs::remove_all(dir);
  return run;
}

// Both ends are included: 32 to 37 gives six names.
std::vector<std::string> Scenes(const RunResult& run, int from, int to) {
  std::vector<std::string> scenes;
  for (int pass = from; pass <= to; ++pass) scenes.push_back(run.Pass(pass)["scene"].text);
  return scenes;
}

//------------------------------------------------------------------------------
// The runner's contract
//------------------------------------------------------------------------------
TEST(Scenario, StateLinesCarryEveryMemberInOrder) {
  // Z held for a while: shots, enemies, their shots and (with seed 1) an item.
  const RunResult run = RunHeadless("1 Z\n400 Z\n");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "{\"passes\":401,\"ended\":\"script\"}\n");
  ASSERT_EQ(run.states.size(), 401u);

  // The loop does not stop at a match, so this ends on the last pass with all four kinds. Each
  // must be present, because [0] of an empty array would have no keys to compare.
  const Json* full = nullptr;
  for (const Json& s : run.states)
    if (s["playerShots"].size() && s["enemies"].size() && s["enemyShots"].size() && s["items"].size()) full = &s;
  ASSERT_NE(full, nullptr) << "no pass with every kind of object";
  const Json& s = *full;
  using Keys = std::vector<std::string>;
  EXPECT_EQ(s.Keys(), (Keys{"pass", "scene", "titleCursor", "pauseCursor", "quitRequested", "holdZ", "holdX",
                            "holdUp", "holdDown", "holdEnter", "font", "spawnTimer", "player", "background",
                            "playerShots", "enemies", "enemyShots", "items"}));
  EXPECT_EQ(s["font"].Keys(), (Keys{"size", "thickness"}));
  EXPECT_EQ(s["player"].Keys(), (Keys{"x", "y", "hp", "score", "number"}));
  EXPECT_EQ(s["background"].Keys(), (Keys{"y"}));
  EXPECT_EQ(s["playerShots"][0].Keys(), (Keys{"slot", "x", "y"}));
  EXPECT_EQ(s["enemies"][0].Keys(),
            (Keys{"slot", "x", "y", "hp", "fireTimer", "fireInterval", "numberIndex"}));
  EXPECT_EQ(s["enemyShots"][0].Keys(), (Keys{"row", "slot", "x", "y"}));
  EXPECT_EQ(s["items"][0].Keys(), (Keys{"slot", "x", "y", "vx", "vy"}));

  // Indexed by position on purpose: Pass() searches by number and would not notice lines out of
  // order.
  for (int pass = 1; pass <= 401; ++pass) ASSERT_EQ(run.states[pass - 1]["pass"].Int(), pass);
  const Json& first = run.Pass(1);
  EXPECT_EQ(first["scene"].text, "Playing") << "Z in the first snapshot confirms the title row";
  EXPECT_EQ(first["player"]["x"].Int(), 375);
  EXPECT_EQ(first["player"]["y"].Int(), 550);
  EXPECT_EQ(first["player"]["hp"].Int(), 200);
  EXPECT_EQ(first["background"]["y"].Int(), 600);
  EXPECT_EQ(first["font"]["size"].Int(), 28);
}

// Compares the spawn count, score and number of enemies pass by pass, stopping at the first
// difference. The size check comes first so that the index is valid in both runs.
TEST(Scenario, TheSameSeedAndScriptGiveTheSameRun) {
  const RunResult a = RunHeadless("1 RETURN\n200 Z LEFT\n", 7);
  const RunResult b = RunHeadless("1 RETURN\n200 Z LEFT\n", 7);
  ASSERT_EQ(a.states.size(), b.states.size());
  for (size_t i = 0; i < a.states.size(); ++i) {
    ASSERT_EQ(a.states[i]["spawnTimer"].Int(), b.states[i]["spawnTimer"].Int());
    ASSERT_EQ(a.states[i]["player"]["score"].Int(), b.states[i]["player"]["score"].Int());
    ASSERT_EQ(a.states[i]["enemies"].size(), b.states[i]["enemies"].size());
  }
}

//------------------------------------------------------------------------------
// A game: start, play, pause, resume, restart, to the title, quit
//------------------------------------------------------------------------------
TEST(Scenario, StartPauseResumeRestartToTheTitleAndQuit) {
  // Each line gives a number of passes and the keys held during them; no keys means that nothing
  // is held.
  const RunResult run = RunHeadless(
      "1 RETURN   # 1: play\n"
      "30         # 2-31\n"
      "1 X        # 32: pause\n"
      "5          # 33-37\n"
      "1 X        # 38: resume\n"
      "10         # 39-48\n"
      "1 X        # 49: pause\n"
      "1 DOWN     # 50: on restart\n"
      "1 RETURN   # 51: restart\n"
      "20         # 52-71\n"
      "1 X        # 72: pause, still on restart\n"
      "1 DOWN     # 73: on to the title\n"
      "1 Z        # 74: to the title\n"
      "1 UP       # 75: on quit\n"
      "1 RETURN   # 76: quit\n"
      "5          # never run\n");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "{\"passes\":76,\"ended\":\"quit\"}\n");
  ASSERT_EQ(run.states.size(), 76u);

  EXPECT_EQ(run.Pass(1)["scene"].text, "Playing");
  EXPECT_EQ(run.Pass(1)["spawnTimer"].Int(), 0) << "reset in pass 1, first step in pass 2";
  EXPECT_EQ(run.Pass(2)["enemies"].size(), 1u) << "the first game spawns in its first step";
  EXPECT_EQ(run.Pass(31)["spawnTimer"].Int(), 30);

  const std::vector<std::string> paused(6, "Paused");
  EXPECT_EQ(Scenes(run, 32, 37), paused);
  // Pass 31 ends on 30 and the pausing pass still takes its step, which makes 31. Passes 33 to 38
  // add nothing.
  EXPECT_EQ(run.Pass(37)["spawnTimer"].Int(), 31) << "the pause freezes the count";
  EXPECT_EQ(run.Pass(37)["enemies"][0]["y"].Int(), run.Pass(32)["enemies"][0]["y"].Int());
  EXPECT_EQ(run.Pass(38)["scene"].text, "Playing");
  EXPECT_EQ(run.Pass(38)["spawnTimer"].Int(), 31) << "resumed; the first step comes next pass";
  // Ten steps, in passes 39 to 48: 31 + 10 = 41.
  EXPECT_EQ(run.Pass(48)["spawnTimer"].Int(), 41);

  EXPECT_EQ(run.Pass(50)["pauseCursor"].Int(), 1);
  const Json& restarted = run.Pass(51);
  EXPECT_EQ(restarted["scene"].text, "Playing");
  EXPECT_EQ(restarted["enemies"].size(), 0u);
  EXPECT_EQ(restarted["player"]["score"].Int(), 0);
  EXPECT_EQ(restarted["player"]["hp"].Int(), 200);
  // The pausing pass 49 made it 42, and the restart leaves it there.
  EXPECT_EQ(restarted["spawnTimer"].Int(), 42) << "the count runs on across games";
  // Steps start again in pass 52 with 43, so pass 69 ends on 60 and the step of pass 70 is the one
  // that spawns.
  EXPECT_EQ(run.Pass(69)["enemies"].size(), 0u);
  EXPECT_EQ(run.Pass(70)["enemies"].size(), 1u) << "spawned when the count reaches 60";

  EXPECT_EQ(run.Pass(72)["scene"].text, "Paused");
  EXPECT_EQ(run.Pass(72)["pauseCursor"].Int(), 1) << "the pause menu keeps its row";
  const Json& title = run.Pass(74);
  EXPECT_EQ(title["scene"].text, "Title");
  EXPECT_EQ(title["titleCursor"].Int(), 0);
  EXPECT_EQ(title["enemies"].size(), 1u) << "the play field is kept";
  // Pass 71 ends on 62 and the pausing pass 72 adds the last step.
  EXPECT_EQ(title["spawnTimer"].Int(), 63);

  // Up from row 0 wraps round to the last of the three rows.
  EXPECT_EQ(run.Pass(75)["titleCursor"].Int(), 2);
  EXPECT_EQ(run.Pass(76)["quitRequested"].Int(), 1) << "the quitting pass is drawn";
  EXPECT_EQ(run.Pass(76)["scene"].text, "Title");
}

//------------------------------------------------------------------------------
// Game over and back
//------------------------------------------------------------------------------
// The ship goes to the top, where enemies appear, and sweeps from side to
// side until they have rammed it to 0; Return is tapped every ten passes,
// which does nothing in play, leaves the game-over screen and starts again.
std::string SweepScript() {
  // In all 1 + 110 + 28 * 150 = 4311 passes. Each tap holds Return for one pass and releases it
  // for nine, while the direction stays held in both lines so that the sweep is not interrupted.
  std::string script = "1 RETURN\n110 UP\n";
  for (int sweep = 0; sweep < 28; ++sweep) {
    const char* way = sweep % 2 ? "LEFT" : "RIGHT";
    for (int tap = 0; tap < 15; ++tap) script += std::string("1 ") + way + " RETURN\n9 " + way + "\n";
  }
  return script;
}

TEST(Scenario, GameOverAndBackToANewGame) {
  const RunResult run = RunHeadless(SweepScript());
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.closing["ended"].text, "script");

  // The first pass of each stretch of one scene. last starts empty, so pass 1 is recorded too.
  std::vector<std::pair<int, std::string>> changes;
  std::string last;
  for (const Json& s : run.states) {
    if (s["scene"].text == last) continue;
    last = s["scene"].text;
    changes.emplace_back(static_cast<int>(s["pass"].Int()), last);
  }
  // Must stop the test on failure, as the entries 0 to 3 are read below.
  ASSERT_GE(changes.size(), 4u) << "no game over within " << run.states.size() << " passes";
  EXPECT_EQ(changes[0].second, "Playing");
  EXPECT_EQ(changes[1].second, "GameOver");
  EXPECT_EQ(changes[2].second, "Title");
  EXPECT_EQ(changes[3].second, "Playing");

  const Json& over = run.Pass(changes[1].first);
  const Json& before = run.Pass(changes[1].first - 1);
  EXPECT_EQ(over["player"]["hp"].Int(), 0) << "the game ends in the pass that empties hp";
  EXPECT_GT(before["player"]["hp"].Int(), 0);
  const Json& title = run.Pass(changes[2].first);
  EXPECT_EQ(title["player"]["hp"].Int(), 0) << "nothing is reset on the way to the title";
  EXPECT_EQ(title["player"]["score"].Int(), over["player"]["score"].Int());
  EXPECT_EQ(title["titleCursor"].Int(), 0) << "back on the play row";
  // Starting a game is what resets the ship: full hit points, no score, and y back at 550 after
  // the flight to the top.
  const Json& again = run.Pass(changes[3].first);
  EXPECT_EQ(again["player"]["hp"].Int(), 200);
  EXPECT_EQ(again["player"]["score"].Int(), 0);
  EXPECT_EQ(again["player"]["y"].Int(), 550);
}

//------------------------------------------------------------------------------
// The ways a run ends
//------------------------------------------------------------------------------
TEST(Scenario, EscapeEndsBeforeThePassIsUpdated) {
  // 1 + 10 = 11 passes are drawn; the pass with Escape is neither counted nor written, and the Z
  // beside it has no effect.
  const RunResult run = RunHeadless("1 RETURN\n10\n1 ESCAPE Z\n5\n");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "{\"passes\":11,\"ended\":\"escape\"}\n");
  ASSERT_EQ(run.states.size(), 11u);
  EXPECT_EQ(run.states.back()["scene"].text, "Playing") << "no game-over screen";
}

TEST(Scenario, ClosingTheWindowCompletesThePass) {
  // Here the twelfth pass counts, unlike with Escape. The X on the same line shows that it was
  // updated, since it pauses the game.
  const RunResult run = RunHeadless("1 RETURN\n10\n1 CLOSE X\n5\n");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "{\"passes\":12,\"ended\":\"close\"}\n");
  ASSERT_EQ(run.states.size(), 12u);
  EXPECT_EQ(run.states.back()["scene"].text, "Paused") << "the closing pass was updated";
}

TEST(Scenario, QuitFromThePauseMenu) {
  // Up from row 0 wraps to row 3, the last of the pause menu. Quitting leaves the scene as it is
  // and still draws the pass, hence four states.
  const RunResult run = RunHeadless("1 RETURN\n1 X\n1 UP\n1 RETURN\n3\n");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "{\"passes\":4,\"ended\":\"quit\"}\n");
  ASSERT_EQ(run.states.size(), 4u);
  EXPECT_EQ(run.states.back()["scene"].text, "Paused");
  EXPECT_EQ(run.states.back()["pauseCursor"].Int(), 3);
  EXPECT_EQ(run.states.back()["quitRequested"].Int(), 1);
}

TEST(Scenario, ABadScriptIsRefusedWithItsLine) {
  const RunResult run = RunHeadless("1 RETURN\n2 JUMP\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("line 2"), std::string::npos) << run.err;
  EXPECT_TRUE(run.states.empty());
}

}  // namespace
