// Showing a frame in a drawing area of another size: the largest rectangle
// of the frame's own shape that fits, centred, the frame scaled smoothly
// (bilinear, in fixed point) into it and black bars around it. At the
// frame's own size it is a plain copy, pixel for pixel.
#pragma once

#include <cstdint>
#include <vector>

namespace kit {

struct Placement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Placement&) const = default;
};

// Where a frameWidth x frameHeight frame goes in an areaWidth x areaHeight
// area: the largest size of the frame's shape that fits (rounded to the
// nearest pixel, never past the area), centred. Empty for an empty area.
Placement FitInto(int frameWidth, int frameHeight, int areaWidth, int areaHeight);

// An area of pixels to draw in: rows `pitch` pixels apart.
struct PixelArea {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
};

// The processor's vector units the scaler works with, each way giving the
// very same pixels: none (plain code), AVX2, and AVX-512 with its byte
// permutations (VBMI) besides.
enum class VectorWays { kNone, kAvx2, kAvx512Vbmi };

// What a processor (and its system, which must save the wider registers)
// offers of what those ways use.
struct ProcessorFeatures {
  bool avx2 = false;
  bool avx512f = false;
  bool avx512bw = false;
  bool avx512vbmi = false;
};

// The best ways a processor with those features can run: AVX-512 only with
// all three of its parts that the scaler uses, and AVX2 (which the AVX-512
// way uses too) besides.
VectorWays VectorWaysFor(const ProcessorFeatures& features);

// The best ways this processor has, asked once.
VectorWays ProcessorsVectorWays();

// The AVX-512 way across a row, on any processor: the tables of sources and
// weights that it builds for its blocks of sixteen outputs, with a plain
// stand-in for its byte permutations and sums over them, so that those
// tables are checked where the instructions are missing. Scales `row`
// (`from` pixels) towards `to` pixels into `out`, as far from the left as
// the blocks go, and returns how many pixels that is.
int ScaleAcrossAsAvx512(const uint32_t* row, int from, int to, uint32_t* out);

class FrameScaler {
 public:
  // With the best of `ways` that the processor has (tests choose less).
  explicit FrameScaler(VectorWays ways = VectorWays::kAvx512Vbmi);

  // Draws the frame scaled into FitInto's placement in the area, and the
  // bars around it black.
  void Draw(const uint32_t* frame, int frameWidth, int frameHeight, const PixelArea& area);

  // Only the frame, into its placement: for an area whose bars are already black.
  void DrawFrameOnly(const uint32_t* frame, int frameWidth, int frameHeight, const PixelArea& area);

 private:
  void Prepare(int frameWidth, int frameHeight, const Placement& placement);
  void PrepareShuffles();
  void PreparePermutations();
  const uint32_t* ScaledRow(const uint32_t* frame, int row, const uint32_t* keep);

  struct ScaledRowCache {
    int row = -1;                      // the source row it holds, scaled across
    std::vector<uint32_t> pixels;
  };

  VectorWays ways_;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  Placement placement_;
  std::vector<int32_t> column_;        // per column of the placement: its left source column
  std::vector<uint16_t> columnWeight_; // and the weight of the one to its right, 0 to 256
  std::vector<int32_t> row_;           // per row of the placement: its upper source row
  std::vector<uint16_t> rowWeight_;    // and the weight of the one below it
  // Per pair of placement columns, where the processor has AVX2 (scale.cpp):
  std::vector<int32_t> pairBase_;      // the first of the four source pixels they sample
  std::vector<uint8_t> pairShuffle_;   // 16 bytes: their neighbours' channels, side by side
  std::vector<uint8_t> pairWeight_;    // 16 bytes: the weights of those
  int shuffledPairs_ = 0;              // the pairs from the left done so
  // Per block of sixteen placement columns, where it has AVX-512 VBMI:
  std::vector<int32_t> blockBase_;     // the first of the sixteen source pixels they sample
  std::vector<uint8_t> blockIndex_;    // 128 bytes: their neighbours' channels, side by side
  std::vector<uint8_t> blockWeight_;   // 128 bytes: the weights of those
  int permutedBlocks_ = 0;             // the blocks from the left done so
  ScaledRowCache scaled_[2];           // the two source rows an output row mixes
};

}  // namespace kit
