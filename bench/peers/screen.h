// What every peer shows: an 800 x 600 title-like screen (a picture, drawn
// whole each frame) and a highlight over one of three menu rows, which Down
// moves, as the game's title does. Peers draw every frame: that is how each
// library's own examples run a loop.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace peer {

constexpr int kWidth = 800, kHeight = 600;
constexpr int kRows = 3;
constexpr int kRowLeft = 250, kRowTop = 380, kRowWidth = 300, kRowHeight = 50, kRowGap = 70;
constexpr const char* kCaption = "Quintarel peer";

// A fixed picture: a gradient with a grid of lighter squares, ARGB8888.
inline std::vector<uint32_t> Picture() {
  std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const uint32_t light = ((x / 40 + y / 40) % 2) ? 40 : 0;
      pixels[static_cast<size_t>(y) * kWidth + x] =
          0xFF000000u | (x * 255 / kWidth) << 16 | (y * 255 / kHeight) << 8 | (96 + light);
    }
  return pixels;
}

inline int RowTop(int row) { return kRowTop + row * kRowGap; }

// The seconds to run, from the first argument (a long time when absent).
inline double Seconds(int argc, char** argv, int index = 1) {
  return argc > index ? std::atof(argv[index]) : 1e9;
}

}  // namespace peer
