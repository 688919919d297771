// Presenting: one flip of a finished 800 x 600 frame in a real window, for
// each way SDL offers: a streaming texture through each of its renderers,
// and the window's own surface; then the kit's own way, where the frame is
// drawn in the memory the window shows from. Registered only where a
// display answers. Before them, what scaling the frame costs where only the
// processor draws: into a 1920 x 1080 full screen, alone and as presented.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "cases.h"
#include "kit/kit_parts.h"
#include "kit/present/scale.h"
#include "kit/sdl/drivers/drivers.h"
#include "kit/sdl/frame_output.h"
#include "kit/frame/surface.h"
#include "render/frame.h"
#include "world.h"

namespace bench {
namespace {

constexpr int kWidth = 800, kHeight = 600;

// The busy field's frame, as the game would hand it over.
const uint32_t* BusyFrame() {
  StartKit();
  UseStartingFont();
  ShowBusyField();
  DrawFrame();
  return kit::TheBackBuffer().data();
}

// SDL would show a window's surface through a renderer of its own (on X11,
// OpenGL) where it deems that faster; "0" keeps the surface of the system's
// window (XShm on X11), so that the software ways are what they say.
SDL_Window* MakeWindow(bool nativeSurface) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, nativeSurface ? "0" : "1");
  return SDL_CreateWindow("Quintarel bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                          SDL_WINDOW_SHOWN);
}

void ThroughRenderer(benchmark::State& state, int driver) {
  const uint32_t* frame = BusyFrame();
  SDL_RendererInfo info{};
  SDL_GetRenderDriverInfo(driver, &info);
  SDL_Window* window = MakeWindow(std::strcmp(info.name, "software") == 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, driver, 0) : nullptr;
  SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                      SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
                                  : nullptr;
  if (!texture) {
    state.SkipWithError(SDL_GetError());
  } else {
    for (auto _ : state) {
      SDL_UpdateTexture(texture, nullptr, frame, kWidth * 4);
      SDL_RenderClear(renderer);
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_RenderPresent(renderer);
    }
  }
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
}

void ThroughWindowSurface(benchmark::State& state) {
  const uint32_t* frame = BusyFrame();
  SDL_Window* window = MakeWindow(true);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface) {
    state.SkipWithError(SDL_GetError());
  } else {
    for (auto _ : state) {
      SDL_ConvertPixels(kWidth, kHeight, SDL_PIXELFORMAT_ARGB8888, frame, kWidth * 4, surface->format->format,
                        surface->pixels, surface->pitch);
      SDL_UpdateWindowSurface(window);
    }
  }
  if (window) SDL_DestroyWindow(window);
}

void TheKitsWay(benchmark::State& state) {
  const uint32_t* frame = BusyFrame();
  SDL_Window* window = SDL_CreateWindow("Quintarel bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                        kHeight, SDL_WINDOW_SHOWN);
  kit::sdl::FrameOutput output;
  if (!window || !output.Open(window, kWidth, kHeight, *kit::sdl::WindowSystemFor(SDL_GetCurrentVideoDriver()))) {
    state.SkipWithError(SDL_GetError());
  } else {
    // As the kit does, the memory to draw in is asked for after every
    // present (under Wayland a buffer the compositor has given back; what
    // it holds does not change the cost of showing it).
    uint32_t* memory = output.Memory();
    if (memory) std::memcpy(memory, frame, kWidth * kHeight * sizeof *frame);
    const uint32_t* shown = memory ? memory : frame;
    // A Wayland compositor gives a buffer back once it has taken the next
    // one, in its own time, and a present that finds none left out its
    // frame: here it has the time it has between two passes of the game
    // (time asleep is not counted), and the frames left out are told.
    const std::string mechanism = output.MechanismName();
    const bool wayland = mechanism.rfind("wayland", 0) == 0;
    for (auto _ : state) {
      output.Show(shown);
      if (wayland) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      memory = output.Memory();
      shown = memory ? memory : frame;
    }
    state.SetLabel(wayland ? mechanism + ", " + std::to_string(output.FramesLeftOut()) + " frames left out" : mechanism);
  }
  output.Close();
  if (window) SDL_DestroyWindow(window);
}

constexpr int kFullWidth = 1920, kFullHeight = 1080;

// The frame scaled into a 1920 x 1080 area whose bars are already black, as
// the kit does each frame in full screen: the processor's work alone.
void ScaleToFullScreen(benchmark::State& state, kit::VectorWays ways) {
  const uint32_t* frame = BusyFrame();
  std::vector<uint32_t> screen(static_cast<size_t>(kFullWidth) * kFullHeight);
  const kit::PixelArea area{screen.data(), kFullWidth, kFullHeight, kFullWidth};
  kit::FrameScaler scaler(ways);
  scaler.Draw(frame, kWidth, kHeight, area);
  for (auto _ : state) {
    scaler.DrawFrameOnly(frame, kWidth, kHeight, area);
    benchmark::DoNotOptimize(screen.data());
  }
}

// The floor of scaling: writing the scaled picture's pixels once, each row
// of the frame's place in a 1920 x 1080 area, with nothing to compute.
void WriteScaledPixels(benchmark::State& state) {
  std::vector<uint32_t> screen(static_cast<size_t>(kFullWidth) * kFullHeight);
  const kit::Placement p = kit::FitInto(kWidth, kHeight, kFullWidth, kFullHeight);
  uint32_t value = 0xFF000000u;
  for (auto _ : state) {
    for (int y = 0; y < p.height; ++y) {
      uint32_t* row = screen.data() + static_cast<size_t>(p.y + y) * kFullWidth + p.x;
      std::fill(row, row + p.width, value);
    }
    ++value;
    benchmark::DoNotOptimize(screen.data());
    benchmark::ClobberMemory();
  }
}

// SDL's own bilinear stretch (SDL 2.0.16 on) into the same place.
void SdlStretchLinear(benchmark::State& state) {
  const uint32_t* frame = BusyFrame();
  std::vector<uint32_t> screen(static_cast<size_t>(kFullWidth) * kFullHeight, 0xFF000000u);
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(frame), kWidth, kHeight, 32,
                                                           kWidth * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(screen.data(), kFullWidth, kFullHeight, 32,
                                                           kFullWidth * 4, SDL_PIXELFORMAT_ARGB8888);
  const kit::Placement p = kit::FitInto(kWidth, kHeight, kFullWidth, kFullHeight);
  SDL_Rect to{p.x, p.y, p.width, p.height};
  if (!source || !target) {
    state.SkipWithError(SDL_GetError());
  } else {
    for (auto _ : state) {
      if (SDL_SoftStretchLinear(source, nullptr, target, &to) != 0) {
        state.SkipWithError(SDL_GetError());
        break;
      }
      benchmark::DoNotOptimize(screen.data());
    }
  }
  SDL_FreeSurface(target);
  SDL_FreeSurface(source);
}

// The kit's way in a 1920 x 1080 window: scaled into the window's surface and shown.
void TheKitsWayFullScreen(benchmark::State& state) {
  const uint32_t* frame = BusyFrame();
  SDL_Window* window = SDL_CreateWindow("Quintarel bench", 0, 0, kFullWidth, kFullHeight, SDL_WINDOW_SHOWN);
  kit::sdl::FrameOutput output;
  if (!window || !output.Open(window, kWidth, kHeight, *kit::sdl::WindowSystemFor(SDL_GetCurrentVideoDriver()))) {
    state.SkipWithError(SDL_GetError());
  } else {
    for (auto _ : state) output.Show(frame);
    state.SetLabel(output.MechanismName());
  }
  output.Close();
  if (window) SDL_DestroyWindow(window);
}

}  // namespace

std::vector<std::string> RegisterPresents() {
  std::vector<std::string> names;
  benchmark::RegisterBenchmark("scale/1920x1080", ScaleToFullScreen, kit::VectorWays::kAvx512Vbmi);
  // Where the processor has no AVX-512, the scaler's next way.
  if (kit::ProcessorsVectorWays() == kit::VectorWays::kAvx512Vbmi)
    benchmark::RegisterBenchmark("scale/1920x1080-avx2", ScaleToFullScreen, kit::VectorWays::kAvx2);
  benchmark::RegisterBenchmark("floor/write-1440x1080", WriteScaledPixels);
  benchmark::RegisterBenchmark("peer/sdl-stretch-linear-1920x1080", SdlStretchLinear);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return names;
  for (int driver = 0; driver < SDL_GetNumRenderDrivers(); ++driver) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(driver, &info) != 0) continue;
    names.push_back("present/texture-" + std::string(info.name));
    benchmark::RegisterBenchmark(names.back().c_str(), ThroughRenderer, driver)->MeasureProcessCPUTime();
  }
  // Every thread counts: a renderer may draw on threads of its own.
  benchmark::RegisterBenchmark("present/window-surface", ThroughWindowSurface)->MeasureProcessCPUTime();
  names.push_back("present/kit");
  benchmark::RegisterBenchmark(names.back().c_str(), TheKitsWay)->MeasureProcessCPUTime();
  benchmark::RegisterBenchmark("present/kit-1920x1080", TheKitsWayFullScreen)->MeasureProcessCPUTime();
  return names;
}

}  // namespace bench
