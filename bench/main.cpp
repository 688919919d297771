// quintarel-bench: the game's costs side by side with their floors and its
// peer, in one run, ending with a table of medians and ratios. Run it from
// anywhere: it reads the pictures of the source tree. The presents are
// measured only where a display answers (DISPLAY or WAYLAND_DISPLAY set;
// SDL's own order chooses, or SDL_VIDEODRIVER).
//
//   quintarel-bench [benchmark flags]   (defaults: 9 repetitions, medians)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "cases.h"
#include "table.h"
#include "world.h"

namespace {

std::vector<bench::Comparison> Comparisons() {
  std::vector<bench::Comparison> table;
  for (const char* screen : {"frame/title", "frame/pause", "frame/game-over", "frame/busy-field"})
    table.push_back({screen, "floor/clear+copy", 2.0});
  table.push_back({"frame/busy-field", "peer/sdl-software-busy-field", 0.8});
  // At density 2: against the floor there, and against the same frame at 1.
  for (const char* screen : {"frame/title-2x", "frame/busy-field-2x"})
    table.push_back({screen, "floor/clear+copy-2x", 2.0});
  table.push_back({"frame/title-2x", "frame/title", 0});
  table.push_back({"frame/busy-field-2x", "frame/busy-field", 0});
  table.push_back({"step/busy-field", "floor/scan-in-use", 3.0});
  table.push_back({"startup/first-flip", "floor/decode-108", 1.0});
  // Scaling on the processor into full screen (1440 x 1080 of 1920 x 1080).
  table.push_back({"scale/1920x1080", "floor/write-1440x1080", 1.5});
  table.push_back({"scale/1920x1080-avx2", "floor/write-1440x1080", 0});
  table.push_back({"peer/sdl-stretch-linear-1920x1080", "floor/write-1440x1080", 0});
  table.push_back({"scale/1920x1080", "peer/sdl-stretch-linear-1920x1080", 1.0});
  return table;
}

}  // namespace

int main(int argc, char** argv) {
  if (chdir(QUINTAREL_SOURCE_DIR) != 0) {
    std::perror("bench: cannot enter the source tree");
    return 1;
  }
  // Our defaults first, so that flags given on the command line win.
  std::vector<char*> args = {argv[0]};
  std::string repetitions = "--benchmark_repetitions=9", aggregates = "--benchmark_report_aggregates_only=true",
              minTime = "--benchmark_min_time=0.2";
  args.push_back(repetitions.data());
  args.push_back(aggregates.data());
  args.push_back(minTime.data());
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

  bench::RegisterFrames();
  bench::RegisterPeer();
  bench::RegisterStep();
  bench::RegisterStartup();
  std::vector<bench::Comparison> comparisons = Comparisons();
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
    for (const std::string& way : bench::RegisterPresents()) comparisons.push_back({way, "present/window-surface", 0});

  bench::TableReporter reporter(std::move(comparisons));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  bench::StopKit();
  return 0;
}
