// quintarel-bare-loop: the yardstick for the game's cost in a real window. It
// opens an 800 x 600 window and does nothing but upload one fixed frame and
// present it, paced at 60 Hz by the kit's own timer, until its window is
// closed or the seconds given have passed. It presents as SDL's
// documentation does (an ARGB8888 streaming texture: update, clear, copy,
// present) through the renderer a developer would pick (SDL's software one
// where OpenGL would be drawn by the processor, which costs ten times as
// much), or with --as-kit the way the kit does.
//
//   quintarel-bare-loop [--as-kit] [SECONDS]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kit/present/pacer.h"
#include "kit/sdl/drivers/drivers.h"
#include "kit/sdl/frame_output.h"
#include "kit/system/system.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;

// Presents through an SDL renderer, as SDL's documentation shows.
class PlainOutput {
 public:
  bool Open(SDL_Window* window) {
    const bool software = kit::sdl::WindowSystemFor(SDL_GetCurrentVideoDriver())->WaysFor(window).softwareOnly;
    // Else SDL shows the software renderer's surface through OpenGL.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const Uint32 flags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    renderer_ = SDL_CreateRenderer(window, -1, flags);
    texture_ = renderer_ ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             kWidth, kHeight)
                         : nullptr;
    return texture_ != nullptr;
  }
  ~PlainOutput() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
  }
  void Show(const uint32_t* pixels) {
    SDL_UpdateTexture(texture_, nullptr, pixels, kWidth * 4);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

 private:
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
};

template <typename Output>
int Run(SDL_Window* window, Output& output, double seconds) {
  if (!output.Open(window)) {
    std::fprintf(stderr, "bare loop: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<uint32_t> frame(kWidth * kHeight, 0xFF203040u);
  kit::MonotonicClock clock;
  kit::Pacer pacer(clock, 60);
  const int64_t end = clock.Now() + static_cast<int64_t>(seconds * 1e9);
  for (bool open = true; open && clock.Now() < end;) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (event.type == SDL_QUIT) open = false;
    output.Show(frame.data());
    kit::system::AwaitPass(pacer.Next().deadline, kit::system::Picture::New);
  }
  return 0;
}

struct KitOutput : kit::sdl::FrameOutput {
  bool Open(SDL_Window* window) {
    return FrameOutput::Open(window, kWidth, kHeight, *kit::sdl::WindowSystemFor(SDL_GetCurrentVideoDriver()));
  }
};

}  // namespace

int main(int argc, char** argv) {
  double seconds = 1e9;
  bool asKit = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--as-kit") == 0)
      asKit = true;
    else
      seconds = std::atof(argv[i]);
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare loop: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Quintarel bare loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kWidth, kHeight, SDL_WINDOW_SHOWN);
  int status = 1;
  if (!window) {
    std::fprintf(stderr, "bare loop: %s\n", SDL_GetError());
  } else if (asKit) {
    KitOutput output;
    status = Run(window, output, seconds);
  } else {
    PlainOutput output;
    status = Run(window, output, seconds);
  }
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}
