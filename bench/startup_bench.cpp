// Start-up: the game's own WinMain from the kit's start to the end of its
// first flip, headless, with the project's 108 pictures; against decoding the
// same files into memory with the same decoders and nothing else, on one
// core. Both by the wall clock: the start-up spreads its work over the cores.
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/winmain.h"
#include "cases.h"
#include "kit/headless/headless.h"
#include "kit/image/image.h"
#include "world.h"

namespace bench {
namespace {

// The wall clock, as a player waits.
struct Clock {
  using time_point = double;
  static double now() {
    timespec spent{};
    clock_gettime(CLOCK_MONOTONIC, &spent);
    return static_cast<double>(spent.tv_sec) + spent.tv_nsec * 1e-9;
  }
};

double SecondsBetween(double from, double to) { return to - from; }

// Each iteration runs WinMain until its first flip, which stops the clock;
// the next pass closes the window, and the kit's end is not timed.
void FirstFlip(benchmark::State& state) {
  StopKit();
  Clock::time_point flipped;
  bool flippedOnce = false;
  kit::headless::SetFlipHook([&](const uint32_t*, int, int) {
    if (!flippedOnce) flipped = Clock::now();
    flippedOnce = true;
  });
  for (auto _ : state) {
    flippedOnce = false;
    int passes = 0;
    kit::headless::SetPassHook([&](int) { return ++passes < 2; });
    const Clock::time_point start = Clock::now();
    WinMain(nullptr, nullptr, nullptr, 0);
    if (!flippedOnce) {
      state.SkipWithError("the game did not flip");
      break;
    }
    state.SetIterationTime(SecondsBetween(start, flipped));
  }
  kit::headless::Reset();
}

bool ReadFile(const std::string& path, std::vector<uint8_t>* bytes) {
  std::ifstream file(path, std::ios::binary);
  bytes->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return file.good() || file.eof();
}

void DecodeAll(benchmark::State& state) {
  const std::vector<std::string> paths = PicturePaths();
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    std::vector<kit::Image> images(paths.size());
    std::vector<uint8_t> bytes;
    std::string reason;
    bool ok = true;
    for (size_t i = 0; i < paths.size(); ++i) {
      ok &= ReadFile(paths[i], &bytes);
      const bool png = paths[i].ends_with(".png");
      ok &= png ? kit::DecodePng(bytes.data(), bytes.size(), &images[i], &reason)
                : kit::DecodeJpeg(bytes.data(), bytes.size(), &images[i], &reason);
    }
    state.SetIterationTime(SecondsBetween(start, Clock::now()));
    if (!ok) {
      state.SkipWithError(("a picture did not decode: " + reason).c_str());
      break;
    }
  }
}

}  // namespace

void RegisterStartup() {
  benchmark::RegisterBenchmark("floor/decode-108", DecodeAll)->UseManualTime()->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("startup/first-flip", FirstFlip)->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace bench
