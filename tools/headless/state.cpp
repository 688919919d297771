/*
 * Writes the game's current variables as one line of JSON. AppendState puts a single Writer over
 * the caller's string and hands it to the section functions in turn, so their order is the order
 * of the members. The Writer places the commas itself but does not check nesting: each Open or
 * OpenElement needs its matching Close. The lists hold live entries only, each with its array
 * index.
 */
#include "state.h"

#include <cmath>
#include <cstdio>

#include "input/keys.h"
#include "kit/kit.h"
#include "play/field.h"
#include "scenes/scenes.h"

namespace runner {
namespace {

const char* SceneName(Scene s) {
  static constexpr PerScene<const char*> kNames{"Title", "HowToPlay", "Playing", "Paused", "GameOver"};
  const auto name = kNames.Of(s);
  // A scene value without a name still yields a valid string.
  return name ? *name : "Unknown";
}

class Writer {
 public:
  explicit Writer(std::string* out) : out_(out) {}

  void Raw(const char* text) { out_->append(text); }

  void Int(const char* key, long long value) {
    Key(key);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld", value);
    out_->append(buf);
  }

  // Whole numbers print as integers, anything else exactly.
  void Number(const char* key, double value) {
    Key(key);
    char buf[40];
    // Below 1e15 a whole double is exact and fits a long long, so 12.0 prints as 12. Other finite
    // values get 17 significant digits, enough to read back the same double: 0.1 prints as
    // 0.10000000000000001. JSON has no infinity or NaN, so those become null.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
      std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(value));
    else if (std::isfinite(value))
      std::snprintf(buf, sizeof buf, "%.17g", value);
    else
      std::snprintf(buf, sizeof buf, "null");
    out_->append(buf);
  }

  // The value goes in unescaped, so it must hold no quotes, backslashes or control characters. The
  // scene names meet that.
  void String(const char* key, const char* value) {
    Key(key);
    out_->append("\"").append(value).append("\"");
  }

  void Open(const char* key, char bracket) {
    Key(key);
    out_->push_back(bracket);
    first_ = true;
  }

  // Array elements carry no key, so the comma that Key would write is written here.
  void OpenElement() {
    if (!first_) out_->push_back(',');
    out_->push_back('{');
    first_ = true;
  }

  void Close(char bracket) {
    out_->push_back(bracket);
    // One flag serves all depths: whatever encloses the closed bracket now has at least one
    // member, so the next one needs a comma. After the font object closes, "spawnTimer" gets its
    // comma this way.
    first_ = false;
  }

 private:
  void Key(const char* key) {
    if (!first_) out_->push_back(',');
    first_ = false;
    if (key) out_->append("\"").append(key).append("\":");
  }

  // Not owned, and only ever appended to; emptying it between passes is up to the caller.
  std::string* out_;
  bool first_ = true;
};

// The scene, its cursors and the hold counters.
void WriteScene(Writer& w) {
  w.String("scene", SceneName(scene));
  w.Int("titleCursor", titleCursor);
  w.Int("pauseCursor", pauseCursor);
  w.Int("quitRequested", quitRequested);
  w.Int("holdZ", holdZ);
  w.Int("holdX", holdX);
  w.Int("holdUp", holdUp);
  w.Int("holdDown", holdDown);
  w.Int("holdEnter", holdEnter);
}

void WriteFont(Writer& w) {
  w.Open("font", '{');
  w.Int("size", GetFontSize());
  w.Int("thickness", GetFontThickness());
  w.Close('}');
}

void WritePlayer(Writer& w) {
  w.Open("player", '{');
  w.Number("x", player.x);
  w.Number("y", player.y);
  w.Int("hp", player.hp);
  w.Int("score", player.score);
  w.Int("number", player.number);
  w.Close('}');
  w.Open("background", '{');
  w.Int("y", background.y);
  w.Close('}');
}

void WritePlayerShots(Writer& w) {
  w.Open("playerShots", '[');
  for (int i = 0; i < kPlayerShotCount; ++i) {
    const Entity& s = playerShots[i];
    if (!s.alive) continue;
    w.OpenElement();
    // Dead shots are skipped, so the position in the list can change from pass to pass while the
    // slot stays that of the array.
    w.Int("slot", i);
    w.Number("x", s.x);
    w.Number("y", s.y);
    w.Close('}');
  }
  w.Close(']');
}

void WriteEnemies(Writer& w) {
  w.Open("enemies", '[');
  for (int i = 0; i < kEnemyCount; ++i) {
    const Enemy& e = enemies[i];
    // Enemies have no alive flag tested here; a nonzero hp is what counts as live.
    if (!e.hp) continue;
    w.OpenElement();
    w.Int("slot", i);
    w.Number("x", e.x);
    w.Number("y", e.y);
    w.Int("hp", e.hp);
    w.Int("fireTimer", e.fireTimer);
    w.Int("fireInterval", e.fireInterval);
    w.Int("numberIndex", e.numberIndex);
    w.Close('}');
  }
  w.Close(']');
}

void WriteEnemyShots(Writer& w) {
  w.Open("enemyShots", '[');
  for (int r = 0; r < kEnemyCount; ++r) {
    for (int i = 0; i < kEnemyShotsPerEnemy; ++i) {
      // The row runs over the same range as the enemies' slots, but enemy hp is not consulted, so
      // live shots are listed even if the enemy at that index has none left.
      const Entity& s = enemyShots[r][i];
      if (!s.alive) continue;
      w.OpenElement();
      w.Int("row", r);
      w.Int("slot", i);
      w.Number("x", s.x);
      w.Number("y", s.y);
      w.Close('}');
    }
  }
  w.Close(']');
}

void WriteItems(Writer& w) {
  w.Open("items", '[');
  for (int i = 0; i < kItemCount; ++i) {
    const Item& it = items[i];
    if (!it.alive) continue;
    w.OpenElement();
    w.Int("slot", i);
    w.Number("x", it.x);
    w.Number("y", it.y);
    w.Number("vx", it.vx);
    w.Number("vy", it.vy);
    w.Close('}');
  }
  w.Close(']');
}

}  // namespace

// The members in the order the runner's contract gives them.
void AppendState(int pass, std::string* out) {
  Writer w(out);
  // Raw leaves the comma flag alone, so "pass" follows the brace without a comma.
  w.Raw("{");
  w.Int("pass", pass);
  WriteScene(w);
  WriteFont(w);
  w.Int("spawnTimer", spawnTimer);
  WritePlayer(w);
  WritePlayerShots(w);
  WriteEnemies(w);
  WriteEnemyShots(w);
  WriteItems(w);
  w.Raw("}\n");
}

}  // namespace runner
