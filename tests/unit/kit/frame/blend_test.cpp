// The blending kernels, four pixels wide (SSE2) and the one the processor
// gets (eight wide where it has AVX2), against the rule written out per
// channel: every weight, and row lengths past two vectors, so that the
// scalar tails are covered too.
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "kit/frame/blend.h"

namespace {

uint32_t Rule(uint32_t src, uint32_t dst, uint32_t weight) {
  uint32_t out = 0xFF000000u;
  for (int shift : {16, 8, 0}) {
    const uint32_t s = src >> shift & 0xFF, d = dst >> shift & 0xFF;
    out |= (s * weight + d * (255 - weight) + 127) / 255 << shift;
  }
  return weight ? out : dst;
}

using ByAlpha = void (*)(uint32_t*, const uint32_t*, int);
using ByCoverage = void (*)(uint32_t*, const uint8_t*, int64_t, uint32_t);

struct Kernel {
  const char* name;
  ByAlpha byAlpha;
  ByCoverage byCoverage;
};

const Kernel kKernels[] = {
    {"four wide", kit::blend::Lanes<4>::ByAlpha, kit::blend::Lanes<4>::ByCoverage},
    {"dispatched", kit::blend::BlendByAlpha, kit::blend::BlendByCoverage},
};

TEST(Blend, EveryWeightAndLengthFollowsTheRule) {
  std::mt19937 random(7);
  std::vector<uint32_t> src(256), dst(256);
  std::vector<uint8_t> coverage(256);
  for (int i = 0; i < 256; ++i) {
    src[i] = static_cast<uint32_t>(i) << 24 | (random() & 0xFFFFFFu);
    dst[i] = 0xFF000000u | (random() & 0xFFFFFFu);
    coverage[i] = static_cast<uint8_t>(255 - i);
  }
  const uint32_t color = 0xFFC86407u;
  for (const Kernel& kernel : kKernels) {
    SCOPED_TRACE(kernel.name);
    for (int length : {0, 1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 256}) {
      SCOPED_TRACE(length);
      // Each start shifts the weights against the vector lanes.
      for (int start = 0; start + length <= 256; start += length ? length : 1) {
        std::vector<uint32_t> byAlpha(dst), byCoverage(dst);
        kernel.byAlpha(byAlpha.data() + start, src.data() + start, length);
        kernel.byCoverage(byCoverage.data() + start, coverage.data() + start, length, color);
        for (int i = 0; i < 256; ++i) {
          const bool inside = i >= start && i < start + length;
          ASSERT_EQ(byAlpha[i], inside ? Rule(src[i], dst[i], src[i] >> 24) : dst[i]) << "alpha, pixel " << i;
          ASSERT_EQ(byCoverage[i], inside ? Rule(color, dst[i], coverage[i]) : dst[i]) << "coverage, pixel " << i;
        }
        if (length == 0) break;
      }
    }
  }
}

}  // namespace
