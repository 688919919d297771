// Drawing one frame of each screen, the flip left out (the headless flip
// returns at once), against clearing the back buffer and copying one frame.
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "cases.h"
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

void ClearAndCopy(benchmark::State& state) {
  std::vector<uint32_t> back(800 * 600), frame(800 * 600, 0xFF102030u);
  for (auto _ : state) {
    std::memset(back.data(), 0, back.size() * sizeof back[0]);
    std::memcpy(back.data(), frame.data(), frame.size() * sizeof frame[0]);
    benchmark::ClobberMemory();
  }
}

}  // namespace

void RegisterFrames() {
  benchmark::RegisterBenchmark("floor/clear+copy", ClearAndCopy);
  benchmark::RegisterBenchmark("frame/title", DrawScreen, ShowTitle);
  benchmark::RegisterBenchmark("frame/pause", DrawScreen, ShowPause);
  benchmark::RegisterBenchmark("frame/game-over", DrawScreen, ShowGameOver);
  benchmark::RegisterBenchmark("frame/busy-field", DrawScreen, ShowBusyField);
}

}  // namespace bench
