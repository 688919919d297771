// density_frames: the SDL platform's window alone, showing frames drawn at
// the density the platform says, asking it as the kit does (at the start and
// after each present). Each pixel's colour comes from its own place in the
// frame, so that a frame enlarged or reduced on its way to the screen shows
// other pixels. Each density's frame is written as FOLDER/frame-D.ppm before
// it is first presented, and "density D" said on stdout; Escape or a close
// ends it.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/keycodes.h"
#include "kit/platform.h"

namespace {

namespace platform = kit::platform;

uint32_t PixelAt(int x, int y) {
  const uint32_t r = (x * 37 + y * 11) & 255, g = (x ^ (y * 3)) & 255, b = ((x + y) & 1) * 200 + (x / 7 + y / 5) % 56;
  return 0xFF000000u | r << 16 | g << 8 | b;
}

void Draw(uint32_t* frame, int width, int height) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) frame[static_cast<size_t>(y) * width + x] = PixelAt(x, y);
}

bool WritePpm(const std::string& path, const uint32_t* frame, int width, int height) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  std::fprintf(file, "P6\n%d %d\n255\n", width, height);
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(frame[i] >> 16), static_cast<unsigned char>(frame[i] >> 8),
                                  static_cast<unsigned char>(frame[i])};
    std::fwrite(rgb, 1, 3, file);
  }
  return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: density_frames FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  platform::WindowSettings settings;
  settings.width = 800;
  settings.height = 600;
  settings.windowed = true;
  settings.caption = "Density frames";
  if (platform::Start(settings) != platform::StartResult::Ok) return 1;
  std::vector<uint32_t> own;
  int shown = 0;
  while (platform::Pump() && !platform::IsKeyDown(KEY_INPUT_ESCAPE)) {
    const int density = platform::FrameDensity();
    const int width = settings.width * density, height = settings.height * density;
    uint32_t* frame = platform::FrameMemory();
    if (!frame) {
      own.resize(static_cast<size_t>(width) * height);
      frame = own.data();
    }
    Draw(frame, width, height);
    if (density != shown) {
      if (!WritePpm(folder + "/frame-" + std::to_string(density) + ".ppm", frame, width, height)) return 1;
      std::printf("density %d\n", density);
      std::fflush(stdout);
      shown = density;
    }
    platform::Present(frame, width, height);
  }
  platform::Stop();
  return 0;
}
