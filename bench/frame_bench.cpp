// Drawing one frame of each screen, the flip left out (the headless flip
// returns at once), against clearing the back buffer and copying one frame;
// the title and the busy field also at density 2 (1600 x 1200, the pictures
// of img/2x, the texts at twice their size), against the same floor there.
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "cases.h"
#include "kit/headless/headless.h"
#include "kit/kit.h"
#include "render/frame.h"
#include "world.h"

namespace bench {
namespace {

void DrawScreen(benchmark::State& state, void (*show)()) {
  StartKit();
  UseStartingFont();
  show();
  DrawFrame();                       // the glyphs of the screen's texts are made before timing
  for (auto _ : state) DrawFrame();
}

// The kit takes a new density after a flip.
void UseDensity(int density) {
  kit::headless::SetDensity(density);
  ScreenFlip();
}

void DrawScreenAt(benchmark::State& state, void (*show)(), int density) {
  StartKit();
  UseDensity(density);
  DrawScreen(state, show);
  UseDensity(1);
}

void ClearAndCopy(benchmark::State& state, int density) {
  const size_t pixels = size_t{800} * 600 * density * density;
  std::vector<uint32_t> back(pixels), frame(pixels, 0xFF102030u);
  for (auto _ : state) {
    std::memset(back.data(), 0, back.size() * sizeof back[0]);
    std::memcpy(back.data(), frame.data(), frame.size() * sizeof frame[0]);
    benchmark::ClobberMemory();
  }
}

}  // namespace

void RegisterFrames() {
  benchmark::RegisterBenchmark("floor/clear+copy", ClearAndCopy, 1);
  benchmark::RegisterBenchmark("frame/title", DrawScreen, ShowTitle);
  benchmark::RegisterBenchmark("frame/pause", DrawScreen, ShowPause);
  benchmark::RegisterBenchmark("frame/game-over", DrawScreen, ShowGameOver);
  benchmark::RegisterBenchmark("frame/busy-field", DrawScreen, ShowBusyField);
  benchmark::RegisterBenchmark("floor/clear+copy-2x", ClearAndCopy, 2);
  benchmark::RegisterBenchmark("frame/title-2x", DrawScreenAt, ShowTitle, 2);
  benchmark::RegisterBenchmark("frame/busy-field-2x", DrawScreenAt, ShowBusyField, 2);
}

}  // namespace bench
