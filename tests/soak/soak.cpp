// quintarel-soak: plays the real game on the headless kit with seeded random
// keys for many passes, checking after every pass that the game's invariants
// hold, and that play stops allocating once every screen has been seen.
//
//   quintarel-soak [--passes N] [--seed S] [--skip-unchanged]
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "app/winmain.h"
#include "kit/headless/headless.h"
#include "kit/random.h"
#include "play/field.h"
#include "scenes/scenes.h"

// Every allocation of the process is counted.
namespace {
std::atomic<unsigned long long> allocations{0};
}

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Stats {
  long long passes = 0;
  long long games = 0;
  long long gameOvers = 0;
  long long pauses = 0;
  long long failures = 0;
  int scenesSeen = 0;             // bit per scene
};

Stats stats;
long long passLimit = 1000000;

void Fail(long long pass, const std::string& what) {
  if (++stats.failures <= 20) std::fprintf(stderr, "quintarel-soak: pass %lld: %s\n", pass, what.c_str());
}

bool Within(double v, double lo, double hi) { return v >= lo && v <= hi; }

void CheckInvariants(long long pass) {
  // The message is built only on failure: the checks themselves allocate nothing.
#define check(ok, what) \
  do {                  \
    if (!(ok)) Fail(pass, what); \
  } while (0)
  check(player.hp >= 0 && player.hp <= 200, "hit points " + std::to_string(player.hp));
  check(scene >= Title && scene <= GameOver, "scene " + std::to_string(scene));
  check(titleCursor >= 0 && titleCursor <= 2, "title cursor " + std::to_string(titleCursor));
  check(pauseCursor >= 0 && pauseCursor <= 3, "pause cursor " + std::to_string(pauseCursor));
  if (stats.games == 0) return;   // the field holds zeros until the first game
  check(player.number >= 28 && player.number <= 100, "player number " + std::to_string(player.number));
  check(Within(player.x, 0, 750) && Within(player.y, 0, 550), "ship off the field");

  int shots = 0;
  for (const Entity& s : playerShots) {
    if (!s.alive) continue;
    ++shots;
    check(Within(s.x, 20, 770) && Within(s.y, -10, 540), "ship's shot out of reach");
  }
  check(shots <= 10, std::to_string(shots) + " ship's shots in flight");

  int alive = 0;
  for (int e = 0; e < kEnemyCount; ++e) {
    const Enemy& en = enemies[e];
    if (en.hp) {
      ++alive;
      check(en.hp == 10, "enemy hit points " + std::to_string(en.hp));
      check(Within(en.x, 100, 700) && Within(en.y, -50, 600), "enemy out of reach");
      check(en.numberIndex >= 0 && en.numberIndex <= 99, "enemy number index " + std::to_string(en.numberIndex));
    }
    int rowShots = 0;
    for (const Entity& s : enemyShots[e]) {
      if (!s.alive) continue;
      ++rowShots;
      check(Within(s.x, 120, 720) && Within(s.y, -20, 600), "enemy shot out of reach");
    }
    check(rowShots <= 2, std::to_string(rowShots) + " shots in one enemy's row");
  }
  check(alive <= 6, std::to_string(alive) + " enemies on the field");

  for (const Item& it : items)
    if (it.alive) check(Within(it.x, 100, 700) && Within(it.y, -105, 600) && Within(it.vy, -10, 5), "item out of reach");
#undef check
}

// Random keys, held for a while, as a restless player would press them; the
// quit rows are never confirmed, so the run goes on.
class RestlessPlayer {
 public:
  explicit RestlessPlayer(uint64_t seed) { random_.Seed(seed); }

  void ChooseKeys() {
    if (holdFor_ == 0) {
      keys_ = static_cast<int>(random_.Next() & 0x3F);
      holdFor_ = 1 + random_.Uniform(scene == Playing ? 40 : 12);
      reckless_ = random_.Uniform(1) == 0;
    }
    --holdFor_;
    kit::headless::ReleaseAllKeys();
    const bool quitRowChosen = (scene == Title && titleCursor == 2) || (scene == Paused && pauseCursor == 3);
    const bool upOrDown = keys_ & (kUp | kDown);
    const bool mayConfirm = !quitRowChosen && !upOrDown;
    if (keys_ & kZ && (mayConfirm || scene == Playing)) kit::headless::SetKey(KEY_INPUT_Z, true);
    if (keys_ & kReturn && mayConfirm) kit::headless::SetKey(KEY_INPUT_RETURN, true);
    if (keys_ & kX && (scene != Paused || random_.Uniform(3) == 0)) kit::headless::SetKey(KEY_INPUT_X, true);
    if (keys_ & kUp) kit::headless::SetKey(KEY_INPUT_UP, true);
    if (keys_ & kDown) kit::headless::SetKey(KEY_INPUT_DOWN, true);
    if (scene == Playing && reckless_) {
      RamAnEnemy();
      return;
    }
    if (random_.Uniform(1)) kit::headless::SetKey(random_.Uniform(1) ? KEY_INPUT_LEFT : KEY_INPUT_RIGHT, true);
  }

 private:
  // Now and then the player flies into the enemies, so that games end.
  void RamAnEnemy() {
    for (const Enemy& enemy : enemies) {
      if (!enemy.hp) continue;
      kit::headless::SetKey(enemy.x < player.x ? KEY_INPUT_LEFT : KEY_INPUT_RIGHT, true);
      kit::headless::SetKey(KEY_INPUT_UP, true);
      return;
    }
  }


  enum { kZ = 1, kX = 2, kUp = 4, kDown = 8, kReturn = 16 };
  kit::Random random_;
  int keys_ = 0;
  int holdFor_ = 0;
  bool reckless_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  uint64_t seed = 1;
  bool skipUnchanged = false;
  for (int i = 1; i < argc; ++i)
    if (!std::strcmp(argv[i], "--skip-unchanged")) skipUnchanged = true;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--passes")) passLimit = std::atoll(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--seed")) seed = std::strtoull(argv[i + 1], nullptr, 10);
  }
  if (passLimit < 1) passLimit = 1;

  // Steady state: every screen seen again after the first game over, so that
  // every text has been drawn in every font the run uses. From then on
  // nothing may be allocated.
  constexpr int kAllScenes = 0x1F;
  int seenSinceGameOver = 0;
  long long steadyFrom = 0;
  unsigned long long allocationsAtSteady = 0;

  RestlessPlayer restless(seed);
  Scene lastScene = Title;
  kit::headless::SetSeed(seed);
  // As in a real window: frames the same as the last one shown are only
  // paced, and the checks below see the frames presented.
  kit::headless::SkipUnchangedFrames(skipUnchanged);
  kit::headless::SetPassHook([&](int pass) {
    if (pass > passLimit) return false;
    restless.ChooseKeys();
    return true;
  });
  kit::headless::SetFlipHook([&](const uint32_t*, int, int) {
    ++stats.passes;
    if (scene == Playing && lastScene == Title) ++stats.games;
    if (scene == GameOver && lastScene != GameOver) ++stats.gameOvers;
    if (scene == Paused && lastScene != Paused) ++stats.pauses;
    stats.scenesSeen |= 1 << scene;
    if (stats.gameOvers > 0) seenSinceGameOver |= 1 << scene;
    if (!steadyFrom && seenSinceGameOver == kAllScenes) {
      steadyFrom = stats.passes + 1;
      allocationsAtSteady = allocations;
    }
    lastScene = scene;
    CheckInvariants(stats.passes);
  });

  const int result = WinMain(nullptr, nullptr, nullptr, 0);
  stats.passes += kit::headless::PacedCount();
  const unsigned long long lateAllocations = steadyFrom ? allocations - allocationsAtSteady : 0;
  std::printf("passes %lld, games %lld, game overs %lld, pauses %lld, scenes seen %d of 5, "
              "steady from pass %lld, allocations since %llu, failures %lld\n",
              stats.passes, stats.games, stats.gameOvers, stats.pauses, __builtin_popcount(stats.scenesSeen),
              steadyFrom, lateAllocations, stats.failures);
  if (!steadyFrom) std::fprintf(stderr, "quintarel-soak: the run never saw every screen after a game over\n");
  const bool ok = result == 0 && stats.failures == 0 && stats.passes == passLimit && steadyFrom && lateAllocations == 0;
  return ok ? 0 : 1;
}
